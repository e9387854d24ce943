#!/usr/bin/env bash
# Draws the main menu and one page of each section with the real renderer
# into docs/screens/ (pictures for the README; made, never committed).
#   tools/screens.sh [BUILD_DIR]      default: build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screens
mkdir -p "$out"
for room in rm_menu rm_numbers_menu_01 rm_alphabet_caps_menu_01 rm_alphabet_small_menu_02 rm_spellings_menu_01; do
  printf 'frames 2\nshot %s/%s.png\n' "$out" "$room" |
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/tracespell" --headless --render --room "$room" >/dev/null
  echo "$out/$room.png"
done
