#!/usr/bin/env bash
# Compiles the engine and game libraries with emscripten's em++ (warnings are errors), so that code
# the browser's compiler and standard library cannot take does not land unnoticed. Physics needs
# Bullet's source (scripts/web.sh fetches it) and is left out here. Exits 77 (skipped) without em++.
#   tests/web/compile_check.sh <source dir> <build dir>
set -euo pipefail
src=$1
out=$2
if ! command -v emcmake >/dev/null 2>&1 || ! command -v em++ >/dev/null 2>&1; then
  echo "skipped: emscripten is not installed (scripts/web.sh installs it)"
  exit 77
fi
emcmake cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  -DSOCCER_WERROR=ON ${WEB_CHECK_CMAKE_ARGS:-} >"$out.configure.log" 2>&1 || {
  cat "$out.configure.log"
  exit 1
}
# Every object file of the project's libraries but the physics module's.
mapfile -t objects < <(ninja -C "$out" -t targets all | sed -n 's/^\(src\/[^:]*\.o\): .*/\1/p' | grep -v '/platform_physics\.dir/')
if [ ${#objects[@]} -eq 0 ]; then
  echo "no object files found in $out"
  exit 1
fi
ninja -C "$out" -j "${WEB_CHECK_JOBS:-$(nproc)}" "${objects[@]}" >"$out.build.log" 2>&1 || {
  grep -E 'error|FAILED' "$out.build.log" | head -50
  exit 1
}
echo "compiled ${#objects[@]} files with em++"
