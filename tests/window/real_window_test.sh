#!/bin/bash
# The installed app in a real window under Xvfb, driven by real X input
# (xdotool) as a child would: wait for the main menu, click into the numbers,
# open 7, drag across the glyph, and check a screenshot of the screen for
# paint of the selected colour (red, the first of the palette) inside the
# canvas along the whole drag. Points are room points, taken to the screen
# through the window's position and letterbox.
#   real_window_test.sh BUILD_DIR PYTHON
# Exits 77 (skipped) while rm_numbers_07 has no tracing canvas yet.
set -euo pipefail
build=$1 python=$2
name=real_window_test
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
unset TRACESPELL_ASSETS TRACESPELL_SOUNDS

DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
bin=$work/root/usr/bin/tracespell

centre() {  # centre ROOM KIND: the middle of KIND's hit area in ROOM, from a headless dump
  printf 'dump %s\n' "$2" | "$bin" --headless --room "$1" | "$python" -c 'import sys, json
for l in sys.stdin:
    r = json.loads(l)
    if r["type"] == "instance" and r["bbox"]:
        b = r["bbox"]; print(round((b[0] + b[2]) / 2), round((b[1] + b[3]) / 2)); break'
}
# The dump is read whole before it is searched: `grep -q` stops at the first
# match, and under pipefail the app dying of SIGPIPE would skip the test.
dump=$(printf 'dump obj_tracer\n' | "$bin" --headless --room rm_numbers_07)
if [[ $dump != *'"kind":"obj_tracer"'* ]]; then
  echo "real_window_test: rm_numbers_07 has no obj_tracer yet; skipped"
  exit 77
fi
numbers=$(centre rm_menu obj_menu_btn_numbers)
seven=$(centre rm_numbers_menu_01 obj_numbers_btn_7)

start_xvfb

"$bin" --log "$work/log" 2>"$work/err" &
app=$!
wait_for '"room":"rm_menu"'
wids=$(xdotool search --sync --onlyvisible --pid "$app")
wid=${wids%%$'\n'*}
# Points are room points, put on the screen through the window's letterbox.
click() { xdotool mousemove $(room_to_screen "$wid" "$1" "$2") sleep 0.05 mousedown 1 sleep 0.05 mouseup 1; }
# shellcheck disable=SC2086
click $numbers
wait_for '"room":"rm_numbers_menu_01"'
# shellcheck disable=SC2086
click $seven
wait_for '"room":"rm_numbers_07"'
sleep 0.5

# A slow drag across the middle of the glyph area, left to right.
args="mousemove $(room_to_screen "$wid" 500 460) mousedown 1"
for x in $(seq 520 20 1400); do args+=" mousemove $(room_to_screen "$wid" "$x" 460) sleep 0.02"; done
# shellcheck disable=SC2086
xdotool $args mouseup 1
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "the app ended during the drag"

eval "$(xdotool getwindowgeometry --shell "$wid")"
"$python" - "$DISPLAY" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'PY' || fail "no red paint along the drag in the screenshot"
import sys
from PIL import ImageGrab
shot = ImageGrab.grab(xdisplay=sys.argv[1]).convert("RGB")
x, y, w, h = map(float, sys.argv[2:])
s = min(w / 1920, h / 1080)
def screen(rx, ry):
    return round(x + (w - 1920 * s) / 2 + rx * s), round(y + (h - 1080 * s) / 2 + ry * s)
def red(p):
    return p[0] > 200 and p[1] < 60 and p[2] < 60
points = [(rx, ry) for rx in range(560, 1360, 8) for ry in range(440, 481, 10)]
along = sum(red(shot.getpixel(screen(rx, ry))) for rx, ry in points)
total = len(points)
print(f"real_window_test: {along} of {total} samples along the drag are red")
sys.exit(0 if along > 0.9 * total else 1)
PY
kill "$app"
wait "$app" || true
app=
echo "real_window_test: menu, numbers, 7 and a painted stroke in a real window"
