#!/usr/bin/env bash
# Runs one table of headless sessions with two builds of tracespell and says
# whether their event logs, dumps and screenshots are byte for byte the same:
# the check that a change meant to keep behaviour does keep it.
#   tools/same_logs.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [WORK_DIR]
# Each build dir holds its tracespell and assets/. Exit status 0 when every
# session matched, 1 when one differs (its files are left in WORK_DIR).
set -euo pipefail
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
work=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work/scripts"
seeds=${SAME_LOGS_SEEDS:-"1 2 3 7"}
monkey_frames=${SAME_LOGS_MONKEY_FRAMES:-20000}

# A traced glyph with its celebration and a shot of it, mid-trace shots, dumps.
trace() {  # trace NAME ROOM [trace_script.py options]
  local name=$1 room=$2; shift 2
  python3 "$here/trace_script.py" --assets "$before/assets" --room "$room" "$@" >"$work/scripts/$name"
  printf 'dump\nframes 40\nshot %s.png\ndump\n' "$name" >>"$work/scripts/$name"
  [[ $* == *--strokes* ]] || printf 'tap obj_refresh_btn\nframes 30\ndump\n' >>"$work/scripts/$name"
  rows+=("$name|--room $room --render")
}
rows=()
trace caps_a rm_alphabet_caps_a
trace small_g rm_alphabet_small_g
trace number_47 rm_numbers_47
trace half_b rm_alphabet_caps_b --strokes 1.5 --shot half_b_mid.png

cat >"$work/scripts/menus" <<'S'
frames 140
dump
tap obj_menu_btn_numbers
frames 20
dump
tap obj_home_btn_41_to_60
frames 20
dump
tap obj_menu_btn
frames 20
tap obj_menu_btn_caps
frames 20
dump
tap obj_menu_btn
frames 20
tap obj_menu_btn_spellings
frames 30
shot menus.png
dump
S
rows+=("menus|--render")

cat >"$work/scripts/spelling" <<'S'
frames 60
dump
tap obj_spell_obj_alpha_c
frames 40
tap obj_spell_obj_alpha_a
frames 40
tap obj_spell_obj_alpha_t
frames 40
tap obj_spell_obj_alpha_audio
frames 200
shot spelling.png
dump
S
rows+=("spelling|--room rm_spellings_3_words_cat_obj --render")

# A celebration in the air: the tall test room completes at once; shots of
# its confetti, of Refresh starting it again and of a drag painting meanwhile.
{ printf 'frames 20\nshot confetti.png\n'; cat "$here/../tests/e2e/celebration.script"; echo dump; } \
  >"$work/scripts/celebration"
rows+=("celebration|--room rm_test_tracing_tall --render")

# The parental gate: a question, three wrong digits and the pause's clock.
cat >"$work/scripts/gate" <<'S'
frames 10
tap obj_parents_btn
frames 240
shot gate_question.png
dump
tap obj_parental_gate_key 0
frames 5
tap obj_parental_gate_key 0
frames 5
tap obj_parental_gate_key 0
frames 20
shot gate_pause.png
dump
S
rows+=("gate|--room rm_menu --render")

# The parents' corner: the progress board, the reset and its undo.
cat >"$work/scripts/parents" <<'S'
frames 10
shot parents.png
tap obj_reset_progress_btn
frames 20
shot parents_reset.png
dump
S
rows+=("parents|--room rm_parents --render")

status=0
for row in "${rows[@]}"; do
  name=${row%%|*}
  read -r -a opts <<<"${row#*|}"
  for side in before after; do
    dir=$work/$side/$name
    mkdir -p "$dir"
    bin=${!side}/tracespell
    (cd "$dir" && "$bin" --headless --seed 5 "${opts[@]}" --script "$work/scripts/$name" --log log.jsonl) \
      >"$dir/out.txt" 2>&1 || echo "exit $?" >>"$dir/out.txt"
  done
  if grep -q '^exit ' "$work/before/$name/out.txt"; then
    echo "FAILED: $name (see $work/before/$name/out.txt)"; status=1
  elif diff -r -q "$work/before/$name" "$work/after/$name" >/dev/null; then
    echo "same: $name ($(wc -l <"$work/after/$name/log.jsonl") records, $(ls "$work/after/$name" | grep -c png || true) shots)"
  else
    echo "DIFFERENT: $name"; status=1
  fi
done
for seed in $seeds; do
  for side in before after; do
    dir=$work/$side/monkey_$seed
    mkdir -p "$dir"
    bin=${!side}/tracespell
    (cd "$dir" && "$bin" --headless --monkey "$monkey_frames" --seed "$seed" --log log.jsonl) \
      2>&1 | sed -E 's/frames in [0-9.]+ s/frames in (time) s/' >"$dir/out.txt" || echo "exit $?" >>"$dir/out.txt"
  done
  if diff -r -q "$work/before/monkey_$seed" "$work/after/monkey_$seed" >/dev/null; then
    echo "same: monkey seed $seed ($(wc -l <"$work/after/monkey_$seed/log.jsonl") records)"
  else
    echo "DIFFERENT: monkey seed $seed"; status=1
  fi
done
echo "files in $work"
exit $status
