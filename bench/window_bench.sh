#!/usr/bin/env bash
# Frame rate, draw calls, start-up time and memory of the menu and the game scene in a real window
# (under Xvfb when there is no display), vsync off, at the two window sizes we care about.
set -euo pipefail
game=${1:?usage: window_bench.sh PATH_TO_SUMFALL}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1200x2000x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '# the lower middle, held\n10 began 0.5 0.85\n' > "$work/touch.txt"

for size in 540x960 1080x1920; do
  echo "== window $size, 600 frames, vsync off"
  "$game" --scene MainGame --window "$size" --no-vsync --replay "$work/touch.txt" --frames 600 --seed 5 \
    --data-dir "$work/data" --stats 2>/dev/null
done

# The menu over its drifting sky and planets: first as a new player sees it, under the greeting,
# then as it opens every later time.
for size in 540x960 1080x1920; do
  echo "== window $size, the menu at the first start, 300 frames, vsync off"
  "$game" --window "$size" --no-vsync --frames 300 --seed 5 --data-dir "$work/menu-$size" --stats 2>/dev/null
  echo "== window $size, the menu at a later start, 300 frames, vsync off"
  "$game" --window "$size" --no-vsync --frames 300 --seed 5 --data-dir "$work/menu-$size" --stats 2>/dev/null
done

# From process start to the first presented frame, the menu against the game scene, in the same
# run of the script: medians of five launches each.
first_frame() {  # SCENE
  for i in 1 2 3 4 5; do
    "$game" --scene "$1" --window 540x960 --frames 2 --seed 5 --data-dir "$work/first-$1-$i" --stats \
      2>/dev/null | grep -o "first frame after start: [0-9.]*" | grep -o "[0-9.]*$"
  done | sort -n | sed -n 3p
}
menu_ms=$(first_frame MainMenu)
game_ms=$(first_frame MainGame)
echo "== first frame after start: menu $menu_ms ms, game scene $game_ms ms," \
  "ratio $(awk -v a="$menu_ms" -v b="$game_ms" 'BEGIN {printf "%.2f", a / b}') (goal: at most 1.2)"

# The busiest moment: a five by five letter grid, a full square band, a ring with its seekers and a
# volley of shocks on screen at once, for the second and a half before any of it reaches the ship.
for size in 540x960 1080x1920; do
  echo "== window $size, the crowded moment, 90 frames, vsync off"
  "$game" --window "$size" --no-vsync --stage crowded --frames 90 --seed 5 \
    --data-dir "$work/data" --stats 2>/dev/null
done
# The heaviest boss fight: the second boss angry with its stones, two bullet streams, a magnet
# pulling coins in and three power-up bars.
for size in 540x960 1080x1920; do
  echo "== window $size, the heaviest boss fight, 90 frames, vsync off"
  "$game" --window "$size" --no-vsync --stage heaviest --frames 90 --seed 5 \
    --data-dir "$work/data" --stats 2>/dev/null
done
