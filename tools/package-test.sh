#!/usr/bin/env bash
# Tries the Debian package as a player would meet it, in a clean Debian 12 root: apt-get installs it
# with what it depends on, the installed game runs headless and in a window (under an Xvfb of this
# machine's), keeps its saves in the XDG folders, finds its data beside itself when its tree is
# moved, and apt-get remove and purge leave none of its files. lintian checks the package itself.
#
#   tools/package-test.sh BUILD_DIR     (make package-test; needs root, for the chroot)
#
# The root is made once with debootstrap and kept as build/package-test/bookworm.tar, with the
# packages apt downloads into it in build/package-test/archives, so that a second run is quick;
# remove build/package-test to start afresh. The screenshots are left in build/package-test.
# DEBIAN_MIRROR names another mirror than deb.debian.org.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: tools/package-test.sh BUILD_DIR}
debs=("$build"/sumfall_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "error: want one sumfall_*.deb in $build" >&2; exit 1; }
deb=${debs[0]}
[ "$(id -u)" -eq 0 ] || { echo "error: the clean root needs root (chroot and mount)" >&2; exit 1; }

mkdir -p build/package-test
cache=$(realpath build/package-test)
root=$cache/root
tarball=$cache/bookworm.tar
archives=$cache/archives
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
mkdir -p "$archives"

passed=0
failed=0
step() { printf '[%4ds] %s\n' "$SECONDS" "$*"; }
check() {  # check NAME COMMAND...: one line for each, passed or FAILED
  local name=$1
  shift
  if "$@"; then
    echo "passed: $name"
    passed=$((passed + 1))
  else
    echo "FAILED: $name"
    failed=$((failed + 1))
  fi
}

mounts=()
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  mounts=()
  [ -d "$root" ] && rm -rf --one-file-system "$root"
  return 0
}
trap cleanup EXIT
bind() {  # bind SOURCE TARGET_IN_ROOT
  mkdir -p "$root$2"
  mount --bind "$1" "$root$2"
  mounts+=("$root$2")
}
mount_root() {
  mkdir -p "$root/proc"
  mount -t proc proc "$root/proc"
  mounts+=("$root/proc")
  mkdir -p "$root/dev"
  mount --rbind /dev "$root/dev"
  mounts+=("$root/dev")
  bind "$archives" /var/cache/apt/archives
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}
unmount_root() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}"; done
  mounts=()
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# The player: an ordinary user, with only what a desktop session would set.
player=(chroot --userspec=1000:1000 "$root" env -i HOME=/home/player USER=player LOGNAME=player
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games)
as_player() { "${player[@]}" "$@"; }
quietly() {  # quietly LOG COMMAND...: the command's output only when it fails
  local log=$1
  shift
  "$@" > "$log" 2>&1 || { cat "$log"; return 1; }
}

rm -rf --one-file-system "$root"
if [ ! -f "$tarball" ]; then
  step "Making a clean Debian 12 root with debootstrap (once; kept in $tarball)"
  debootstrap --variant=minbase bookworm "$root" "$mirror" > "$cache/debootstrap.log" 2>&1 ||
    { tail -20 "$cache/debootstrap.log"; echo "error: debootstrap failed (log: $cache/debootstrap.log)" >&2; exit 1; }
  cat > "$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb ${mirror%/debian}/debian-security bookworm-security main
