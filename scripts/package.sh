#!/usr/bin/env bash
# Builds the Debian packages with CPack, runtime dependencies from dpkg-shlibdeps:
#   dist/varnoteskil_<version>_amd64.deb         the program, its menu entry, icons, metadata
#                                                and manual page
#   dist/varnoteskil-render_<version>_amd64.deb  the frame renderer (pictures and video files;
#                                                it alone needs FFmpeg's libraries)
# The build is optimised with Debian's hardening flags (the top CMakeLists.txt) and the programs
# are stripped as dh_strip strips them.
#   scripts/package.sh                       builds (scripts/build.sh run) and packages into dist/
#   scripts/package.sh --from BUILD --out DIR  packages an existing build tree into DIR
# Prints the renderer's package path, then the program's package path on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=""
out="$root/dist"
while [ $# -gt 0 ]; do
  case "$1" in
    --from) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: scripts/package.sh [--from BUILD] [--out DIR]" >&2; exit 2 ;;
  esac
done
if [ -z "$build" ]; then
  scripts/build.sh run
  build="$root/build"
fi
build=$(cd "$build" && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# CPack's staging and output go to a private folder, so two runs never meet.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  exit 1
}
for name in varnoteskil-render varnoteskil; do
  deb=$(find "$work/out" -maxdepth 1 -name "${name}_*_amd64.deb" | head -n1)
  [ -n "$deb" ] || { cat "$work/cpack.log" >&2; echo "package.sh: CPack made no $name package" >&2; exit 1; }
  cp "$deb" "$out/"
  echo "$out/$(basename "$deb")"
done
