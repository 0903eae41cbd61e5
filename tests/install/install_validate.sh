#!/usr/bin/env bash
# `cmake --install` into a private prefix, every installed file checked by tools we did not
# write: desktop-file-validate, appstreamcli validate --pedantic --no-net, man -l (which must name every
# option the program's --help names; the same for the frame renderer's page), PIL for the icon
# sizes; both installed programs' --version must match the metadata's release; the programs go
# to games/ as Debian's games do.
#   install_validate.sh BUILD_DIR PYTHON
set -u
build=$1
python=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
id=se.kelvo.varnoteskil
p=$tmp/prefix

cmake --install "$build" --prefix "$p" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; exit 1; }
for f in games/varnoteskil games/varnoteskil-render share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/varnoteskil.6.gz share/man/man6/varnoteskil-render.6.gz share/doc/varnoteskil/copyright; do
  [ -f "$p/$f" ] || fail "not installed: $f"
done

echo "--- desktop-file-validate"
desktop-file-validate "$p/share/applications/$id.desktop" >"$tmp/dfv" 2>&1 || fail "desktop-file-validate failed"
cat "$tmp/dfv"; [ -s "$tmp/dfv" ] && fail "desktop-file-validate had remarks"
grep -qx "Icon=$id" "$p/share/applications/$id.desktop" || fail "the menu entry names another icon"

echo "--- appstreamcli validate --pedantic --no-net"
appstreamcli validate --pedantic --no-net "$p/share/metainfo/$id.metainfo.xml" 2>&1 | tee "$tmp/as"
[ "${PIPESTATUS[0]}" = 0 ] || fail "appstreamcli validate failed"
grep -qE "^[EWIP]:" "$tmp/as" && fail "appstreamcli had remarks"

echo "--- icons"
"$python" - "$p/share/icons/hicolor" "$id" <<'PY' || fail "icons"
import sys
from PIL import Image
root, name = sys.argv[1], sys.argv[2]
for size in (16, 32, 48, 256):
    image = Image.open(f"{root}/{size}x{size}/apps/{name}.png")
    assert image.size == (size, size), (size, image.size)
    assert image.mode == "RGBA", image.mode
    # Drawn, not empty: most of the square is covered.
    alpha = image.getchannel("A")
    covered = sum(1 for a in alpha.getdata() if a > 128) / (size * size)
    assert covered > 0.5, (size, covered)
    print(f"{size}x{size}: RGBA, {covered:.0%} covered")
PY

echo "--- man -l"
# The manual page PAGE of PROGRAM, read by man into TEXT: it must render without complaint and
# name every option PROGRAM --help lists. WHAT names the page in messages.
check_manual_page() {
  local page=$1 program=$2 text=$3 what=$4 options option
  MANWIDTH=100 man -l "$page" >"$text" 2>"$tmp/man.err" || fail "man -l failed on $what"
  [ -s "$tmp/man.err" ] && { cat "$tmp/man.err"; fail "man -l complained about $what"; }
  head -n 1 "$text"
  options=$("$program" --help | grep -oE '^  --[a-z-]+' | tr -d ' ')
  [ -n "$options" ] || fail "$program --help names no option"
  for option in $options; do
    grep -q -- "$option" "$text" || fail "$what does not name $option"
  done
  echo "$what names: $(echo $options)"
}
check_manual_page "$p/share/man/man6/varnoteskil.6.gz" "$p/games/varnoteskil" "$tmp/man.txt" "the manual page"
check_manual_page "$p/share/man/man6/varnoteskil-render.6.gz" "$p/games/varnoteskil-render" "$tmp/man-render.txt" \
  "the renderer's manual page"

echo "--- version"
version=$("$p/games/varnoteskil" --version | awk '{print $2}')
grep -q "<release version=\"$version\"" "$p/share/metainfo/$id.metainfo.xml" || fail "metadata release is not $version"
grep -q "varnoteskil $version" "$tmp/man.txt" || fail "manual page footer is not $version"
[ "$("$p/games/varnoteskil-render" --version)" = "varnoteskil-render $version" ] || fail "the renderer's --version is not $version"
echo "--version: $version"

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "install checks passed"
