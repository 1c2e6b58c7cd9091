#!/usr/bin/env bash
# The game next to a bare SDL2 window (bench/bare_window.c), each program under an Xvfb of its own
# and capped at 60 fps, at 540x960 and at 1080x1920 (or only SIZE, such as SIZE=540x960), on every
# screen a player meets: CPU per 10 s and anonymous memory (RssAnon) on each, the first presented
# frame where the screen is the first one shown, each beside its goal as a ratio to the bare window
# and to the same window painting a backdrop and one picture (the least a real frame costs); then the
# frame rates uncapped while playing.
# Each screen is brought up by replayed taps on the middles of the buttons the game's own report
# names (found by a headless run first), and a measured run's reports must show its screen from the
# first to the last of its measured seconds, else the script stops and says which screen failed.
# usage: side_by_side.sh PATH_TO_SUMFALL [RUNS]   (medians of RUNS runs, 3 by default;
#        SHOTS=DIR keeps the last frame and the report of each measured run there)
set -euo pipefail
game=$(realpath "${1:?usage: side_by_side.sh PATH_TO_SUMFALL [RUNS]}")
runs=${2:-3}
sizes=${SIZE:-540x960 1080x1920}
shots=${SHOTS:-}
[[ -z $shots ]] || mkdir -p "$shots"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/bare_window" "$here/bare_window.c" $(sdl2-config --cflags --libs)
export SDL_AUDIODRIVER=dummy  # the same for both: no sound card to probe
hz=$(getconf CLK_TCK)
# Frames between two reports of a measured run; writing one costs the game about 0.1 ms.
every=30
span=10

fail() {
  echo "side_by_side.sh: $*" >&2
  exit 1
}

# Reading a report: whether it shows BUTTON taking taps, and the run's state.
on() { awk -v b="$2" '$1 == "button" && $2 == b && $NF == "on" {found = 1} END {exit !found}' "$1"; }
state() {  # REPORT LOST PAUSED
  awk -v l="$2" -v p="$3" '$1 == "state" && $7 == l && $9 == p {found = 1} END {exit !found}' "$1"
}
scene() { grep -qx "scene $2" "$1"; }

# What each screen's reports must show.
menu_home() { scene "$1" MainMenu && on "$1" Canvas/Home/Play && ! grep -q "^button Canvas/Popups/" "$1"; }
greeting() { scene "$1" MainMenu && on "$1" Canvas/Popups/Links/Card/Close && grep -q " Welcome aboard!$" "$1"; }
shop() { scene "$1" MainMenu && on "$1" Canvas/Shop/Back && on "$1" Canvas/Shop/Tabs/SHIPS; }
waiting() { scene "$1" MainGame && state "$1" 0 0 && ! grep -q "^ship " "$1"; }
playing() { scene "$1" MainGame && state "$1" 0 0 && grep -q "^ship " "$1"; }
boss_fight() { playing "$1" && grep -q "^boss " "$1"; }
second_chance() { on "$1" Canvas/Panels/SecondChancePanel/Card/NoThanks; }
paused() { state "$1" 0 1 && on "$1" Canvas/Panels/PausePanel/Card/Resume; }
# Settled: the coins counted, so the skip button gone.
summary() { on "$1" Canvas/Panels/LosePanel/Card/Retry && ! on "$1" Canvas/Panels/LosePanel/Card/Skip; }

# The first frame, a multiple of $every up to 1500, after which a headless run of ARGS shows what
# CHECK looks for.
shown() {  # CHECK ARGS...
  local check=$1 frame
  shift
  rm -rf "$work/look" "$work/look-data"
  mkdir "$work/look"
  "$game" --headless --window "$size" --seed 11 --data-dir "$work/look-data" --frames 1500 \
    --report "$work/look/report.txt" --report-every "$every" "$@" > "$work/look/out" 2>&1 ||
    fail "a headless run of $* failed: $(tail -3 "$work/look/out")"
  for ((frame = every; frame <= 1500; frame += every)); do
    if "$check" "$work/look/report-$frame.txt"; then
      echo "$frame"
      return
    fi
  done
  fail "$check never came up in 1500 frames of $*"
}

