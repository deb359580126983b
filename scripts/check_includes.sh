#!/usr/bin/env bash
# Compiles every unit of the project on its own, syntax only: without the precompiled headers and
# without the test programs' batched units, both of which hand a file headers it never included.
# A file that uses a header it does not include fails here, as it would in any build without them
# (the browser build, -DSOCCER_PCH=OFF, -DSOCCER_UNITY_TESTS=OFF). Nothing is optimised, written
# or linked, but each unit parses its headers anew: about the processor time of a build. CI runs it.
#   scripts/check_includes.sh [source dir] [work dir]
# Extra CMake arguments in CHECK_INCLUDES_CMAKE_ARGS (e.g. -DCMAKE_CXX_COMPILER=clang++).
set -euo pipefail
src=$(cd "${1:-$(dirname "$0")/..}" && pwd)
out=${2:-$src/build-includes}
mkdir -p "$out"
# A build type of its own carries -fsyntax-only, so that CMake's own compiler checks still link;
# the libraries and programs some units wait for are "made" by true, as there are no objects.
no=$(command -v true)
cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=SyntaxOnly -DCMAKE_CXX_FLAGS_SYNTAXONLY=-fsyntax-only \
  -DCMAKE_AR="$no" -DCMAKE_RANLIB="$no" -DCMAKE_CXX_LINK_EXECUTABLE="$no" -DSOCCER_PCH=OFF -DSOCCER_UNITY_TESTS=OFF -DSOCCER_WERROR=ON \
  ${CHECK_INCLUDES_CMAKE_ARGS:-} >"$out/check.configure.log" 2>&1 || {
  cat "$out/check.configure.log"
  exit 1
}
# Every object file of the project: no object is written, so each run checks every unit again.
mapfile -t objects < <(ninja -C "$out" -t targets all | sed -n 's/^\([^:]*\.o\): CXX_COMPILER.*/\1/p')
if [ ${#objects[@]} -eq 0 ]; then
  echo "no units found in $out"
  exit 1
fi
if ! ninja -C "$out" -k 0 -j "${CHECK_INCLUDES_JOBS:-$(nproc)}" "${objects[@]}" >"$out/check.build.log" 2>&1; then
  grep -E 'error|FAILED' "$out/check.build.log" | head -50
  echo "units that do not compile on their own: see $out/check.build.log"
  exit 1
fi
echo "checked ${#objects[@]} units on their own"
