#!/usr/bin/env bash
# The game next to a bare SDL2 window, each under an Xvfb of its own, at 540x960 (or SIZE, such as
# SIZE=1080x1920) capped at 60 fps:
# first presented frame, peak RSS, anonymous memory (RssAnon) and CPU per 10 s on the menu, while
# waiting for the first touch, while the bot plays, and on the run summary, as ratios to the bare window and to
# the same window painting a backdrop and one picture (the least a real frame costs).
# usage: side_by_side.sh PATH_TO_SUMFALL [RUNS]   (medians of RUNS runs, 3 by default)
set -euo pipefail
game=$(realpath "${1:?usage: side_by_side.sh PATH_TO_SUMFALL [RUNS]}")
runs=${2:-3}
size=${SIZE:-540x960}
width=${size%x*} height=${size#*x}
screen="-screen 0 $((width + 120))x$((height + 180))x24"  # room for the window as a display has it
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/bare_window" "$here/bare_window.c" $(sdl2-config --cflags --libs)
export SDL_AUDIODRIVER=dummy  # the same for both: no sound card to probe

# What a process uses between two moments of its life: CPU seconds, RssAnon and VmHWM (peak RSS)
# at the second moment, in MB.
measure() {  # PID FROM_S TO_S
  local pid=$1 from=$2 to=$3 t0 t1
  sleep "$from"
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$((to - from))"
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  local anon hwm
  anon=$(awk '/RssAnon/ {print $2 / 1024}' "/proc/$pid/status")
  hwm=$(awk '/VmHWM/ {print $2 / 1024}' "/proc/$pid/status")
  echo "$(( (t1 - t0) ))" "$anon" "$hwm" | awk -v hz="$(getconf CLK_TCK)" -v span="$((to - from))" \
    '{printf "%.3f %.1f %.1f\n", $1 / hz * 10 / span, $2, $3}'
}

# One phase of one program under its own X server: "first_ms cpu_per_10s anon_mb peak_mb".
phase() {  # FROM_S TO_S COMMAND...
  local from=$1 to=$2
  shift 2
  xvfb-run -a -s "$screen" bash -c '
    "$@" > "'"$work"'/out" 2>/dev/null &
    pid=$!
    '"$(declare -f measure)"'
    figures=$(measure $pid '"$from $to"')
    wait $pid || true
    first=$(grep -o "first frame after start: [0-9.]*" "'"$work"'/out" | grep -o "[0-9.]*$")
    echo "$first $figures"
  ' _ "$@"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

crash="10 began 0.25 0.833\n240 ended 0.25 0.833\n320 began 0.5 0.729\n321 ended 0.5 0.729\n"
printf "$crash" > "$work/summary.txt"
declare -A rows
for n in $(seq "$runs"); do
  rows[bare]+="$(phase 2 12 "$work/bare_window" "$width" "$height" 13)"$'\n'
  rows[painted]+="$(phase 2 12 "$work/bare_window" "$width" "$height" 13 painted)"$'\n'
  rows[menu]+="$(phase 2 12 "$game" --window "$size" --frames 780 --seed 11 --data-dir "$work/d$n-m" --stats)"$'\n'
  rows[waiting]+="$(phase 2 12 "$game" --scene MainGame --window "$size" --frames 780 --seed 11 --data-dir "$work/d$n-w" \
    --stats)"$'\n'
  # The bot closes the greeting and taps PLAY in its first second; one that never hesitates keeps
  # playing rather than losing.
  rows[playing]+="$(phase 2 12 "$game" --window "$size" --autoplay --autoplay-reaction 0 --frames 780 --seed 11 --data-dir "$work/d$n-p" --stats)"$'\n'
  # The crash comes at 4 s and the summary has settled by 7 s.
  rows[summary]+="$(phase 7 12 "$game" --scene MainGame --window "$size" --replay "$work/summary.txt" --frames 780 \
    --seed 11 --data-dir "$work/d$n-s" --stats)"$'\n'
done
col() { printf '%s' "${rows[$1]}" | awk -v c="$2" 'NF {print $c}' | median; }
bare_first=$(col bare 1) bare_cpu=$(col bare 2) bare_anon=$(col bare 3)
floor_first=$(col painted 1) floor_cpu=$(col painted 2)
printf '%-10s %9s %7s %8s %9s %7s %8s %8s %9s\n' "" "first ms" "×bare" "×painted" "CPU/10 s" "×bare" "×painted" \
  "RssAnon" "−bare MB"
for name in bare painted menu waiting playing summary; do
  first=$(col "$name" 1) cpu=$(col "$name" 2) anon=$(col "$name" 3)
  awk -v n="$name" -v f="$first" -v c="$cpu" -v a="$anon" -v bf="$bare_first" -v bc="$bare_cpu" -v ba="$bare_anon" \
    -v ff="$floor_first" -v fc="$floor_cpu" \
    'BEGIN {printf "%-10s %9.0f %7.2f %8.2f %9.2f %7.2f %8.2f %8.1f %9.1f\n", n, f, f / bf, f / ff, c, c / bc, c / fc, a, a - ba}'
done
# Uncapped, as fast as each can draw while playing: frames per second, best of RUNS.
fps() { grep -o "frames per second: [0-9.]*" | grep -o "[0-9.]*$"; }
best_fps() { sort -n | tail -1; }
bare_fps=$(for n in $(seq "$runs"); do xvfb-run -a -s "$screen" "$work/bare_window" "$width" "$height" 5 uncapped | fps; done | best_fps)
painted_fps=$(for n in $(seq "$runs"); do
  xvfb-run -a -s "$screen" "$work/bare_window" "$width" "$height" 5 painted uncapped | fps
done | best_fps)
game_fps=$(for n in $(seq "$runs"); do
  xvfb-run -a -s "$screen" "$game" --window "$size" --autoplay --autoplay-reaction 0 --no-vsync --frames 3000 --seed 11 \
    --data-dir "$work/d$n-u" --stats 2>/dev/null | fps
done | best_fps)
awk -v b="$bare_fps" -v p="$painted_fps" -v g="$game_fps" 'BEGIN {
  printf "uncapped fps: bare %.0f, painted %.0f, playing %.0f (%.2f× bare, %.2f× painted; goal ≥ 0.9× bare)\n", b, p, g, g / b, g / p }'
echo "(medians of $runs runs; goals: first frame ≤ 1.2×, CPU ≤ 1.5×, RssAnon ≤ bare + 25 MB;"
echo " \"painted\" is the bare window also drawing a full-window backdrop and one picture: the floor of any frame)"