# Appends to the replay FILE a tap held two frames from FRAME on the middle of BUTTON, where a
# headless run of the replay so far shows it: no coordinates to keep up with the layout.
tap() {  # FILE FRAME BUTTON ARGS...
  local file=$1 frame=$2 button=$3 middle
  shift 3
  rm -rf "$work/look-data"
  "$game" --headless --window "$size" --seed 11 --data-dir "$work/look-data" --replay "$file" --frames "$frame" \
    --report "$work/look.txt" "$@" > /dev/null 2>&1 || fail "a headless run of $file failed"
  middle=$(awk -v b="$button" -v w="$width" -v h="$height" '$1 == "button" && $2 == b && $NF == "on" {
    printf "%.4f %.4f", ($3 + $5 / 2) / w, ($4 + $6 / 2) / h; exit }' "$work/look.txt")
  [[ -n $middle ]] || fail "no $button to tap at frame $frame of $file"
  printf "%d began %s\n%d ended %s\n" "$frame" "$middle" $((frame + 2)) "$middle" >> "$file"
}

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user and system CPU so far

# Starts PROGRAM... under an X server of its own, its output in $work/out; sets pid to the
# program's and xpid to xvfb-run's.
start() {
  rm -f "$work/pid"
  xvfb-run -a -s "$screen" sh -c 'echo $$ > "$0"; exec "$@"' "$work/pid" "$@" > "$work/out" 2>&1 &
  xpid=$!
  while [[ ! -s $work/pid ]]; do
    kill -0 "$xpid" 2> /dev/null || fail "$1 did not start under Xvfb: $(tail -3 "$work/out")"
    sleep 0.05
  done
  pid=$(< "$work/pid")
}

run_through() {  # NAME PROGRAM...
  start "${@:2}"
  wait "$xpid" || fail "$1 failed: $(tail -3 "$work/out")"
}

