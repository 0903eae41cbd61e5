#!/usr/bin/env bash
# Paints every picture into a private folder and compares it byte for byte with gfx/.
# usage: regenerate_pictures.sh ARTGEN REPO_DIR
set -euo pipefail
artgen=$1
repo=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$artgen" --pictures --sheet "$tmp/sheet.png" "$tmp/gfx"
status=0
count=0
while IFS= read -r -d '' f; do
  rel=${f#"$tmp/gfx/"}
  count=$((count + 1))
  if ! cmp -s "$f" "$repo/gfx/$rel"; then
    echo "FAIL: gfx/$rel differs from a fresh generation"
    status=1
  fi
done < <(find "$tmp/gfx" -type f -print0)
if ! cmp -s "$tmp/sheet.png" "$repo/docs/contact-sheet.png"; then
  echo "FAIL: docs/contact-sheet.png differs from a fresh generation"
  status=1
fi
# 75 catalogue files (one remark serves two slots), the dialog picture, the icon, the path.
if [ "$count" -ne 78 ]; then
  echo "FAIL: the generator wrote $count files, expected 78"
  status=1
fi
echo "compared $count files"
exit $status
