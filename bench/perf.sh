#!/bin/bash
# Measures the resource figures of docs/performance.md with public tools: a
# virtual X server at 1920 x 1080 (Xvfb; SDL's software renderer), real X
# input (xdotool), /proc and /usr/bin/time -v. Run it on a release build:
#
#   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build
#   bench/perf.sh build [first_frame|idle|drag|session|installed]...
#
# With no names every figure is measured. The app starts as from a desktop
# menu, in a window; room points are taken to the screen through the window's
# position and letterbox (tests/window/lib.sh).
set -euo pipefail
build=$(cd "${1:?usage: bench/perf.sh BUILD_DIR [figure...]}" && pwd)
shift
figures=("$@")
[[ ${#figures[@]} -gt 0 ]] || figures=(first_frame idle drag session installed)
bin=$build/tracespell
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/tracespell-perf-XXXXXX)
hz=$(getconf CLK_TCK)

cleanup() {
  [[ -n ${app:-} ]] && kill "$app" 2>/dev/null || true
  [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it is ready
# (a display number picked here may be taken by another server).
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.05; done
display=:$(head -1 "$work/display")
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

# wait_for FILE PATTERN [SECONDS]: until a line of FILE matches.
wait_for() {
  local deadline=$((SECONDS + ${3:-20}))
  until grep -q "$2" "$1" 2>/dev/null; do
    ((SECONDS < deadline)) || { echo "perf: timed out waiting for $2 in $1" >&2; return 1; }
    sleep 0.01
  done
}
# The tracing room of the idle and drag figures: 7, once the numbers have
# their canvas, else the tracing test room.
trace_room=rm_numbers_07
printf 'dump obj_tracer\n' | "$bin" --headless --room $trace_room | grep -q obj_tracer || trace_room=rm_test_tracing

# cpu_seconds PID: user + system CPU time of the process so far.
cpu_seconds() { awk -v hz="$hz" '{printf "%.3f", ($14 + $15) / hz}' "/proc/$1/stat"; }
# centre ROOM KIND: the middle of the hit area of the first KIND in ROOM, from a headless dump.
centre() {
  printf 'dump %s\n' "$2" | "$bin" --headless --room "$1" |
    /usr/bin/python3 -c 'import sys, json
for l in sys.stdin:
    r = json.loads(l)
    if r["type"] == "instance" and r["bbox"]:
        b = r["bbox"]; print(round((b[0] + b[2]) / 2), round((b[1] + b[3]) / 2)); break'
}
start_app() {  # start_app LOG [options]: the app in the background, $app its pid
  local log=$1; shift
  "$bin" --log "$log" "$@" 2>"$work/stderr" &
  app=$!
}
stop_app() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  app=
}
# shellcheck source=../tests/window/screen.sh
source "$here/tests/window/screen.sh"
window_of() { xdotool search --sync --onlyvisible --pid "$1" | head -1; }
click() {  # click X Y: press and release on a room point, as a finger would
  xdotool mousemove $(room_to_screen "$wid" "$1" "$2") sleep 0.03 mousedown 1 sleep 0.05 mouseup 1
}
# drag_args X0 Y0 SECONDS PX_PER_S: one xdotool command that drags back and
# forth across the canvas (x 300 to 1500) at the given speed, 60 moves a second.
drag_args() {
  local x=$1 y=$2 frames=$(($3 * 60)) step=$(($4 / 60)) dir=1
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  awk -v x="$x" -v y="$y" -v n="$frames" -v step="$step" -v X="$X" -v Y="$Y" -v W="$WIDTH" -v H="$HEIGHT" 'BEGIN {
    s = W / 1920 < H / 1080 ? W / 1920 : H / 1080; ox = X + (W - 1920 * s) / 2; oy = Y + (H - 1080 * s) / 2; dir = 1
    printf "mousemove %d %d mousedown 1 ", ox + x * s, oy + y * s
    for (i = 0; i < n; i++) {
      x += dir * step
      if (x > 1500) { x = 1500; dir = -1 }
      if (x < 300) { x = 300; dir = 1 }
      printf "mousemove %d %d sleep 0.0166 ", ox + x * s, oy + y * s
    }
    printf "mouseup 1" }'
}

first_frame() {
  local times=()
  for run in 1 2 3 4 5; do
    local log=$work/first$run.jsonl
    local t0=$EPOCHREALTIME
    start_app "$log"
    wait_for "$log" '"state":"shown"'
    local t1
    t1=$(grep -o '"unix_time":[0-9.]*' "$log" | head -1 | cut -d: -f2)
    stop_app
    times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.3f", b - a}')")
  done
  echo "first_frame: start to first frame on screen, 5 runs (s): ${times[*]}"
}

idle() {
  local log=$work/idle.jsonl
  start_app "$log" --room $trace_room
  wait_for "$log" '"state":"shown"'
  wid=$(window_of "$app")
  sleep 2  # the narration at frame 20 is over
  local c0 c1
  c0=$(cpu_seconds "$app")
  sleep 10
  c1=$(cpu_seconds "$app")
  stop_app
  echo "idle: CPU over 10 s still in $trace_room: $(awk -v a="$c0" -v b="$c1" 'BEGIN{printf "%.2f", b - a}') s"
}

drag() {
  local log=$work/drag.jsonl
  start_app "$log" --room $trace_room
  wait_for "$log" '"state":"shown"'
  wid=$(window_of "$app")
  sleep 2
  local args c0 c1 t0 t1
  args=$(drag_args 300 500 5 2000)
  c0=$(cpu_seconds "$app")
  t0=$EPOCHREALTIME
  # shellcheck disable=SC2086
  xdotool $args
  t1=$EPOCHREALTIME
  c1=$(cpu_seconds "$app")
  stop_app
  echo "drag: CPU during a 5 s drag at 2000 px/s in $trace_room: $(awk -v a="$c0" -v b="$c1" 'BEGIN{printf "%.2f", b - a}') s" \
       "(the drag took $(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.2f", b - a}') s of wall time)"
}

