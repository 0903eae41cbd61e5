#!/usr/bin/env bash
# Builds the Debian packages from the source package in debian/ with dpkg-buildpackage,
# unsigned, in a private copy of the tree, and copies the results into dist/:
#   varnoteskil_<version>_amd64.deb         the program, its menu entry, icons, metadata, manual page
#   varnoteskil-render_<version>_amd64.deb  the frame renderer (it alone needs FFmpeg's libraries)
#   their -dbgsym packages, the .buildinfo and the .changes
# With --source also the source package (.dsc, .orig.tar.xz, .debian.tar.xz); --source-only makes
# only the source package (no build, no Build-Depends needed but debhelper). The copy holds the
# files git tracks, as they are in the working tree; the upstream tarball is made from it without
# debian/ (names sorted, owner root, modes and times fixed), so it is the same for the same files.
# Build-Depends that are missing are installed with apt-get first. Packages are reproducible:
# dpkg-buildpackage takes SOURCE_DATE_EPOCH from debian/changelog and debhelper sets the modes.
#   scripts/package.sh [--out DIR] [--source | --source-only]
# Prints the path of every package it wrote, one a line.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/dist"
source=""
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=$2; shift 2 ;;
    --source) source=1; shift ;;
    --source-only) source=only; shift ;;
    *) echo "usage: scripts/package.sh [--out DIR] [--source | --source-only]" >&2; exit 2 ;;
  esac
done

if [ "$source" != only ] && ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  command -v dpkg-checkbuilddeps >/dev/null ||
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends dpkg-dev
  if [ "$source" != only ] && ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=600 build-dep -y --no-install-recommends ./
  fi
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
epoch=$(dpkg-parsechangelog -S Timestamp)
tree="$work/$name-$upstream"
mkdir "$tree"
git ls-files -z --cached | while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar -cf - --null -T - | tar -xf - -C "$tree"
# Modes as under umask 022 and every time stamp the changelog's: dpkg-source keeps the modes
# it finds and only clamps later times, so the source package would otherwise depend on them.
chmod -R go=rX,u+rw,a-s "$tree"
find "$tree" -exec touch -h -d "@$epoch" {} +
tar -C "$work" --sort=name --owner=0 --group=0 --numeric-owner --mode=go=rX,u+rw,a-s \
    --mtime="@$epoch" --exclude="$name-$upstream/debian" -cf - "$name-$upstream" |
  xz -6 -T1 >"$work/${name}_$upstream.orig.tar.xz"

kind=-b
[ "$source" = 1 ] && kind=""
[ "$source" = only ] && kind="-S -d"
(cd "$tree" && dpkg-buildpackage -us -uc $kind -j"$(nproc)" >"$work/build.log" 2>&1) || {
  tail -n 60 "$work/build.log" >&2
  echo "package.sh: dpkg-buildpackage failed (the last lines of its log above)" >&2
  exit 1
}
# The package build's own check says what it drew and whether the artwork made during the
# build equals the committed files.
grep -E '^(beat [0-9]+:|artwork:|  Only in|Files .* differ)' "$work/build.log" >&2 || true
cp "$work"/*.buildinfo "$work"/*.changes "$out/"
[ "$source" = only ] || cp "$work"/*.deb "$out/"
if [ -n "$source" ]; then
  cp "$work"/*.dsc "$work"/*.orig.tar.xz "$work"/*.debian.tar.xz "$out/"
fi
for f in "$work"/*.deb "$work"/*.dsc; do [ -e "$f" ] && echo "$out/$(basename "$f")"; done
exit 0
