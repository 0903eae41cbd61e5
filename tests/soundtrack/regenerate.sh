#!/usr/bin/env bash
# Regenerates the soundtrack into a private folder and compares it byte for byte with the
# committed file.  Usage: regenerate.sh ARTGEN COMMITTED_MP3
set -euo pipefail
artgen=$1
committed=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$artgen" --music "$tmp" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; exit 1; }
if ! cmp "$tmp/Musik.mp3" "$committed"; then
  echo "regenerated soundtrack differs from $committed ($(stat -c %s "$tmp/Musik.mp3") against $(stat -c %s "$committed") bytes)" >&2
  exit 1
fi
echo "soundtrack regenerates byte for byte ($(stat -c %s "$committed") bytes)"