# CPU seconds per 10 s over the next SECONDS, and RssAnon at their end in MB.
sample() {  # SECONDS NAME
  local t0 t1
  t0=$(ticks "$pid") || fail "$2 ended before it was measured: $(tail -3 "$work/out")"
  sleep "$1"
  t1=$(ticks "$pid") || fail "$2 ended before its measured seconds did: $(tail -3 "$work/out")"
  cpu=$(awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$1" 'BEGIN {printf "%.3f", t / hz * 10 / s}')
  anon=$(awk '/RssAnon/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
}

stop() {
  kill -TERM "$pid" 2> /dev/null || true
  wait "$xpid" || fail "$1 failed: $(tail -3 "$work/out")"
}

first_frame() {  # NAME
  first=$(grep -o "first frame after start: [0-9.]*" "$work/out" | grep -o "[0-9.]*$") ||
    fail "$1 did not say when its first frame came"
}

record() { echo "$first $cpu $anon" >> "$work/rows-$1"; }  # NAME

bare_phase() {  # NAME [painted]
  start "$work/bare_window" "$width" "$height" 60 "${@:2}"
  sleep 2
  sample "$span" "$1"
  stop "$1"
  first_frame "$1"
  record "$1"
}

# Waits until the measured run has written its report after FRAME frames.
await_report() {  # FRAME NAME
  local waited=0
  until [[ -e $work/run/report-$1.txt ]]; do
    kill -0 "$pid" 2> /dev/null || fail "the game ended before $2 came up: $(tail -3 "$work/out")"
    ((++waited < 2400)) || fail "the game took two minutes to reach frame $1 of $2"
    sleep 0.05
  done
}

# A screen of the game measured over SECONDS from FRAME, once the report after that frame is there;
# the reports from there on to the frames of the measured seconds' end and of SECONDS at 60 fps,
# whichever is later, must all pass the check named NAME.
game_phase() {  # NAME FRAME SECONDS ARGS...
  local name=$1 from=$2 seconds=$3 planned last reached frame
  shift 3
  planned=$((from + seconds * 60))
  rm -rf "$work/run" "$work/data"
  mkdir "$work/run"
  local keep=()
  [[ -z $shots ]] || keep=(--screenshot "$shots/$size-$name.png")
  start "$game" --window "$size" --seed 11 --data-dir "$work/data" --frames $((planned + 1200)) --stats \
    --report "$work/run/report.txt" --report-every "$every" "${keep[@]}" "$@"
  await_report "$from" "$name"
  sample "$seconds" "$name"
  reached=$(find "$work/run" -name "report-*.txt" | sed 's/.*report-\([0-9]*\)\.txt/\1/' | sort -n | tail -1)
  last=$((planned > reached + every ? planned : reached + every))
  await_report "$last" "$name"
  stop "$name"
  for ((frame = from; frame <= last; frame += every)); do
    "$name" "$work/run/report-$frame.txt" ||
      fail "$name was not on screen after frame $frame of the measured run: $(grep -v "^label" "$work/run/report-$frame.txt" | head -8)"
  done
  [[ -z $shots ]] || cp "$work/run/report.txt" "$shots/$size-$name.txt"
  first_frame "$name"
  record "$name"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
col() { awk -v c="$2" 'NF {print $c}' "$work/rows-$1" | median; }

# Goals: CPU within 1.5× the painted floor on every screen, the first frame within 1.2× where it is
# the screen's own, RssAnon within the bare window's + 25 MB, uncapped play at 0.9× the floor's rate.
verdict='function verdict(v, op, goal) {
  return sprintf("%s %-4s %-3s", op == "<=" ? "≤" : "≥", goal, (op == "<=" ? v <= goal : v >= goal) ? "met" : "NO")
}'

# One line of the table: NAME's medians, as ratios to the floors beside their goals.
row() {  # NAME
  local judged=1 first=${first_goal[$1]:-}
  [[ $1 != bare && $1 != painted ]] || judged=0 first=1
  awk -v n="${label[$1]:-$1}" -v f="$(col "$1" 1)" -v c="$(col "$1" 2)" -v a="$(col "$1" 3)" \
    -v bc="$(col bare 2)" -v ba="$(col bare 3)" -v ff="$(col painted 1)" -v fc="$(col painted 2)" \
    -v first="$first" -v judged="$judged" "$verdict"'
    BEGIN {
      if (first) cells = sprintf("%8.0f %8.2f %-10s", f, f / ff, judged ? verdict(f / ff, "<=", 1.2) : "")
      else cells = sprintf("%8s %8s %-10s", "", "", "")
      printf "%-14s %s %7.2f %6.2f %8.2f %-10s %8.1f %6.1f %s\n", n, cells, c, c / bc, c / fc,
        judged ? verdict(c / fc, "<=", 1.5) : "", a, a - ba, judged ? verdict(a - ba, "<=", 25) : ""
    }'
}

table() {
  local name
  echo
  echo "$size, medians of $runs runs (CPU seconds per 10 s at 60 fps; the first frame where the screen is the first shown)"
  printf '%-14s %8s %8s %-10s %7s %6s %8s %-10s %8s %6s %s\n' screen "first ms" ×painted goal "CPU s" ×bare \
    ×painted goal "RssAnon" −bare goal
  for name in bare painted "${order[@]}"; do row "$name"; done
}

# Uncapped, as fast as each can draw while playing: frames per second, best of RUNS.
fps() { grep -o "frames per second: [0-9.]*" "$work/out" | grep -o "[0-9.]*$" || fail "$1 said no frame rate"; }
uncapped() {
  local bare_fps painted_fps game_fps
  for _ in $(seq "$runs"); do
    run_through "the bare window uncapped" "$work/bare_window" "$width" "$height" 5 uncapped
    fps bare >> "$work/fps-bare"
    run_through "the painted window uncapped" "$work/bare_window" "$width" "$height" 5 painted uncapped
    fps painted >> "$work/fps-painted"
    rm -rf "$work/data"
    run_through "the game uncapped" "$game" --window "$size" --autoplay --autoplay-reaction 0 --no-vsync \
      --frames 3000 --seed 11 --data-dir "$work/data" --stats --report "$work/uncapped.txt"
    # A lost run would have its frame rate taken partly on panels that are not drawn again.
    playing "$work/uncapped.txt" || fail "the bot was not playing at the end of the uncapped run"
    fps game >> "$work/fps-game"
  done
  bare_fps=$(sort -n "$work/fps-bare" | tail -1)
  painted_fps=$(sort -n "$work/fps-painted" | tail -1)
  game_fps=$(sort -n "$work/fps-game" | tail -1)
  awk -v b="$bare_fps" -v p="$painted_fps" -v g="$game_fps" "$verdict"'BEGIN {
    printf "uncapped fps, best of the runs: bare %.0f, painted %.0f, playing %.0f: %.2f× bare, %.2f× painted %s\n",
      b, p, g, g / b, g / p, verdict(g / p, ">=", 0.9) }'
}

order=(menu_home greeting shop waiting playing boss_fight second_chance paused summary)
declare -A label=([menu_home]="menu home" [greeting]="menu pop-up" [waiting]=waiting [playing]=playing
  [boss_fight]="boss fight" [second_chance]="second chance" [paused]=pause [summary]=summary [shop]=shop)
# The screens that open the menu (a first start, its greeting card up) and the game scene.
declare -A first_goal=([greeting]=1 [waiting]=1)

for size in $sizes; do
  width=${size%x*} height=${size#*x}
  screen="-screen 0 $((width + 120))x$((height + 180))x24"  # room for the window as a display has it
  rm -f "$work"/rows-* "$work"/fps-*
  # The greeting a new player sees, closed; then the shop. The ship held on the left until the rocks
  # end the run, then the second chance declined; and a run that has begun, paused.
  : > "$work/home.txt"
  tap "$work/home.txt" 30 Canvas/Popups/Links/Card/Close
  cp "$work/home.txt" "$work/shop.txt"
  tap "$work/shop.txt" 90 Canvas/Home/Buttons/Shop
  printf "10 began 0.25 0.833\n240 ended 0.25 0.833\n" > "$work/crash.txt"
  crash=$(shown second_chance --scene MainGame --replay "$work/crash.txt")
  cp "$work/crash.txt" "$work/summary.txt"
  tap "$work/summary.txt" $((crash + every)) Canvas/Panels/SecondChancePanel/Card/NoThanks --scene MainGame
  printf "10 began 0.5 0.833\n40 ended 0.5 0.833\n" > "$work/pause.txt"
  tap "$work/pause.txt" 90 Canvas/HUD/PauseButton --scene MainGame
  # The bot closes the greeting and taps PLAY in its first second; one that never hesitates keeps
  # playing rather than losing, and it holds out against the second boss.
  declare -A args=(
    [menu_home]="--replay $work/home.txt"
    [greeting]=""
    [shop]="--replay $work/shop.txt"
    [waiting]="--scene MainGame"
    [playing]="--autoplay --autoplay-reaction 0"
    [boss_fight]="--stage boss2 --autoplay --autoplay-reaction 0"
    [second_chance]="--scene MainGame --replay $work/crash.txt"
    [paused]="--scene MainGame --replay $work/pause.txt"
    [summary]="--scene MainGame --replay $work/summary.txt"
  )
  # Each from half a second after a headless run first shows it, when what opened it has settled.
  declare -A from=()
  for name in "${order[@]}"; do
    # shellcheck disable=SC2086  # the arguments are words
    frame=$(shown "$name" ${args[$name]})
    from[$name]=$((frame + every))
  done
  for _ in $(seq "$runs"); do
    bare_phase bare
    bare_phase painted painted
    for name in "${order[@]}"; do
      seconds=$span
      # The panel counts five seconds down to the summary from the crash, which a headless run
      # shows up to half a second late.
      [[ $name != second_chance ]] || seconds=3
      # shellcheck disable=SC2086  # the arguments are words
      game_phase "$name" "${from[$name]}" "$seconds" ${args[$name]}
    done
  done
  table
  uncapped
done
echo
echo "(goals: CPU ≤ 1.5× painted on every screen; first frame ≤ 1.2× painted in the menu and the game scene;"
echo " RssAnon ≤ bare + 25 MB on every screen; uncapped playing ≥ 0.9× painted. \"painted\" is the bare window"
echo " also drawing a full-window backdrop and one picture: the floor of any frame; the second chance is"
echo " measured over 3 s, as its countdown allows, and scaled to 10 s)"