EOF
  # A mirror that serves a snapshot of the archive keeps its Release files' dates.
  echo 'Acquire::Check-Valid-Until "false";' > "$root/etc/apt/apt.conf.d/99snapshot-mirror"
  echo 'player:x:1000:1000:Player:/home/player:/bin/sh' >> "$root/etc/passwd"
  echo 'player:x:1000:' >> "$root/etc/group"
  install -d -o 1000 -g 1000 "$root/home/player"
  rm -rf "$root"/var/cache/apt/archives/*.deb
  tar -C "$root" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
  step "Root kept"
else
  step "Unpacking the kept root ($tarball)"
  mkdir -p "$root"
  tar -C "$root" -xf "$tarball"
fi
mount_root

step "apt-get update in the root"
in_root apt-get update -qq
cp "$deb" "$root/tmp/"
name=$(basename "$deb")

# Every file of the root but what changes in use (logs, caches, apt's and dpkg's records, homes).
root_files() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./home -o -path ./run \
    -o -path ./var/log -o -path ./var/cache -o -path ./var/lib/apt -o -path ./var/lib/dpkg \) -prune -o -print |
    sort)
}
root_files > "$cache/root-before.txt"

# Without its recommends: xdg-utils and what it recommends in turn leave files of their own after a
# purge (/etc/ssl/certs, /etc/shadow-, ...), which are not this package's and would blur the
# comparison of the root before and after.
step "apt-get install ./$name"
check "apt-get install ./$name pulls in what the package needs" \
  quietly "$cache/install.log" in_root apt-get install -y --no-install-recommends "/tmp/$name"
in_root dpkg-query -L sumfall | sort > "$cache/files.txt"
by_hand() {
  [ "$(in_root dpkg-query -W -f='${Status}\n' fonts-league-spartan libsdl2-mixer-2.0-0 |
    grep -c 'install ok installed')" -eq 2 ]
}
check "the dependencies it names by hand are installed (the font, SDL_mixer)" by_hand
check "its fonts are links that reach the font package's files" \
  in_root sh -c 'for f in /usr/share/sumfall/fonts/*.otf; do [ -L "$f" ] && [ -s "$f" ] || exit 1; done'

step "The installed game, headless"
headless() {
  as_player sumfall --headless --frames 60 > "$cache/headless.log" 2>&1 &&
    as_player sumfall --headless --frames 60 --screenshot /tmp/headless.png >> "$cache/headless.log" 2>&1 &&
    cp "$root/tmp/headless.png" "$cache/headless.png"
}
check "sumfall --headless --frames 60 runs from the installed files, and draws into memory" headless
check "its saves are in ~/.local/share/sumfall" test -s "$root/home/player/.local/share/sumfall/prefs.sqlite3"
xdg_saves() {
  as_player env XDG_DATA_HOME=/home/player/xdg-data XDG_CACHE_HOME=/home/player/xdg-cache \
    sumfall --headless --frames 60 > /dev/null 2>&1 &&
    test -s "$root/home/player/xdg-data/sumfall/prefs.sqlite3"
}
check "with XDG_DATA_HOME set its saves are in XDG_DATA_HOME/sumfall" xdg_saves

step "The installed game in a window under Xvfb"
mkdir -p /tmp/.X11-unix
exec 3> "$cache/xvfb-display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1080x1920x24 > "$cache/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$cache/xvfb-display" ] && break; sleep 0.1; done
display=:$(cat "$cache/xvfb-display")
bind /tmp/.X11-unix /tmp/.X11-unix
# The game runs until its window is up on the display (the wait is bounded only in case it never
# comes), then is ended as a desktop ends it, with SIGTERM; it writes its last frame as it exits.
window() {
  "${player[@]}" DISPLAY="$display" sumfall --screenshot /tmp/window.png --report /tmp/window-report.txt \
    > "$cache/window.log" 2>&1 &
  local game=$! id geometry status=0
  id=$(DISPLAY=$display timeout 120 xdotool search --sync --onlyvisible --name '^Sumfall$' | head -1) || true
  geometry=$( [ -n "$id" ] && DISPLAY=$display xdotool getwindowgeometry "$id" | grep Geometry) || true
  kill -TERM "$game" 2>/dev/null || true
  wait "$game" || status=$?
  echo "window: ${id:-none} ${geometry:-}, exit status $status"
  [ "$status" -eq 0 ] && [[ "$geometry" == *540x960* ]] &&
    grep -q '^Drawing in a window' "$cache/window.log" &&
    grep -q '^scene MainMenu' "$root/tmp/window-report.txt" &&
    cp "$root/tmp/window.png" "$cache/window.png"
}
check "sumfall opens its 540x960 window on the X display, draws the menu and ends on SIGTERM" window
umount -l "$root/tmp/.X11-unix"
unset 'mounts[-1]'
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=

# A copy of the installed tree, links to the font resolved, which outlives the package below.
as_player sh -c 'mkdir -p ~/moved/games ~/moved/share && cp /usr/games/sumfall ~/moved/games/ &&
  cp -rL /usr/share/sumfall ~/moved/share/'

step "apt-get remove"
removed_clean() {  # nothing the package installed is left but folders another package owns
  local left=0 path
  while read -r path; do
    if [ -d "$root$path" ] && [ ! -L "$root$path" ]; then
      in_root dpkg-query -S "$path" > /dev/null 2>&1 || { echo "left behind: $path/"; left=1; }
    elif [ -e "$root$path" ] || [ -L "$root$path" ]; then
      echo "left behind: $path"
      left=1
    fi
  done < "$cache/files.txt"
  [ "$left" -eq 0 ] && [ ! -e "$root/usr/share/sumfall" ]
}
check "apt-get remove sumfall succeeds" quietly "$cache/remove.log" in_root apt-get remove -y sumfall
check "apt-get remove leaves no file of the package behind" removed_clean

moved() {
  as_player /home/player/moved/games/sumfall --headless --frames 60 --screenshot /tmp/moved.png \
    > "$cache/moved.log" 2>&1 && test -s "$root/tmp/moved.png"
}
check "the game moved to another folder finds its data beside itself" moved

step "apt-get install again, then apt-get purge"
check "apt-get install ./$name again" \
  quietly "$cache/install.log" in_root apt-get install -y --no-install-recommends "/tmp/$name"
check "apt-get purge sumfall succeeds" quietly "$cache/purge.log" in_root apt-get purge -y sumfall
purged() {
  removed_clean && ! in_root dpkg-query -W -f='${db:Status-Abbrev}\n' sumfall 2> /dev/null | grep -q '^.[ic]'
}
check "apt-get purge leaves no file and no record of the package" purged
same_root() {  # the root as it was before the package came, once what it brought in is purged too
  root_files > "$cache/root-after.txt"
  diff "$cache/root-before.txt" "$cache/root-after.txt" > "$cache/root-diff.txt" || { cat "$cache/root-diff.txt"; return 1; }
}
check "apt-get autoremove --purge takes away what it brought in" \
  quietly "$cache/autoremove.log" in_root apt-get autoremove --purge -y
check "the root holds the files it held before the package came" same_root

unmount_root

step "lintian"
# lintian warns against running as root, so it reads the package as nobody.
lint=(lintian --info --display-info "$(realpath "$deb")")
[ "$(id -u)" -eq 0 ] && lint=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${lint[@]}")
(cd / && "${lint[@]}") > "$cache/lintian.txt" 2>&1 || true
cat "$cache/lintian.txt"
check "lintian reports no error" sh -c "! grep -q '^E:' '$cache/lintian.txt'"

step "Screenshots: $cache/headless.png, $cache/window.png"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
