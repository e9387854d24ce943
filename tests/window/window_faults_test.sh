#!/bin/bash
# Faults of the window in the middle of a trace, under Xvfb with real X input:
# - the window resized while the finger paints: the painting stays, shown
#   letterboxed at the new size, and the stroke goes on after it;
# - the window hidden (unmapped) and shown again: no frame runs and no sound
#   plays while it is hidden, and the app goes on from the very frame where
#   it stopped, the painting still there;
# - no audio device: the app runs in its window without sound and says so
#   once on standard error.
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
echo "window_faults_test: resized mid-stroke ($left, $right red) and hidden at frame $paused, back at $resumed"
