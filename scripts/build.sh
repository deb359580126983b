#!/usr/bin/env bash
# Installs what is missing, configures and builds everything into build/ (warnings are errors).
# Extra arguments go to CMake, e.g. scripts/build.sh -DSOCCER_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOCCER_WERROR=ON "$@"
cmake --build "$BUILD_DIR"
