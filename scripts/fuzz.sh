#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs each for the given number of seconds (default 60), at most FUZZ_JOBS at once
# (default 5); an input running longer than FUZZ_TIMEOUT seconds (default 60, generous for a busy
# machine) counts as a hang. Corpora start from the assets and fuzz/seeds and grow in build-fuzz/corpus/<target>;
# crashes, hangs and leaks are written to build-fuzz/findings/<target>. Prints one summary line per
# target and exits non-zero when any target found something.
# Each target runs with a small stack (FUZZ_STACK_KB, default 2048) and inputs of up to FUZZ_MAX_LEN
# bytes (default 262144): together they let an input nest values deep enough to overflow any
# recursion over them, which a full-size stack and short inputs would hide.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-5}
out=${FUZZ_DIR:-build-fuzz}
flags="-fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer -g -O1"
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSOCCER_BUILD_FUZZ=ON -DSOCCER_BUILD_TESTS=OFF -DSOCCER_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
targets=(scene_loader controller_loader input_script record_reader index_reader)
cmake --build "$out" --parallel "${FUZZ_BUILD_JOBS:-8}" --target "${targets[@]/#/fuzz_}"

# Seeds: the shipped files of the kind each target reads.
seed() {  # seed <target> <files...>
  local target=$1
  shift
  mkdir -p "$out/corpus/$target"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$out/corpus/$target/seed-${f//\//_}"; done
  return 0
}
# Every template, in every folder: keepers and pitches are instances with overrides of a shared template.
mapfile -t templates < <(find assets/Templates -name '*.json' | sort)
seed scene_loader assets/Scenes/*.scene assets/Scenes/Levels/*/*.scene "${templates[@]}"
seed controller_loader assets/Animation/*.json
seed input_script fuzz/seeds/input_script/*
seed record_reader fuzz/seeds/record/*
seed index_reader assets/GameData/Data/IndexedData.json fuzz/seeds/index/*

rm -rf "$out/findings"  # findings are per run; the corpora carry over
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run() {  # run <target>
  local t=$1
  mkdir -p "$out/findings/$t"
  (
    ulimit -s "${FUZZ_STACK_KB:-2048}"
    exec "$out/fuzz/fuzz_$t" "$out/corpus/$t" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-60}" \
      -rss_limit_mb=4096 -max_len="${FUZZ_MAX_LEN:-262144}" -artifact_prefix="$out/findings/$t/" \
      -print_final_stats=1
  ) >"$out/findings/$t.log" 2>&1
}
pids=()
status=0
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$t" &
  pids+=($!)
done
for i in "${!targets[@]}"; do wait "${pids[$i]}" || status=1; done

for t in "${targets[@]}"; do
  log="$out/findings/$t.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  found=$(find "$out/findings/$t" -type f | wc -l)
  printf '%-18s %12s executions  %d finding(s)  %s\n' "$t" "$runs" "$found" "$log"
  [ "$found" -eq 0 ] || status=1
done
exit $status
