#!/bin/bash
# Measures the resource figures of docs/performance.md with public tools: a
# virtual X server at 1920 x 1080 (Xvfb; SDL's software renderer), real X
# input (xdotool), /proc and /usr/bin/time -v. Run it on a release build:
#
#   cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build
#   bench/perf.sh build [first_frame|idle|drag|session|installed|celebration|settled|present]...
#   PERF_SCREEN=3840x2160 bench/perf.sh build session    # on a screen of another size
#
# With no names every figure is measured. The app starts as from a desktop
# menu, in a window; room points are taken to the screen through the window's
# position and letterbox (tests/window/lib.sh). first_frame, idle, drag and
# session are measured for the app and, in the same run, for the bare SDL
# program (bench/window/bare_sdl.cpp), the floor they are held against.
# celebration traces a letter with the mouse and taps Next, with frame times
# taken from the window's own loop (bench/window/frame_times.cpp), in a
# window of the default size, of 1920 x 1080 and of 3840 x 2160. present
# times a bare SDL program sending pictures to the X server at those sizes,
# the floor under those frame times.
set -euo pipefail
build=$(cd "${1:?usage: bench/perf.sh BUILD_DIR [figure...]}" && pwd)
shift
figures=("$@")
[[ ${#figures[@]} -gt 0 ]] || figures=(first_frame idle idle_menu drag session installed celebration settled present)
bin=$build/tracespell
bare=$build/bench/window/bare_sdl
shim=$build/bench/window/libframe_times.so
for f in "$bin" "$bare" "$shim"; do [[ -e $f ]] || { echo "perf: no $f (build the release with the benchmarks)" >&2; exit 1; }; done
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/tracespell-perf-XXXXXX)
# The windowed app keeps its progress file here, not in the user's data folder.
export XDG_DATA_HOME=$work/data
export XDG_CONFIG_HOME=$work/config
hz=$(getconf CLK_TCK)

cleanup() {
  [[ -n ${app:-} ]] && kill "$app" 2>/dev/null || true
  [[ -n ${stamper:-} ]] && kill "$stamper" 2>/dev/null || true
  [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# use_screen WxH: a virtual X server of that size, started afresh when the
# size changes. Xvfb picks a free display itself and writes its number once
# it is ready (a display number picked here may be taken by another server).
screen=
use_screen() {
  [[ $screen == "$1" ]] && return
  [[ -n ${xvfb:-} ]] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.05; done
  DISPLAY=:$(head -1 "$work/display")
  export DISPLAY
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  screen=$1
}
home_screen=${PERF_SCREEN:-1920x1080}
use_screen "$home_screen"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# wait_for FILE PATTERN [SECONDS]: until a line of FILE matches.
wait_for() {
  local deadline=$((SECONDS + ${3:-20}))
  until grep -q "$2" "$1" 2>/dev/null; do
    ((SECONDS < deadline)) || { echo "perf: timed out waiting for $2 in $1" >&2; return 1; }
    sleep 0.01
  done
}
# wait_more LOG PATTERN N [SECONDS]: until more than N lines of LOG match
# PATTERN (a click that missed under load would otherwise wait for ever).
wait_more() {
  local deadline=$((SECONDS + ${4:-20}))
  until (($(grep -c "$2" "$1" 2>/dev/null) > $3)); do
    ((SECONDS < deadline)) || { echo "perf: timed out waiting for another $2 in $1 (a click missed?)" >&2; return 1; }
    sleep 0.05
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
start_app() {  # start_app LOG [options]: the app (or $prog) in the background, $app its pid
  local log=$1; shift
  rm -f "$log"
  "${prog:-$bin}" --log "$log" "$@" 2>"$work/stderr" &
  app=$!
}
# side_by_side NAME FUNCTION ARGS...: FUNCTION's figure for the app and for
# the bare SDL program, one after the other, with their ratio.
side_by_side() {
  local name=$1 f=$2 ours floor
  shift 2
  ours=$(prog=$bin "$f" "$@")
  floor=$(prog=$bare "$f" "$@")
  echo "$name: tracespell ${ours}, bare SDL ${floor}" \
       "(ratio $(awk -v a="${ours%% *}" -v b="${floor%% *}" 'BEGIN{printf (b > 0 ? "%.1f" : "-"), a / b}'))"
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

# The figures below measure $prog (the app unless told): each prints its
# number first, then what it was measured on.
first_frame_of() {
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
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
  echo "$median s median of 5 runs: ${times[*]}"
}
first_frame() { side_by_side "first_frame: start to first frame on screen" first_frame_of; }

idle_of() {
  local log=$work/idle.jsonl
  start_app "$log" --room "${idle_room:-$trace_room}"
  wait_for "$log" '"state":"shown"'
  wid=$(window_of "$app")
  sleep 2  # the narration at frame 20 is over
  local c0 c1
  c0=$(cpu_seconds "$app")
  sleep 10
  c1=$(cpu_seconds "$app")
  stop_app
  echo "$(awk -v a="$c0" -v b="$c1" 'BEGIN{printf "%.2f", b - a}') s"
}
idle() { side_by_side "idle: CPU over 10 s still in $trace_room, the guide ball playing" idle_of; }
idle_menu() { idle_room=rm_menu side_by_side "idle_menu: CPU over 10 s on the still main menu" idle_of; }

drag_of() {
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
  echo "$(awk -v a="$c0" -v b="$c1" 'BEGIN{printf "%.2f", b - a}') s" \
       "(the drag took $(awk -v a="$t0" -v b="$t1" 'BEGIN{printf "%.2f", b - a}') s of wall time)"
}
drag() { side_by_side "drag: CPU during a 5 s drag at 2000 px/s in $trace_room" drag_of; }

# A session through every section: each section's first page, an item, a
# trace or a tap, home; then the close button. Peak RSS from /usr/bin/time -v.
# Ends a session that lost its way: the app under /usr/bin/time, then time.
session_gone() {
  pkill -P "$app" 2>/dev/null || true
  stop_app
}
session_app() {
  local log=$work/session.jsonl home close
  rm -f "$log"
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
    wait_more "$log" '"type":"room"' "$n" || { session_gone; return 1; }
    page=$(tail -1 <(grep '"type":"room"' "$log") | sed 's/.*"room":"\([^"]*\)".*/\1/')
    # shellcheck disable=SC2046
    click $(centre "$page" "$item")
    wait_for "$log" "\"room\":\"$room\"" || { session_gone; return 1; }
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
    wait_more "$log" '"room":"rm_menu"' "$n" || { session_gone; return 1; }
    sleep 1
  done
  # shellcheck disable=SC2086
  click $close
  wait "$app" || true
  app=
  echo "$(awk '/Maximum resident/{printf "%.1f MB", $NF / 1024}' "$work/time.txt")" \
       "($(grep -c '"type":"room"' "$log") rooms entered, $(grep -c '"type":"sound"' "$log") sounds played)"
}
# The bare SDL program's session: the same four drags, then closed.
session_bare() {
  local log=$work/session.jsonl
  rm -f "$log"
  /usr/bin/time -v -o "$work/time.txt" "$bare" --log "$log" 2>"$work/stderr" &
  app=$!
  wait_for "$log" '"state":"shown"'
  wid=$(xdotool search --sync --onlyvisible --name bare_sdl | head -1)
  for _ in 1 2 3 4; do
    # shellcheck disable=SC2046
    xdotool $(drag_args 400 450 3 1200)
    sleep 1
  done
  # Closed as a window is closed (SIGTERM becomes SDL_QUIT); /usr/bin/time,
  # $app, hands no signal on.
  kill "$(ps -o pid= --ppid "$app")"
  wait "$app" || true
  app=
  echo "$(awk '/Maximum resident/{printf "%.1f MB", $NF / 1024}' "$work/time.txt")"
}
session() {
  local ours floor
  ours=$(session_app)
  floor=$(session_bare)
  echo "session: peak resident memory through every section: tracespell $ours, bare SDL $floor" \
       "(ratio $(awk -v a="${ours%% *}" -v b="${floor%% *}" 'BEGIN{printf "%.1f", a / b}'))"
}

# The celebration: a letter traced with the mouse, its stroke data followed
# so that the trace completes; the confetti plays; Next is tapped once it
# takes taps; the next letter's room comes. Pictures and their times come
# from the window's own loop through bench/window/frame_times.cpp, the log's
# lines are stamped as they are written (bench/window/stamp_lines.py).
cele_room=rm_alphabet_caps_a
cele_next=rm_alphabet_caps_b
# next_centre: where Next stands once a trace of $cele_room is complete.
next_centre() {
  { /usr/bin/python3 "$here/tools/trace_script.py" --assets "$build/assets" --room $cele_room
    echo "dump obj_button"; } |
    "$bin" --headless --room $cele_room |
    /usr/bin/python3 -c 'import sys, json
for l in sys.stdin:
    r = json.loads(l)
    if r["type"] == "instance" and r["kind"] == "obj_button":
        b = r["bbox"]; print(round((b[0] + b[2]) / 2), round((b[1] + b[3]) / 2)); break'
}
# trace_in_window SCREEN [WINDOW]: starts the app in $cele_room on a screen
# of that size (the window resized to WINDOW if given), traces the letter
# and waits for the praise that comes with Next. Sets trace_end.
trace_in_window() {
  use_screen "$1"
  log=$work/cele.jsonl frame_log=$work/frames.txt stamped=$work/stamped.txt
  rm -f "$log" "$frame_log" "$stamped"
  FRAME_TIMES_FILE=$frame_log LD_PRELOAD=$shim "$bin" --log "$log" --room $cele_room 2>"$work/stderr" &
  app=$!
  /usr/bin/python3 "$here/bench/window/stamp_lines.py" "$log" "$stamped" "$app" &
  stamper=$!
  wait_for "$stamped" '"state":"shown"'
  wid=$(window_of "$app")
  if [[ -n ${2:-} ]]; then
    xdotool windowmove "$wid" 0 0 windowsize "$wid" "${2%x*}" "${2#*x}"
    sleep 1
  fi
  sleep 2  # the letter is said
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local args
  args=$(/usr/bin/python3 "$here/bench/window/trace_moves.py" --assets "$build/assets" --room $cele_room \
         --window "$X" "$Y" "$WIDTH" "$HEIGHT")
  # shellcheck disable=SC2086
  xdotool $args
  trace_end=$EPOCHREALTIME
  wait_for "$stamped" '"sound":"snd_praise_' 300  # the praise: Next is there
}
end_trace_run() {
  stop_app
  wait "$stamper" 2>/dev/null || true
  stamper=
}
celebration_at() {  # celebration_at LABEL SCREEN [WINDOW]
  trace_in_window "$2" "${3:-}"
  sleep 0.8  # Next takes taps once its first wiggle (40 frames) is over
  local tap n tries=0
  until (($(grep -c '"sound":"snd_button"' "$stamped") > 0)); do
    ((++tries <= 30)) || { echo "perf: Next never took a tap" >&2; return 1; }
    # shellcheck disable=SC2086
    click $next_at
    tap=$EPOCHREALTIME
    n=0
    until (($(grep -c '"sound":"snd_button"' "$stamped") > 0)) || ((++n > 200)); do sleep 0.01; done
  done
  wait_for "$stamped" "\"room\":\"$cele_next\"" 300
  sleep 0.5
  end_trace_run
  local size=${3:-}
  [[ -n $size ]] || size="$WIDTH x $HEIGHT, the default"
  /usr/bin/python3 "$here/bench/window/frame_figures.py" "celebration, window $size" "$frame_log" "$stamped" \
    "$trace_end" "$tap" $cele_next
}
celebration() {
  next_at=$(next_centre)
  celebration_at default 1920x1080
  celebration_at 1920x1080 1920x1080 1920x1080
  celebration_at 3840x2160 3840x2160 3840x2160
}

# Idle once a celebration has settled: the letter traced, then waiting until
# the window has put up no new picture for 2 s (the confetti has fallen, Next
# rests), then CPU over 10 s.
settled() {
  trace_in_window 1920x1080
  local t0=$EPOCHREALTIME last
  while :; do
    last=$(tail -1 "$frame_log" | cut -d' ' -f1)
    awk -v l="$last" -v now="$EPOCHREALTIME" 'BEGIN{exit !(now - l >= 2)}' && break
    awk -v a="$t0" -v now="$EPOCHREALTIME" 'BEGIN{exit !(now - a >= 120)}' && break
    sleep 0.1
  done
  local settle c0 c1 n0 n1
  settle=$(awk -v a="$trace_end" -v b="$last" 'BEGIN{printf "%.1f", b - a}')
  c0=$(cpu_seconds "$app")
  n0=$(wc -l <"$frame_log")
  sleep 10
  c1=$(cpu_seconds "$app")
  n1=$(wc -l <"$frame_log")
  end_trace_run
  echo "settled: CPU over 10 s after a celebration in $cele_room: $(awk -v a="$c0" -v b="$c1" 'BEGIN{printf "%.2f", b - a}') s" \
       "($((n1 - n0)) pictures in those 10 s; the last picture before came ${settle} s after the trace)"
}

# The floor under the celebration's frame times: what sending a picture to
# the X server costs a bare SDL program, whole and as one small rectangle,
# at the celebration's window sizes (bench/window/present_floor.cpp).
present() {
  local size
  for size in 1280x720 1920x1080 3840x2160; do
    use_screen "$size"
    echo "present: bare SDL, $("$build/bench/window/present_floor" "${size%x*}" "${size#*x}")"
  done
  use_screen "$home_screen"
}

installed() {
  DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
  echo "installed: $(du -sk "$work/root" | cut -f1) KB under /usr after cmake --install" \
       "(assets $(du -sk "$work/root/usr/share/tracespell" | cut -f1) KB)"
}

for f in "${figures[@]}"; do "$f"; done
