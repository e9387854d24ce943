#!/bin/bash
# The installed app's window as a desktop sees it, under Xvfb: its class is
# the desktop file's id and StartupWMClass (so a dock ties the window to its
# launcher), it carries an icon, and the desktop file announces no start-up
# notification that the app would never complete.
#   desktop_identity_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
name=desktop_identity_test
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

DESTDIR=$work/root cmake --install "$build" --prefix /usr >/dev/null
bin=$work/root/usr/bin/tracespell
desktop=$work/root/usr/share/applications/$id.desktop
grep -qx "StartupWMClass=$id" "$desktop" || fail "the desktop file's StartupWMClass is not $id"
grep -qx "StartupNotify=false" "$desktop" || fail "the desktop file announces start-up notification"

start_xvfb
"$bin" --log "$work/log" 2>"$work/err" &
app=$!
wait_for '"room":"rm_menu"'
# Outputs are read whole before they are cut or searched: under pipefail a
# reader that stops early (head) fails the pipeline when the writer dies of
# SIGPIPE, which depends on how much it wrote and when.
wids=$(xdotool search --sync --onlyvisible --pid "$app")
wid=${wids%%$'\n'*}
class=$(xprop -id "$wid" WM_CLASS)
[[ $class == "WM_CLASS(STRING) = \"$id\", \"$id\"" ]] || fail "the window's class: $class"
icon=$(xprop -id "$wid" _NET_WM_ICON)
icon=${icon:0:200}
[[ $icon == *"Icon (128 x 128)"* ]] || fail "the window has no 128 x 128 icon: $icon"
[[ $(xprop -id "$wid" _NET_WM_NAME) == *'"TraceSpell"' ]] || fail "the window's title: $(xprop -id "$wid" _NET_WM_NAME)"
[[ ! -s $work/err ]] || fail "the app complained"
kill "$app"
wait "$app" || true
app=
echo "$name: class $id, an icon and the title TraceSpell"