# A session through every section: each section's first page, an item, a
# trace or a tap, home; then the close button. Peak RSS from /usr/bin/time -v.
session() {
  local log=$work/session.jsonl home close
  home=$(centre rm_numbers_07 obj_menu_btn)
  close=$(centre rm_menu obj_close_btn)
  /usr/bin/time -v -o "$work/time.txt" "$bin" --log "$log" 2>"$work/stderr" &
  app=$!
  wait_for "$log" '"room":"rm_menu"'
  wid=$(xdotool search --sync --onlyvisible --name tracespell | head -1)
  local section page item room
  for row in "obj_menu_btn_numbers obj_numbers_btn_7 rm_numbers_07" \
             "obj_menu_btn_caps obj_alphabet_caps_btn_a rm_alphabet_caps_a" \
             "obj_menu_btn_small obj_alphabet_small_btn_g rm_alphabet_small_g" \
             "obj_menu_btn_spellings obj_spellings_btn_cat rm_spellings_3_words_cat_obj"; do
    read -r section item room <<<"$row"
    local n
    n=$(grep -c '"type":"room"' "$log")
    # shellcheck disable=SC2046
    click $(centre rm_menu "$section")
    until (($(grep -c '"type":"room"' "$log") > n)); do sleep 0.05; done
    page=$(tail -1 <(grep '"type":"room"' "$log") | sed 's/.*"room":"\([^"]*\)".*/\1/')
    # shellcheck disable=SC2046
    click $(centre "$page" "$item")
    wait_for "$log" "\"room\":\"$room\""
    sleep 1
    if [[ $room == rm_spellings* ]]; then
      sleep 5  # the tiles pop in and speak
    else
      # shellcheck disable=SC2046
      xdotool $(drag_args 400 450 3 1200)
      sleep 1
    fi
    n=$(grep -c '"room":"rm_menu"' "$log")
    # shellcheck disable=SC2086
    click $home
    until (($(grep -c '"room":"rm_menu"' "$log") > n)); do sleep 0.05; done
    sleep 1
  done
  # shellcheck disable=SC2086
  click $close
  wait "$app" || true
  app=
  echo "session: peak resident memory through every section: $(awk '/Maximum resident/{printf "%.1f MB", $NF / 1024}' "$work/time.txt")" \
       "($(grep -c '"type":"room"' "$log") rooms entered, $(grep -c '"type":"sound"' "$log") sounds played)"
}

installed() {
  DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
  echo "installed: $(du -sk "$work/root" | cut -f1) KB under /usr after cmake --install" \
       "(assets $(du -sk "$work/root/usr/share/tracespell" | cut -f1) KB)"
}

for f in "${figures[@]}"; do "$f"; done
