#!/usr/bin/env bash
# Frame rate, draw calls, start-up time and memory of the game scene in a real window (under Xvfb
# when there is no display), vsync off, at the two window sizes we care about.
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
  "$game" --window "$size" --no-vsync --replay "$work/touch.txt" --frames 600 --seed 5 \
    --data-dir "$work/data" --stats 2>/dev/null
done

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
