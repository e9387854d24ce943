#!/bin/sh
# Draws the metainfo's screenshots with the real renderer, headless: the main
# menu, the 7 traced partway (tools/trace_script.py, in writing order), a
# spelling room with its tiles in.
#   screenshots.sh TRACESPELL ASSETS_DIR OUT_DIR PYTHON TOOLS_DIR
set -eu
bin=$1 assets=$2 out=$3 python=$4 tools=$5
printf 'frames 131\nshot %s/menu.png\n' "$out" | "$bin" --headless --render --assets "$assets" >/dev/null
"$python" "$tools/trace_script.py" --assets "$assets" --room rm_numbers_07 --strokes 1.6 --shot "$out/tracing.png" |
  "$bin" --headless --render --assets "$assets" --room rm_numbers_07 >/dev/null
printf 'frames 300\nshot %s/spelling.png\n' "$out" |
  "$bin" --headless --render --assets "$assets" --room rm_spellings_3_words_cat_obj >/dev/null
