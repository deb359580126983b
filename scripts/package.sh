#!/usr/bin/env bash
# Builds the Debian package of the game (the executable, its assets, a desktop entry and an icon)
# into $BUILD_DIR (default build-package/): a release build of the game alone, then CPack.
# Install it with `apt-get install ./build-package/soccer_<version>_<arch>.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-package}
bash scripts/setup.sh
echo "==> Configuring a release build into $BUILD_DIR/"
mkdir -p "$BUILD_DIR"
# -O2, the level the project is kept warning-free at: GCC 12 warns falsely at -O3 inside the standard
# library's string code.
if ! cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DSOCCER_WERROR=ON -DSOCCER_BUILD_TESTS=OFF \
  -DSOCCER_BUILD_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@" >"$BUILD_DIR/configure.log" 2>&1; then
  tail -n 25 "$BUILD_DIR/configure.log"
  echo "package.sh: configuring failed; the whole output is in $BUILD_DIR/configure.log" >&2
  exit 1
fi
echo "==> Building the game"
cmake --build "$BUILD_DIR" --target soccer
echo "==> Packaging"
(cd "$BUILD_DIR" && cpack -G DEB)
ls -l "$BUILD_DIR"/*.deb
