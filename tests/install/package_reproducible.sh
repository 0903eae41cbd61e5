#!/usr/bin/env bash
# The packages are reproducible: the files git tracks (as in the working tree) are copied into
# another folder of another name, and scripts/package.sh builds them there a second time under
# umask 002, another time zone and a clock four days and a few hours later (faketime); every
# .deb (the -dbgsym ones too) and the source package must equal the first build's byte for
# byte. Where something differs, the differing members are named.
#   package_reproducible.sh REPO_DIR PACKAGES_DIR
set -u
repo=$1
first=$2
tmp=$(mktemp -d /var/tmp/vnk-reproduce.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

ls "$first"/*.deb >/dev/null 2>&1 || { echo "FAIL: no packages in $first (package_build failed?)"; exit 1; }
command -v faketime >/dev/null || { echo "FAIL: faketime is missing (scripts/install-deps.sh test installs it)"; exit 1; }

tree="$tmp/another folder/vnk"
mkdir -p "$tree"
(cd "$repo" && git ls-files -z --cached | while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar -cf - --null -T -) | (umask 002 && tar -xf - -C "$tree")
(cd "$tree" && git init -q && git add -A) || { echo "FAIL: cannot copy the tree"; exit 1; }

echo "second build: in '$tree', umask 002, TZ=Pacific/Kiritimati, the clock 4 days 5 hours ahead"
start=$(date +%s)
(umask 002 && cd "$tree" && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 faketime -f '+4d5h' \
  scripts/package.sh --source --out "$tmp/second") >"$tmp/build.log" 2>&1 \
  || { tail -n 40 "$tmp/build.log"; echo "FAIL: the second build failed"; exit 1; }
echo "second build: $(( $(date +%s) - start )) s"

for f in "$first"/*.deb "$first"/*.dsc "$first"/*.orig.tar.xz "$first"/*.debian.tar.xz; do
  name=$(basename "$f")
  other="$tmp/second/$name"
  if [ ! -f "$other" ]; then
    fail "the second build made no $name"
  elif cmp -s "$f" "$other"; then
    echo "identical: $name ($(stat -c %s "$f") bytes, sha256 $(sha256sum "$f" | cut -c1-16))"
  else
    fail "$name differs"
    case "$name" in
      *.deb)
        diff <(dpkg-deb --fsys-tarfile "$f" | tar -tvf -) <(dpkg-deb --fsys-tarfile "$other" | tar -tvf -) | head -n 20
        mkdir -p "$tmp/x1" "$tmp/x2"
        dpkg-deb -x "$f" "$tmp/x1/$name"; dpkg-deb -x "$other" "$tmp/x2/$name"
        diff -rq "$tmp/x1/$name" "$tmp/x2/$name" | head -n 20 ;;
    esac
  fi
done
ls "$tmp/second" | grep -E '\.deb$' | while read -r name; do
  [ -f "$first/$name" ] || echo "FAIL: only the second build made $name"
done | tee "$tmp/extra"
[ -s "$tmp/extra" ] && failures=$((failures + 1))

[ "$failures" = 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "both builds gave the same bytes"
