#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game, e.g. scripts/run.sh --headless --frames 300
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
exec "${BUILD_DIR:-build}/app/soccer" "$@"
