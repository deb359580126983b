#!/usr/bin/env bash
# Installs every Debian package the build, the game, the tests and the package (scripts/package.sh:
# dpkg-dev and file let CPack work out the .deb's dependencies) need.
# Idempotent: installs only what is missing. As root it runs `apt-get update` once and installs;
# as another user it prints the one command to run.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libbullet-dev nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev libepoxy-dev
  libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  xvfb xauth
  clang
  dpkg-dev file
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} Debian packages are installed"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  {
    echo "setup: ${#missing[@]} Debian package(s) missing: ${missing[*]}"
    echo "Run as root, then run this script again:"
    echo "  apt-get install -y ${missing[*]}"
  } >&2
  exit 1
fi

echo "setup: installing ${#missing[@]} Debian package(s): ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
