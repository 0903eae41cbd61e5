#!/usr/bin/env bash
# varnoteskil-picture: one line per file with size, format and the CRC-32 of the upload buffer
# (checked against zlib's CRC of PIL's decode, rows flipped), or the loader's message; exit
# status 0 only when every file gave a texture; --help gives the usage, and fails where it
# cannot be written.
set -uo pipefail
tool=$1 python=$2 fixtures_script=$3
work=$(mktemp -d -t varnoteskil-picture-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$python" "$fixtures_script" "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

out=$("$tool" "$work/png6.png" "$work/tga24rle.tga" "$work/photo.jpg" "$work/bmp6.bmp"); rc=$?
[ $rc -eq 0 ] || fail "exit status $rc for loadable files"
[ "$(echo "$out" | wc -l)" -eq 4 ] || fail "expected 4 lines: $out"
for spec in "png6.png 32 16 GL_RGBA" "tga24rle.tga 16 8 GL_RGB" "photo.jpg 40 24 GL_RGBA" "bmp6.bmp 6 5 GL_RGB"; do
  set -- $spec
  crc=$("$python" -c "import zlib,sys; print('%08x' % zlib.crc32(open(sys.argv[1],'rb').read()))" "$work/$1.raw")
  echo "$out" | grep -qxF "$work/$1 $2 $3 $4 $crc" || fail "no line '$work/$1 $2 $3 $4 $crc' in: $out"
done

out=$("$tool" "$work/png6.png" "$work/png3.png" "$work/missing.bmp" "$work/tga_cmap.tga"); rc=$?
[ $rc -eq 1 ] || fail "exit status $rc with failing files"
echo "$out" | grep -qxF "$work/png3.png: no texture made (PNG colour type is neither 2 nor 6)" || fail "palette PNG: $out"
echo "$out" | grep -qxF "$work/missing.bmp: BMP Unit: Error opening $work/missing.bmp" || fail "missing BMP: $out"
echo "$out" | grep -qxF "$work/tga_cmap.tga: TGA File Error: Couldn't load \"$work/tga_cmap.tga\". Colormapped TGA files not supported." \
  || fail "colour-mapped TGA: $out"
echo "$out" | grep -q "^$work/png6.png 32 16 GL_RGBA " || fail "a good file among bad ones: $out"
out=$("$tool" --help); rc=$?
[ $rc -eq 0 ] && [[ "$out" == usage:* ]] || fail "--help: status $rc, output: $out"
"$tool" --help >/dev/full 2>"$work/err"; rc=$?
[ $rc -eq 1 ] && grep -q "write error" "$work/err" || fail "--help onto a full disk: status $rc, $(cat "$work/err")"
echo "picture tool: ok"
