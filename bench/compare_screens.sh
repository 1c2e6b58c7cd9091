#!/usr/bin/env bash
# The same screens drawn by two builds of the game, compared pixel by pixel: for a change that must
# not change the picture (a faster way to draw the same thing). Each screen is drawn off screen, on
# the same seed and input, at 540x960 and 1080x1920.
# usage: compare_screens.sh SUMFALL_BEFORE SUMFALL_AFTER [OUT_DIR]
# Fails when a screen has more than 0.5% of its pixels off by more than 8 levels; the pictures and
# the marked differences stay in OUT_DIR (a fresh temporary folder by default).
set -euo pipefail
before=$(realpath "${1:?usage: compare_screens.sh SUMFALL_BEFORE SUMFALL_AFTER [OUT_DIR]}")
after=$(realpath "${2:?usage: compare_screens.sh SUMFALL_BEFORE SUMFALL_AFTER [OUT_DIR]}")
out=${3:-$(mktemp -d)}
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
cc -O2 -o "$out/png_diff" "$here/png_diff.c" $(sdl2-config --cflags --libs) -lSDL2_image
# A crash at 4 s, then its summary; and a tap on the pause button.
printf "10 began 0.25 0.833\n240 ended 0.25 0.833\n320 began 0.5 0.729\n321 ended 0.5 0.729\n" > "$out/crash.txt"
printf "10 began 0.907 0.052\n12 ended 0.907 0.052\n" > "$out/pause.txt"
screens=(
  "menu|--frames 60"
  "waiting|--scene MainGame --frames 60"
  "playing|--scene MainGame --autoplay --frames 330"
  "later|--scene MainGame --autoplay --frames 700"
  "second-chance|--scene MainGame --replay $out/crash.txt --frames 280"
  "summary|--scene MainGame --replay $out/crash.txt --frames 700"
  "paused|--scene MainGame --replay $out/pause.txt --frames 120"
)
failed=0
for size in 540x960 1080x1920; do
  for screen in "${screens[@]}"; do
    name=${screen%%|*} args=${screen#*|}
    for build in before after; do
      rm -rf "$out/data"
      # shellcheck disable=SC2086  # the screen's arguments are words
      "${!build}" --headless --window "$size" --seed 11 --data-dir "$out/data" \
        --screenshot "$out/$build-$size-$name.png" $args > /dev/null 2>&1
    done
    verdict=$("$out/png_diff" "$out/before-$size-$name.png" "$out/after-$size-$name.png" 8 "$out/diff-$size-$name.png")
    printf '%-10s %-14s %s\n' "$size" "$name" "$verdict"
    share=${verdict%%%*}
    if awk -v s="$share" 'BEGIN {exit !(s > 0.5)}'; then failed=1; fi
  done
done
echo "(pictures in $out)"
exit $failed
