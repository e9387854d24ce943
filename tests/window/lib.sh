# Shared by the window tests: a scratch folder, a virtual X server at
# 1920 x 1080, and waiting on the app's event log. Source it after setting
# `name` (the test's name for its messages); it sets `work`, exports DISPLAY
# and kills the app ($app) and the server when the test ends.
work=$(mktemp -d "/tmp/tracespell-$name-XXXXXX")
# The windowed app's progress file goes here, not to the user's data folder.
export XDG_DATA_HOME=$work/data
export XDG_CONFIG_HOME=$work/config
cleanup() {
  [[ -n ${app:-} ]] && kill "$app" 2>/dev/null || true
  [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$name: $*" >&2
  [[ -f $work/log ]] && tail -5 "$work/log" >&2
  [[ -f $work/err ]] && cat "$work/err" >&2
  exit 1
}
# wait_for PATTERN [SECONDS]: until the app's log ($work/log) has a matching line.
wait_for() {
  local deadline=$((SECONDS + ${2:-30}))
  until grep -q "$1" "$work/log" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "timed out waiting for $1"
    [[ -z ${app:-} ]] || kill -0 "$app" 2>/dev/null || fail "the app ended early"
    sleep 0.05
  done
}
# start_xvfb: a virtual X server on a display it picks itself. Xvfb writes
# the display number once it is ready, so two runs on one machine never
# reach for the same display.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 200); do
    [[ -s $work/display ]] && break
    kill -0 "$xvfb" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.05
  done
  [[ -s $work/display ]] || fail "Xvfb did not report its display"
  export DISPLAY=:$(head -1 "$work/display") SDL_AUDIODRIVER=dummy
  unset SDL_VIDEODRIVER TRACESPELL_ASSETS TRACESPELL_SOUNDS
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return; sleep 0.05; done
  fail "Xvfb did not start"
}
# shellcheck source=screen.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen.sh"
