#!/usr/bin/env bash
# Draws the main menu and one page of each section with the real renderer
# into BUILD_DIR/screens/, at half size, to look at after a change of the
# menus' art or layouts.
#   tools/screens.sh [BUILD_DIR]      default: build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$build/screens
mkdir -p "$out"
for room in rm_menu rm_numbers_menu_01 rm_alphabet_caps_menu_01 rm_alphabet_small_menu_02 rm_spellings_menu_01; do
  printf 'frames 2\nshot %s/%s.png\n' "$out" "$room" |
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/tracespell" --headless --render --room "$room" >/dev/null
  echo "$out/$room.png"
done
/usr/bin/python3 - "$out" <<'PY'
import sys
from pathlib import Path
from PIL import Image
for png in Path(sys.argv[1]).glob("*.png"):
    img = Image.open(png).convert("RGB")
    if img.width > 960:
        img.resize((960, 540), Image.LANCZOS).save(png, optimize=True)
PY
