#!/usr/bin/env bash
# The same screens drawn by two builds of the game, compared pixel by pixel: for a change that must
# not change the picture (a faster way to draw the same thing, the same layout built another way).
# Each screen is drawn off screen by SDL's software renderer, on the same seed and input, at 540x960
# and 1080x1920; with WINDOW=1 in a window under Xvfb instead, by the renderer a player's window has
# (which alone draws again only what changed, over the frame before).
# usage: [WINDOW=1] compare_screens.sh SUMFALL_BEFORE SUMFALL_AFTER [OUT_DIR]
# Fails when a screen has more than 0.5% of its pixels off by more than 8 levels; the pictures and
# the marked differences stay in OUT_DIR (a fresh temporary folder by default).
set -euo pipefail
before=$(realpath "${1:?usage: compare_screens.sh SUMFALL_BEFORE SUMFALL_AFTER [OUT_DIR]}")
after=$(realpath "${2:?usage: compare_screens.sh SUMFALL_BEFORE SUMFALL_AFTER [OUT_DIR]}")
out=${3:-$(mktemp -d)}
mkdir -p "$out"
here=$(cd "$(dirname "$0")" && pwd)
cc -O2 -o "$out/png_diff" "$here/png_diff.c" $(sdl2-config --cflags --libs) -lSDL2_image
# The ship left on the left, where the rocks of the seventh second end the run; "No thanks" at 9 s
# for the summary. And a tap on the pause button.
printf "10 began 0.25 0.833\n240 ended 0.25 0.833\n560 began 0.5 0.727\n561 ended 0.5 0.727\n" > "$out/crash.txt"
printf "10 began 0.907 0.052\n12 ended 0.907 0.052\n" > "$out/pause.txt"
# The menu's pages and pop-ups, each reached by taps a second apart, after the one that closes the
# greeting a new player sees: one tap, or a second one on what the first opened. Each tap is held two
# frames; the screen is drawn once what the last one opened has settled.
taps() {
  local file=$1 frame=30
  shift
  set -- 0.861 0.318 "$@"
  : > "$file"
  while (($#)); do
    printf "%d began %s %s\n%d ended %s %s\n" "$frame" "$1" "$2" $((frame + 2)) "$1" "$2" >> "$file"
    frame=$((frame + 60))
    shift 2
  done
}
: > "$out/none.txt"  # no touch, but frames of a fixed length in a window too
shop="0.111 0.865"
taps "$out/shop.txt" $shop
taps "$out/shop-trails.txt" $shop 0.5 0.396
taps "$out/shop-colours.txt" $shop 0.796 0.396
taps "$out/exchange.txt" $shop 0.907 0.120
taps "$out/upgrades.txt" 0.306 0.865
taps "$out/daily.txt" 0.5 0.865
taps "$out/stats.txt" 0.694 0.865
taps "$out/leaderboard.txt" 0.889 0.865
taps "$out/level.txt" 0.5 0.349
taps "$out/options.txt" 0.907 0.050
taps "$out/credits.txt" 0.907 0.050 0.889 0.284
screens=(
  "menu|--replay $out/none.txt --frames 60"
  "waiting|--scene MainGame --replay $out/none.txt --frames 60"
  "playing|--scene MainGame --autoplay --frames 330 PERFECT"
  "later|--scene MainGame --autoplay --frames 700 PERFECT"
  "second-chance|--scene MainGame --replay $out/crash.txt --frames 500"
  "summary|--scene MainGame --replay $out/crash.txt --frames 900"
  "paused|--scene MainGame --replay $out/pause.txt --frames 120"
  "shop|--replay $out/shop.txt --frames 160"
  "shop-trails|--replay $out/shop-trails.txt --frames 220"
  "shop-colours|--replay $out/shop-colours.txt --frames 220"
  "exchange|--replay $out/exchange.txt --frames 220"
  "upgrades|--replay $out/upgrades.txt --frames 160"
  "daily|--replay $out/daily.txt --frames 160"
  "stats|--replay $out/stats.txt --frames 160"
  "leaderboard|--replay $out/leaderboard.txt --frames 160"
  "level|--replay $out/level.txt --frames 160"
  "options|--replay $out/options.txt --frames 160"
  "credits|--replay $out/credits.txt --frames 220"
)
# The bot's screens are the same play only with a bot that never hesitates; a build from before the
# bot's reaction time had one always, and does not know the option.
perfect() { if "$1" --help 2>/dev/null | grep -q -- --autoplay-reaction; then echo "--autoplay-reaction 0"; fi; }
perfect_before=$(perfect "$before") perfect_after=$(perfect "$after")
if [[ -n ${WINDOW:-} ]]; then
  export SDL_AUDIODRIVER=dummy
  where=(xvfb-run -a -s "-screen 0 1300x2200x24")
else
  where=(env --)
  headless=--headless
fi
failed=0
for size in 540x960 1080x1920; do
  for screen in "${screens[@]}"; do
    name=${screen%%|*} args=${screen#*|}
    for build in before after; do
      perfect_build=perfect_$build
      build_args=${args/PERFECT/${!perfect_build}}
      rm -rf "$out/data"
      # A fresh save's reward stamp is the clock read through a single-precision real, up to a minute
      # ahead: the same stamp, long due, for both builds keeps the daily reward's face off the clock.
      mkdir -p "$out/data"
      sqlite3 "$out/data/prefs.sqlite3" "create table prefs(key TEXT PRIMARY KEY, kind TEXT, value);
        insert into prefs values('nextTimeStampReward', 'float', 1000000000.0);"
      # shellcheck disable=SC2086  # the screen's arguments are words
      "${where[@]}" "${!build}" --window "$size" --seed 11 --data-dir "$out/data" \
        --screenshot "$out/$build-$size-$name.png" ${headless:-} $build_args > /dev/null 2>&1
    done
    verdict=$("$out/png_diff" "$out/before-$size-$name.png" "$out/after-$size-$name.png" 8 "$out/diff-$size-$name.png")
    printf '%-10s %-14s %s\n' "$size" "$name" "$verdict"
    share=${verdict%%%*}
    if awk -v s="$share" 'BEGIN {exit !(s > 0.5)}'; then failed=1; fi
  done
done
echo "(pictures in $out)"
exit $failed
