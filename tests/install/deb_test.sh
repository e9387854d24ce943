#!/bin/bash
# Makes the Debian packages as a release is made (a release build of its own
# in BUILD_DIR/deb-release, cpack -G DEB) and checks them as Debian would:
# lintian -EvIL +pedantic, desktop-file-validate and appstreamcli validate
# --pedantic, each failing on any error or warning; the hardening of the
# binary; the control fields (the SDL libraries among the dependencies, as
# dpkg-shlibdeps finds them), the files in their usual places, the man page
# naming them, and the binary unpacked from the packages running headless on
# the packaged assets; the copyright file's licences against the recordings
# shipped (tests/install/copyright_check.py). TRACESPELL_JOBS caps the
# release build's jobs.
#   deb_test.sh BUILD_DIR APP_ID SOURCE_DIR PYTHON
set -euo pipefail
build=$1 id=$2 src=$3 python=${4:-python3}
release=$build/deb-release
work=$(mktemp -d /tmp/tracespell-deb-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb_test: $*" >&2; exit 1; }

# The release tree starts from the test build's assets: the asset build is
# incremental, so it only checks them, and the twemoji tarball is not fetched
# again.
if [[ ! -d $release/assets && -d $build/assets ]]; then
  mkdir -p "$release"
  cp -a "$build/assets" "$release/assets"
  [[ -d $build/twemoji ]] && cp -a "$build/twemoji" "$release/twemoji"
fi
cmake -S "$src" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRACESPELL_TESTS=OFF \
  -DTRACESPELL_BENCHMARKS=OFF -DTRACESPELL_DEVELOPMENT=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "configure of the release build failed"; }
cmake --build "$release" -j "${TRACESPELL_JOBS:-$(nproc)}" >"$work/build.log" 2>&1 || { tail -30 "$work/build.log"; fail "the release build failed"; }
cpack -G DEB -B "$work" --config "$release/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
app=$(ls "$work"/tracespell_*_"$arch".deb) || fail "no tracespell_*_$arch.deb made"
data=$(ls "$work"/tracespell-data_*_all.deb) || fail "no tracespell-data_*_all.deb made"

# lintian: every tag it has is shown; errors and warnings fail. Overrides
# live in the packages, each with its reason.
lintian -EvIL +pedantic --fail-on error,warning --no-tag-display-limit "$app" "$data" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian found errors or warnings"; }
grep -E '^[EWIPX]: ' "$work/lintian.log" || true

for deb in "$app" "$data"; do
  info=$(dpkg-deb --info "$deb")
  for field in "Section: education" "Maintainer: " "Homepage: " "Version: "; do
    grep -q "^ $field" <<<"$info" || fail "$(basename "$deb")'s control lacks '$field': $info"
  done
done
depends=$(dpkg-deb --field "$app" Depends)
for dep in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libc6 xdg-utils "tracespell-data (= "; do
  grep -qF "$dep" <<<"$depends" || fail "tracespell's Depends lacks $dep: $depends"
done

dpkg-deb -x "$app" "$work/root"
dpkg-deb -x "$data" "$work/root"
root=$work/root/usr
for f in bin/tracespell share/tracespell/assets/sprites.txt share/tracespell/assets/icon.png \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/256x256/apps/$id.png \
         share/man/man6/tracespell.6.gz share/doc/tracespell/copyright share/doc/tracespell/changelog.gz \
         share/doc/tracespell-data/copyright share/doc/tracespell-data/changelog.gz; do
  [[ -f $root/$f ]] || fail "the packages lack /usr/$f"
done
if grep -q '/usr/share/tracespell/assets/.' <<<"$(dpkg-deb --contents "$app")"; then fail "tracespell holds the assets"; fi

"$python" "$src/tests/install/copyright_check.py" "$root/share/doc/tracespell-data/copyright" "$work/root" "$src" ||
  fail "the copyright file does not license the recordings as they are made"

out=$(desktop-file-validate "$root/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ -z $out ]] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --pedantic --no-net "$root/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $out"
if grep -E '^[EWIP]: ' <<<"$out"; then fail "appstreamcli validate --pedantic: $out"; fi

man=$(zcat "$root/share/man/man6/tracespell.6.gz")
grep -q '^\.I /usr/share/tracespell/assets$' <<<"$man" || fail "the man page names another assets folder"
if grep -q '/usr/local' <<<"$man"; then fail "the man page names /usr/local"; fi

# Hardening, as lintian's hardening tags ask (they are only informational).
# Each tool's output is read whole before it is searched: `tool | grep -q`
# under pipefail fails whenever grep stops reading first and the tool dies
# of SIGPIPE.
bin=$root/bin/tracespell
grep -q 'BIND_NOW\|FLAGS.*NOW' <<<"$(readelf -d "$bin")" || fail "the binary is not linked with -z now"
grep -q GNU_RELRO <<<"$(readelf -lW "$bin")" || fail "the binary has no RELRO segment"
grep -q '__[a-z_]*_chk' <<<"$(nm -D "$bin")" || fail "the binary calls no fortified functions"
if grep -q ' \.comment ' <<<"$(readelf -SW "$bin")"; then fail "the binary keeps its .comment section"; fi
grep -q ', stripped' <<<"$(file "$bin")" || fail "the binary is not stripped: $(file "$bin")"

version=$("$bin" --version) || fail "--version failed"
[[ $version == "tracespell $(dpkg-deb --field "$app" Version)" ]] || fail "--version says '$version'"
out=$(printf 'frames 131\n' | env -u TRACESPELL_ASSETS "$bin" --headless) || fail "the packaged binary failed"
grep -q '"room":"rm_menu"' <<<"$out" || fail "the packaged binary did not reach the menu"
echo "deb_test: $(basename "$app") ($(du -k "$app" | cut -f1) KB) and $(basename "$data")" \
     "($(du -k "$data" | cut -f1) KB) pass lintian and the validators, and run"
