#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and play, and nothing when all are there.
#   tools/install-deps.sh        the desktop game and its tests
#   tools/install-deps.sh web    what the browser build and its tests add: the compiler, the tools
#                                that unpack and prepare Debian's sources, and a browser to test in
#   tools/install-deps.sh package  what the Debian package and its test add: the tools that find its
#                                dependencies, check it, and make the clean root it is tried in
set -euo pipefail

web_packages=(emscripten nodejs ninja-build chromium dpkg-dev tcl libfreetype-dev libogg-dev libvorbis-dev)
package_packages=(dpkg-dev lintian debootstrap)

packages=(
  cmake g++ make
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libx11-dev
  libbox2d-dev libsqlite3-dev sqlite3
  pkg-config libhiredis-dev redis-server
  libnotify-dev dbus-daemon libglib2.0-dev
  libmp3lame-dev libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 gnuplot-nox
  clang libclang-rt-14-dev
  fonts-league-spartan
  xdg-utils
  xvfb xauth xdotool
  desktop-file-utils appstream man-db
)

[ "${1:-}" = web ] && packages=("${web_packages[@]}")
[ "${1:-}" = package ] && packages=("${package_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
