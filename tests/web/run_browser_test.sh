#!/usr/bin/env bash
# The browser test inside the test command: builds the browser build (scripts/web.sh --test) and
# plays it in headless chromium, when the browser build's tools are installed (emscripten,
# chromium, and puppeteer-core in tests/web/node_modules, all set up by scripts/web.sh --test).
# Exits 77 (skipped) otherwise: the test command itself installs none of them.
set -euo pipefail
cd "$(dirname "$0")/../.."
for tool in em++ emcmake node; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed (scripts/web.sh --test sets it up)"; exit 77; }
done
command -v chromium >/dev/null 2>&1 || { echo "skipped: chromium is not installed (scripts/web.sh --test sets it up)"; exit 77; }
[ -d tests/web/node_modules/puppeteer-core ] ||
  { echo "skipped: puppeteer-core is not installed in tests/web (scripts/web.sh --test sets it up)"; exit 77; }
exec bash scripts/web.sh --test "$@"
