#!/usr/bin/env bash
# Plays the same runs several times and checks that each gives the same result, bit for bit:
#  - the golden traces (test_golden: the menu to a win for each of its seeds, compared with the
#    checked-in traces, and their recorded input replayed), RUNS times;
#  - for each of SEEDS, a short soak of the executable (random input through the real flow) on a
#    fresh data folder, RUNS times: the debug log, the soak's counts and the world hash must agree.
#   scripts/check_determinism.sh [runs=3]     (BUILD_DIR=build, SEEDS="7 11 23", ATTEMPTS=5)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
BUILD_DIR=${BUILD_DIR:-build}
seeds=${SEEDS:-7 11 23}
attempts=${ATTEMPTS:-5}
cmake --build "$BUILD_DIR" --target test_golden soccer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

for run in $(seq "$runs"); do
  if "$BUILD_DIR/tests/game/golden/test_golden" >"$work/golden-$run.log" 2>&1; then
    echo "golden traces, run $run: same as the checked-in traces"
  else
    echo "golden traces, run $run: DIFFERENT (see below)"
    cat "$work/golden-$run.log"
    status=1
  fi
done

for seed in $seeds; do
  for run in $(seq "$runs"); do
    data="$work/data-$seed-$run"
    "$BUILD_DIR/app/soccer" --headless --log --world-hash --fail-on-error --seed "$seed" --soak "$attempts" \
      --data-dir "$data" >"$work/raw-$seed-$run.txt" 2>&1 || {
      echo "seed $seed, run $run: the soak failed"
      cat "$work/raw-$seed-$run.txt"
      status=1
    }
    # Left out: the header's wall-clock time, the data folder's path and the memory figures.
    sed -e "s|$data|<data>|g" -e '/^=== /d' -e 's/, rss .*//' "$work/raw-$seed-$run.txt" >"$work/soak-$seed-$run.txt"
  done
  hash=$(grep -o 'world hash: [0-9a-f]*' "$work/soak-$seed-1.txt" || echo 'world hash: none')
  for run in $(seq 2 "$runs"); do
    if ! diff -u "$work/soak-$seed-1.txt" "$work/soak-$seed-$run.txt" >"$work/diff.txt"; then
      echo "seed $seed: run $run differs from run 1:"
      head -n 40 "$work/diff.txt"
      status=1
    fi
  done
  echo "seed $seed: $runs soaks of $attempts attempts, $(wc -l <"$work/soak-$seed-1.txt") lines each, $hash"
done
[ "$status" -eq 0 ] && echo "all runs agree" || echo "some runs differ"
exit $status
