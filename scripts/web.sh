#!/usr/bin/env bash
# The browser build (WebAssembly, WebGL2): sets up what it needs, builds it into build-web/ and
# serves it on this machine.
#   scripts/web.sh           set up, build, and serve on http://127.0.0.1:8080/ (WEB_HOST, WEB_PORT
#                            change the address: WEB_HOST=0.0.0.0 serves to the local network)
#   scripts/web.sh --build   set up and build only
#   scripts/web.sh --test    set up, build, and run the browser test (tests/web)
#   scripts/web.sh --bench   set up, build, and time frames in chromium against the native build
#                            (bench/web/frame_time.mjs; the native one from scripts/build.sh, in
#                            BUILD_DIR or build/)
# Further arguments go to CMake. The site is build-web/site: index.html, index.js, index.wasm and
# index.data (the assets). Set-up, all from Debian's and npm's registries: emscripten, Debian's
# headless chromium and the Bullet source package (through a source list kept in build-web/apt,
# not the system's), and, for --test and --bench, puppeteer-core as pinned in tests/web/package.json.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=serve
case "${1:-}" in
  --build) mode=build; shift ;;
  --test) mode=test; shift ;;
  --bench) mode=bench; shift ;;
  --help | -h) sed -n '2,14p' "$0"; exit 0 ;;
esac
out=${WEB_BUILD_DIR:-build-web}
port=${WEB_PORT:-8080}
host=${WEB_HOST:-127.0.0.1}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Debian packages: the desktop set (its header-only libraries serve this build too) and the browser's.
bash scripts/setup.sh
web_packages=(emscripten chromium dpkg-dev nodejs)
command -v npm >/dev/null 2>&1 || web_packages+=(npm)
missing=()
for pkg in "${web_packages[@]}"; do
  if [ "$pkg" = nodejs ] && command -v node >/dev/null 2>&1; then continue; fi
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages for the browser build. Run as root:"
    echo "  apt-get install -y ${missing[*]}"
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Bullet's source, from Debian's source package, through a source list of this build's own.
bullet=$out/bullet-source
if [ ! -f "$bullet/src/btBulletDynamicsCommon.h" ]; then
  apt_dir=$out/apt
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  # The system's Debian sources, as source lists.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q "^URIs:.*debian" "$f" || continue
    sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/sources.list.d/system.list" || true
  fi
  apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
  apt-get "${apt_options[@]}" update -q >/dev/null
  rm -rf "$apt_dir/download" && mkdir -p "$apt_dir/download"
  (cd "$apt_dir/download" && apt-get "${apt_options[@]}" source --download-only -q bullet >/dev/null 2>&1)
  rm -rf "$bullet"
  dpkg-source --no-check -x "$(ls "$apt_dir"/download/bullet_*.dsc | head -1)" "$bullet" >/dev/null
fi

# emscripten's tools load Debian's node modules (acorn), which a node from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSOCCER_WERROR=ON \
  -DSOCCER_WEB_BULLET_SOURCE="$bullet" "$@" >/dev/null
cmake --build "$out"
echo "The browser build is in $out/site"

if [ "$mode" = test ] || [ "$mode" = bench ]; then
  if [ ! -d tests/web/node_modules/puppeteer-core ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
case $mode in
  build) ;;
  test) exec node tests/web/browser_test.mjs --site "$out/site" ;;
  bench) exec node bench/web/frame_time.mjs --site "$out/site" --native "${BUILD_DIR:-build}/app/soccer" ;;
  serve)
    echo "Serving the game on http://$host:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind "$host" --directory "$out/site"
    ;;
esac
