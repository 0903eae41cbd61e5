#!/usr/bin/env bash
# The Debian packages from the build tree (the program, and the frame renderer apart from it):
# names and version, dependencies found by dpkg-shlibdeps (FFmpeg only for the renderer), the
# files they carry, filled-in copyright files, and lintian -I with no errors and no hardening
# tag.
#   package_lintian.sh REPO_DIR BUILD_DIR VERSION
set -u
repo=$1
build=$2
version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$repo/scripts/package.sh" --from "$build" --out "$tmp" >"$tmp/package.log" 2>&1 || { cat "$tmp/package.log"; exit 1; }
deb=$(tail -n 1 "$tmp/package.log")
render=$(tail -n 2 "$tmp/package.log" | head -n 1)
[ "$(basename "$deb")" = "varnoteskil_${version}_amd64.deb" ] || fail "package is named $(basename "$deb")"
[ "$(basename "$render")" = "varnoteskil-render_${version}_amd64.deb" ] || fail "the renderer's package is named $(basename "$render")"
echo "packages: $(basename "$deb"), $(stat -c %s "$deb") bytes; $(basename "$render"), $(stat -c %s "$render") bytes"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libfltk1.3 libmpg123-0 libpng16-16 libturbojpeg0 libc6; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib"
done
# The presentation alone pulls in no FFmpeg; the renderer does.
echo "$depends" | grep -q "libav" && fail "the program's package depends on FFmpeg: $depends"
render_depends=$(dpkg-deb -f "$render" Depends)
echo "$render_depends" | grep -q "libavcodec" || fail "the renderer's Depends lacks libavcodec: $render_depends"
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
for f in ./usr/bin/varnoteskil ./usr/share/applications/se.kelvo.varnoteskil.desktop \
         ./usr/share/icons/hicolor/256x256/apps/se.kelvo.varnoteskil.png \
         ./usr/share/metainfo/se.kelvo.varnoteskil.metainfo.xml ./usr/share/man/man6/varnoteskil.6.gz; do
  grep -qx "$f" "$tmp/files" || fail "the package lacks $f"
done
dpkg-deb -c "$render" | awk '{print $6}' >"$tmp/render-files"
for f in ./usr/bin/varnoteskil-render ./usr/share/man/man1/varnoteskil-render.1.gz; do
  grep -qx "$f" "$tmp/render-files" || fail "the renderer's package lacks $f"
done
for pair in "$deb varnoteskil" "$render varnoteskil-render"; do
  set -- $pair
  dpkg-deb --fsys-tarfile "$1" | tar -xOf - "./usr/share/doc/$2/copyright" >"$tmp/copyright" || fail "$2: no copyright file"
  grep -qE "@[A-Z_]+@" "$tmp/copyright" && fail "$2: copyright not filled in: $(grep -E "@[A-Z_]+@" "$tmp/copyright")"
done

echo "--- lintian"
lintian --info "$deb" "$render" >"$tmp/lintian" 2>"$tmp/lintian.err"
lintian_status=$?
cat "$tmp/lintian"
echo "lintian: $(grep -c '^E:' "$tmp/lintian") errors, $(grep -c '^W:' "$tmp/lintian") warnings, $(grep -c '^I:' "$tmp/lintian") infos"
grep -q '^E:' "$tmp/lintian" && fail "lintian reports errors"
# Built with Debian's hardening flags: no hardening tag at any level.
grep -q 'hardening-' "$tmp/lintian" && fail "lintian reports hardening tags: $(grep 'hardening-' "$tmp/lintian" | tr '\n' ' ')"
[ "$lintian_status" = 0 ] || fail "lintian status $lintian_status: $(grep -v 'root privileges' "$tmp/lintian.err")"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "package checks passed"
