#!/usr/bin/env bash
# Sets up, builds the game (the executable only, not the tests or benchmarks) and starts it.
# Arguments go to the game, e.g. scripts/run.sh --headless --frames 300 --log
#
# Each step says what it does. The configure step's output goes to $BUILD_DIR/configure.log and is
# shown (its last lines) only when it fails; the build shows its progress; a failing step ends the
# script with its exit status.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

step() { printf '==> %s\n' "$*"; }

step "Checking the Debian packages (scripts/setup.sh)"
bash scripts/setup.sh

step "Configuring into $BUILD_DIR/"
mkdir -p "$BUILD_DIR"
# The options of scripts/build.sh, so that both scripts share one build folder without rebuilds.
if ! cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOCCER_WERROR=ON >"$BUILD_DIR/configure.log" 2>&1; then
  tail -n 25 "$BUILD_DIR/configure.log"
  echo "run.sh: configuring failed; the whole output is in $BUILD_DIR/configure.log" >&2
  exit 1
fi

step "Building the game ($BUILD_DIR/app/soccer)"
cmake --build "$BUILD_DIR" --target soccer

step "Starting: $BUILD_DIR/app/soccer $*"
exec "$BUILD_DIR/app/soccer" "$@"
