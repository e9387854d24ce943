#!/bin/bash
# Installs the build into a temporary DESTDIR with prefix /usr, checks that
# every file stands in its usual place, and starts the installed binary
# headless: it must find the installed assets (and no others), reach the main
# menu and draw it.
#   install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
dest=$(mktemp -d /tmp/tracespell-install-XXXXXX)
trap 'rm -rf "$dest"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }
# "W x H" of a PNG file, from its header.
png_size() {
  [[ $(head -c 8 "$1" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || { echo "not a PNG"; return; }
  od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 " x " $5*16777216+$6*65536+$7*256+$8}'
}

DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
root=$dest/usr
for f in bin/tracespell share/tracespell/assets/sprites.txt share/tracespell/assets/sounds.txt \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/tracespell.6.gz \
         share/doc/tracespell/README.md share/doc/tracespell/copyright; do
  [[ -f $root/$f ]] || fail "missing $f"
done
for n in 16 24 32 48 64 128 256 512; do
  icon=$root/share/icons/hicolor/${n}x$n/apps/$id.png
  [[ -f $icon ]] || fail "missing icon $icon"
  [[ $(png_size "$icon") == "$n x $n" ]] || fail "$icon is not $n x $n"
done
[[ -z $(find "$root" -name '*.recipe' -o -name '.built') ]] || fail "build stamps were installed"
ls "$root"/share/tracespell/assets/sounds/*.ogg >/dev/null || fail "no recordings installed"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >/dev/null || fail "metainfo does not validate"
grep -q "^Icon=$id$" "$root/share/applications/$id.desktop" || fail "the desktop file names another icon"
grep -q '^Exec=tracespell$' "$root/share/applications/$id.desktop" || fail "the desktop file runs something else"
grep -q -- 'monkey' <(zcat "$root/share/man/man6/tracespell.6.gz") || fail "the man page lacks the options"
grep -q '^\.I /usr/share/tracespell/assets$' <(zcat "$root/share/man/man6/tracespell.6.gz") ||
  fail "the man page does not name the installed assets folder"
[[ -f $root/share/tracespell/assets/icon.png && $(png_size "$root/share/tracespell/assets/icon.png") == "128 x 128" ]] ||
  fail "no 128 x 128 window icon installed"

# The installed binary, run from elsewhere with no hint where its assets are.
cd /
[[ $("$root/bin/tracespell" --version) =~ ^tracespell\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version says something else"
shot=$dest/menu.png
log=$(printf 'frames 131\nshot %s\n' "$shot" | env -u TRACESPELL_ASSETS -u TRACESPELL_SOUNDS \
      "$root/bin/tracespell" --headless --render) || fail "the installed binary failed"
grep -q '"frame":130,"type":"room","room":"rm_menu"' <<<"$log" || fail "the installed binary did not reach the menu: $log"
[[ -f $shot && $(png_size "$shot") == "1920 x 1080" ]] || fail "the installed binary drew no 1920 x 1080 frame"
echo "install_test: installed into $dest and ran"
