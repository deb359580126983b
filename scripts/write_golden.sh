#!/usr/bin/env bash
# Writes the golden traces (tests/data/golden/menu_to_win.seed-*.trace) anew from the current build: the
# game played from the menu to the win screen of its first level, as the trace test plays it. Run
# it after a change that alters play on purpose, and commit the trace with the change.
#   scripts/write_golden.sh          (BUILD_DIR=build by default; builds the test first)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target test_golden
SOCCER_WRITE_GOLDEN=1 "$BUILD_DIR/tests/game/golden/test_golden"
