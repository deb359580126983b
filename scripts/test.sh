#!/usr/bin/env bash
# Sets up, builds and runs every test. Screenshot tests need a display: without one, the tests run
# under Xvfb (a virtual display) when it is installed, and report themselves skipped otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh "$@"
BUILD_DIR=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s '-screen 0 1280x720x24' ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$jobs"
else
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$jobs"
fi
