#!/bin/bash
# Makes the Debian package with cpack -G DEB and checks it: its control
# fields (the SDL libraries among its dependencies, as dpkg-shlibdeps finds
# them), its files in their usual places, and the binary unpacked from it
# running headless on the packaged assets.
#   deb_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
work=$(mktemp -d /tmp/tracespell-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb_test: $*" >&2; exit 1; }

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/tracespell_*.deb) || fail "no tracespell_*.deb made"
info=$(dpkg-deb --info "$deb")
for field in "Package: tracespell" "Section: games" "Architecture: $(dpkg --print-architecture)" "Maintainer: " "Homepage: "; do
  grep -q "^ $field" <<<"$info" || fail "control lacks '$field': $info"
done
depends=$(grep '^ Depends:' <<<"$info")
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
files=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/tracespell ./usr/share/tracespell/assets/sprites.txt ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/$id.png \
         ./usr/share/man/man6/tracespell.6.gz ./usr/share/doc/tracespell/copyright; do
  grep -q " $f$" <<<"$files" || fail "the package lacks $f"
done
dpkg-deb -x "$deb" "$work/root"
out=$(printf 'frames 131\n' | env -u TRACESPELL_ASSETS "$work/root/usr/bin/tracespell" --headless) || fail "the packaged binary failed"
grep -q '"room":"rm_menu"' <<<"$out" || fail "the packaged binary did not reach the menu"
echo "deb_test: $(basename "$deb") ($(du -k "$deb" | cut -f1) KB) is whole and runs"
