#!/bin/bash
# Faults of the window in the middle of a trace, under Xvfb with real X input:
# - the window resized while the finger paints: the painting stays, shown
#   letterboxed at the new size, and the stroke goes on after it;
# - the window hidden (unmapped) and shown again: no frame runs and no sound
#   plays while it is hidden, and the app goes on from the very frame where
#   it stopped, the painting still there;
# - no audio device: the app runs in its window without sound and says so
#   once on standard error;
# - the sound device lost (a PulseAudio server of the test's own, killed):
#   said once, and the app goes on silent, its frames and clicks working;
# - the display lost (the X server killed): one line says so, and the app
#   ends with status 1.
#   window_faults_test.sh BUILD_DIR PYTHON
set -euo pipefail
build=$1 python=$2
bin=$build/tracespell
room=rm_test_tracing
name=window_faults_test
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# The dump is read whole before it is searched: `grep -q` stops at the first
# match, and under pipefail the app dying of SIGPIPE would skip the test.
dump=$(printf 'dump obj_tracer\n' | "$bin" --headless --room $room 2>/dev/null)
if [[ $dump != *'"kind":"obj_tracer"'* ]]; then
  echo "window_faults_test: no tracing room to paint in yet; skipped"
  exit 77
fi

start_xvfb

"$bin" --room $room --log "$work/log" 2>"$work/err" &
app=$!
wait_for '"state":"shown"'
wids=$(xdotool search --sync --onlyvisible --pid "$app")
wid=${wids%%$'\n'*}
# red_along Y X0 X1: the share of room points (x, Y), X0 <= x < X1, that are red on screen.
red_along() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  "$python" - "$DISPLAY" "$X" "$Y" "$WIDTH" "$HEIGHT" "$@" <<'PY'
import sys
from PIL import ImageGrab
d, x, y, W, H, ry, x0, x1 = sys.argv[1], *map(float, sys.argv[2:])
shot = ImageGrab.grab(xdisplay=d).convert("RGB")
s = min(W / 1920, H / 1080)
ox, oy = x + (W - 1920 * s) / 2, y + (H - 1080 * s) / 2
pts = [(round(ox + rx * s), round(oy + ry * s)) for rx in range(int(x0), int(x1), 10)]
red = sum(1 for p in pts if (lambda c: c[0] > 200 and c[1] < 60 and c[2] < 60)(shot.getpixel(p)))
print(f"{red / len(pts):.2f}")
PY
}
move() { xdotool mousemove $(room_to_screen "$wid" "$1" "$2"); }

# Paint the left half of a stroke at room y 700, resize, paint the right half.
move 400 700
xdotool mousedown 1
for x in $(seq 400 40 900); do move "$x" 700; sleep 0.02; done
xdotool windowsize "$wid" 960 540
sleep 0.5
for x in $(seq 900 40 1400); do move "$x" 700; sleep 0.02; done
xdotool mouseup 1
sleep 0.3
left=$(red_along 700 420 880)
right=$(red_along 700 920 1380)
awk -v l="$left" -v r="$right" 'BEGIN{exit !(l >= 0.9 && r >= 0.9)}' ||
  fail "after the resize the stroke is red on $left of its first half and $right of its second"

# Hide the window for a second, then show it again.
xdotool windowunmap "$wid"
wait_for '"state":"paused"'
sleep 1
xdotool windowmap "$wid"
wait_for '"state":"resumed"'
sleep 0.3
paused=$(grep -m1 '"state":"paused"' "$work/log" | sed 's/.*"frame":\([0-9]*\).*/\1/')
resumed=$(grep -m1 '"state":"resumed"' "$work/log" | sed 's/.*"frame":\([0-9]*\).*/\1/')
[[ $paused == "$resumed" ]] || fail "frames ran while the window was hidden: paused at $paused, resumed at $resumed"
between=$(awk '/"state":"paused"/{on=1; next} /"state":"resumed"/{on=0} on && /"type":"sound"/' "$work/log" | wc -l)
[[ $between == 0 ]] || fail "$between sounds played while the window was hidden"
after=$(red_along 700 420 1380)
awk -v a="$after" 'BEGIN{exit !(a >= 0.9)}' || fail "the painting is gone after the window came back ($after red)"
kill -0 "$app" 2>/dev/null || fail "the app ended"
kill "$app"
wait "$app" || true

