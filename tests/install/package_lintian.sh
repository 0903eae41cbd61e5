#!/usr/bin/env bash
# The Debian package from the build tree: its name and version, dependencies found by
# dpkg-shlibdeps, the files it carries, and lintian with no errors.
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
[ "$(basename "$deb")" = "varnoteskil_${version}_amd64.deb" ] || fail "package is named $(basename "$deb")"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libfltk1.3 libmpg123-0 libpng16-16 libturbojpeg0 libc6; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
for f in ./usr/bin/varnoteskil ./usr/share/applications/se.kelvo.Varnoteskil.desktop \
         ./usr/share/icons/hicolor/256x256/apps/se.kelvo.Varnoteskil.png \
         ./usr/share/metainfo/se.kelvo.Varnoteskil.metainfo.xml ./usr/share/man/man6/varnoteskil.6.gz; do
  grep -qx "$f" "$tmp/files" || fail "the package lacks $f"
done

echo "--- lintian"
lintian --info "$deb" >"$tmp/lintian" 2>"$tmp/lintian.err"
lintian_status=$?
cat "$tmp/lintian"
echo "lintian: $(grep -c '^E:' "$tmp/lintian") errors, $(grep -c '^W:' "$tmp/lintian") warnings, $(grep -c '^I:' "$tmp/lintian") infos"
grep -q '^E:' "$tmp/lintian" && fail "lintian reports errors"
[ "$lintian_status" = 0 ] || fail "lintian status $lintian_status: $(grep -v 'root privileges' "$tmp/lintian.err")"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "package checks passed"
