#!/usr/bin/env bash
# Builds the page from this tree with scripts/build-web.sh and checks what it wrote: one file,
# an HTML page that carries its WebAssembly inline, at most 8 MB.
# usage: build_check.sh SOURCE_DIR PAGE
set -eu
source_dir=$1 page=$2
"$source_dir/scripts/build-web.sh"
[ -f "$page" ] || { echo "FAIL: $page was not written"; exit 1; }
size=$(stat -c %s "$page")
echo "page: $size bytes"
[ "$size" -le $((8 * 1024 * 1024)) ] || { echo "FAIL: the page is larger than 8 MB"; exit 1; }
head -c 200 "$page" | grep -qi '<!doctype html>' || { echo "FAIL: not an HTML page"; exit 1; }
grep -q 'data:application/octet-stream;base64,' "$page" || { echo "FAIL: the WebAssembly is not inside the page"; exit 1; }
if grep -Eo '(src|href)="[^"#][^"]*"' "$page" | grep -v '="data:' ; then
  echo "FAIL: the page loads files beside it"; exit 1
fi
echo "one self-contained page"