# No audio device: silent, said once, and the frames go on.
rm -f "$work/log"
SDL_AUDIODRIVER=no-such-device "$bin" --log "$work/log" 2>"$work/err" &
app=$!
wait_for '"room":"rm_menu"' 10
kill -0 "$app" 2>/dev/null || fail "without an audio device the app ended"
[[ $(grep -c 'without sound' "$work/err") == 1 ]] || fail "without an audio device it said: $(cat "$work/err")"
[[ $(wc -l <"$work/err") == 1 ]] || fail "more than one line on standard error: $(cat "$work/err")"
kill "$app"
wait "$app" || true

# The sound device lost: the sound server dies while the title shows.
command -v pulseaudio >/dev/null || fail "pulseaudio is not installed (Debian package pulseaudio)"
numbers=$(printf 'dump obj_menu_btn_numbers\n' | "$bin" --headless --room rm_menu 2>/dev/null | "$python" -c 'import sys, json
for l in sys.stdin:
    r = json.loads(l)
    if r["type"] == "instance" and r["bbox"]:
        b = r["bbox"]; print(round((b[0] + b[2]) / 2), round((b[1] + b[3]) / 2)); break')
mkdir -p "$work/pulse"
HOME=$work/pulse XDG_RUNTIME_DIR=$work/pulse PULSE_RUNTIME_PATH=$work/pulse \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --load=module-null-sink \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/socket" >"$work/pulse.log" 2>&1 &
pulse=$!
trap 'kill -9 "$pulse" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 200); do [[ -S $work/pulse/socket ]] && break; sleep 0.05; done
[[ -S $work/pulse/socket ]] || fail "pulseaudio did not start: $(cat "$work/pulse.log")"
rm -f "$work/log"
SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=unix:$work/pulse/socket "$bin" --log "$work/log" 2>"$work/err" &
app=$!
wait_for '"state":"shown"'
[[ ! -s $work/err ]] || fail "with a sound server the app said: $(cat "$work/err")"
kill -9 "$pulse"
wait "$pulse" 2>/dev/null || true
for _ in $(seq 200); do grep -q 'sound device went away' "$work/err" && break; sleep 0.05; done
grep -q 'sound device went away; going on without sound' "$work/err" || fail "the sound device's loss went unsaid"
wait_for '"room":"rm_menu"'
wids=$(xdotool search --sync --onlyvisible --pid "$app")
wid=${wids%%$'\n'*}
# shellcheck disable=SC2086
xdotool mousemove $(room_to_screen "$wid" $numbers) sleep 0.05 mousedown 1 sleep 0.05 mouseup 1
wait_for '"room":"rm_numbers_menu_01"'
grep -q '"sound":"snd_button"' "$work/log" || fail "the click played no sound"
[[ $(wc -l <"$work/err") == 1 ]] || fail "the sound device's loss was said more than once: $(cat "$work/err")"

# The display lost: the X server dies under the app.
kill -9 "$xvfb"
wait "$xvfb" 2>/dev/null || true
xvfb=
status=0
for _ in $(seq 600); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "the app outlived its display"
wait "$app" || status=$?
app=
[[ $status == 1 ]] || fail "the app ended with status $status when its display went away"
said=$(grep -v -e 'sound device went away' -e 'LeakSanitizer' -e '^$' "$work/err" | head -1)
[[ $said == "tracespell: the display went away (the X server ended or the connection to it broke); the app ends" ]] ||
  fail "when the display went away it said: $(cat "$work/err")"
if grep -q 'XIO' "$work/err"; then fail "Xlib's own report came too: $(cat "$work/err")"; fi
echo "window_faults_test: resized mid-stroke ($left, $right red) and hidden at frame $paused, back at $resumed;" \
     "the sound device and the display lost, each said"
