#!/usr/bin/env bash
# The Debian packages scripts/package.sh built (the package_build fixture), read with Debian's
# own tools:
# - lintian --pedantic -I -E on the .changes (the source package and every binary package, the
#   -dbgsym ones too): not one tag that debian/ does not override with a reason;
# - the control fields: Section games, a Debian revision, each package its own summary, FFmpeg
#   only in the renderer's Depends, the libraries from dpkg-shlibdeps, Recommends only the font
#   the player's dialog letters with;
# - the files: programs in /usr/games, manual pages in section 6, the menu entry, icons and
#   metadata in the player only, a DEP-5 copyright in each, every directory 0755 and every
#   file owned by root, and the renderer drawing a frame from the package's own files.
#   package_lintian.sh PACKAGES_DIR PYTHON
set -u
dir=$1
python=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

changes=$(ls "$dir"/varnoteskil_*_amd64.changes 2>/dev/null | head -n 1)
[ -n "$changes" ] || { echo "FAIL: no .changes in $dir (package_build failed?)"; exit 1; }
version=$(sed -n 's/^Version: //p' "$changes")
player="$dir/varnoteskil_${version}_amd64.deb"
render="$dir/varnoteskil-render_${version}_amd64.deb"
echo "version $version"
[[ "$version" =~ ^[0-9.]+-[0-9]+$ ]] || fail "version $version has no Debian revision"
for f in "$player" "$render" "$dir/varnoteskil-dbgsym_${version}_amd64.deb" \
         "$dir/varnoteskil-render-dbgsym_${version}_amd64.deb" "$dir/varnoteskil_$version.dsc"; do
  [ -f "$f" ] && echo "$(basename "$f"): $(stat -c %s "$f") bytes" || fail "missing $(basename "$f")"
done

echo "--- lintian --pedantic -I -E"
# lintian leaves its cache files (mldbm-elf-*) in TMPDIR: in this test's own folder they go with it.
TMPDIR=$tmp lintian --pedantic -I -E "$changes" >"$tmp/lintian" 2>"$tmp/lintian.err"
status=$?
cat "$tmp/lintian"
[ "$status" = 0 ] || fail "lintian status $status: $(cat "$tmp/lintian.err")"
grep -qE '^[EWIPXO]: ' "$tmp/lintian" && fail "lintian has tags that debian/ does not override"
TMPDIR=$tmp lintian --pedantic -I -E --show-overrides "$changes" 2>/dev/null | grep '^O: ' | sed 's/^/overridden: /'

echo "--- control fields"
field() { dpkg-deb -f "$1" "$2"; }
for deb in "$player" "$render"; do
  [ "$(field "$deb" Section)" = games ] || fail "$(basename "$deb"): Section $(field "$deb" Section)"
done
# sed reads to the end: head would close the pipe under dpkg-deb, which then dies of SIGPIPE
# now and then and leaves its dpkg-deb.XXXXXX folder in TMPDIR.
player_summary=$(field "$player" Description | sed -n 1p)
render_summary=$(field "$render" Description | sed -n 1p)
echo "summaries: '$player_summary' / '$render_summary'"
[ "$player_summary" != "$render_summary" ] || fail "both packages have the summary '$player_summary'"
depends=$(field "$player" Depends)
render_depends=$(field "$render" Depends)
echo "varnoteskil Depends: $depends"
echo "varnoteskil-render Depends: $render_depends"
for lib in libsdl2-2.0-0 libfltk1.3 libmpg123-0 libpng16-16 libturbojpeg0 libc6 libegl1; do
  echo "$depends" | grep -q "$lib" || fail "the player's Depends lacks $lib"
done
echo "$depends" | grep -q "libav" && fail "the player depends on FFmpeg"
echo "$render_depends" | grep -q "libavcodec" || fail "the renderer's Depends lacks libavcodec"
echo "$render_depends" | grep -q "libfltk" && fail "the renderer depends on FLTK, which it never calls"
[ "$(field "$player" Recommends)" = fonts-dejavu-core ] || fail "the player recommends '$(field "$player" Recommends)'"
[ -z "$(field "$render" Recommends)" ] || fail "the renderer recommends '$(field "$render" Recommends)'"

echo "--- files"
listing() { dpkg-deb -c "$1" | awk '{print $1, $2, $6}'; }
listing "$player" >"$tmp/player"
listing "$render" >"$tmp/render"
has() { grep -q " $2\$" "$tmp/$1" || fail "$1 lacks $2"; }
for f in ./usr/games/varnoteskil ./usr/share/applications/se.kelvo.varnoteskil.desktop \
         ./usr/share/icons/hicolor/256x256/apps/se.kelvo.varnoteskil.png \
         ./usr/share/metainfo/se.kelvo.varnoteskil.metainfo.xml ./usr/share/man/man6/varnoteskil.6.gz \
         ./usr/share/doc/varnoteskil/copyright ./usr/share/doc/varnoteskil/changelog.Debian.gz; do
  has player "$f"
done
for f in ./usr/games/varnoteskil-render ./usr/share/man/man6/varnoteskil-render.6.gz \
         ./usr/share/doc/varnoteskil-render/copyright; do
  has render "$f"
done
grep -qE " \./usr/(bin|share/(applications|icons|metainfo))" "$tmp/render" && fail "the renderer carries the player's files"
grep -q " ./usr/bin/" "$tmp/player" && fail "the player installs into /usr/bin"
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {print}' "$tmp/player" "$tmp/render" >"$tmp/dirs"
[ -s "$tmp/dirs" ] && fail "directories not 0755: $(cat "$tmp/dirs")"
awk '$2 != "root/root" {print}' "$tmp/player" "$tmp/render" >"$tmp/owners"
[ -s "$tmp/owners" ] && fail "not owned by root: $(cat "$tmp/owners")"

echo "--- the renderer from the package's own files"
mkdir "$tmp/root" "$tmp/frames"
dpkg-deb -x "$render" "$tmp/root"
"$tmp/root/usr/games/varnoteskil-render" --version | tee "$tmp/version"
[ "$(cat "$tmp/version")" = "varnoteskil-render ${version%-*}" ] || fail "--version says $(cat "$tmp/version")"
MESA_SHADER_CACHE_DISABLE=true "$tmp/root/usr/games/varnoteskil-render" --quiet --size 320x240 --beats 96 \
  --out "$tmp/frames" || fail "the packaged renderer failed"
"$python" -c 'import sys; from PIL import Image; i = Image.open(sys.argv[1]); print(i.format, i.size); assert (i.format, i.size) == ("PNG", (320, 240))' \
  "$tmp/frames/beat-96.png" || fail "no 320x240 PNG frame"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "package checks passed"
