#!/usr/bin/env bash
# Hostile pictures through varnoteskil-picture, one table: headers that claim gigabytes over a
# few bytes, JPEG data cut short, BMPs with other headers, depths and compression, an empty
# TGA, FIFOs and directories under picture names. Each must give exactly its line: the
# loader's message, or size, format and the CRC-32 of PIL's decode. Every file is checked on
# its own under a 10 s timeout, so a loader that waits on a FIFO or allocates for minutes fails
# the case instead of stalling the suite. Time and memory are measured by hand, not asserted.
# Usage: hostile_pictures.sh TOOL PYTHON MAKE_HOSTILE
set -uo pipefail
tool=$1 python=$2 maker=$3
work=$(mktemp -d -t varnoteskil-hostile-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$python" "$maker" "$work" || exit 1
for kind in png jpg bmp tga; do
  mkfifo "$work/fifo.$kind"
  mkdir "$work/dir.$kind"
done
crc=$("$python" -c "import zlib,sys; print('%08x' % zlib.crc32(open(sys.argv[1],'rb').read()))" "$work/rgb.raw")

failures=0
# FILE | the line expected, with {} standing for the file's path
while IFS='|' read -r file want; do
  [ -z "$file" ] && continue
  path="$work/$file"
  want=${want//\{\}/$path}
  got=$(timeout 10 "$tool" "$path" 2>&1)
  status=$?
  case "$want" in *" GL_RGB"*) want_status=0 ;; *) want_status=1 ;; esac
  if [ "$got" != "$want" ] || [ "$status" != "$want_status" ]; then
    echo "FAIL $file: status $status, said: $got"
    echo "     wanted status $want_status: $want"
    failures=$((failures + 1))
  fi
done <<CASES
giant.png|{}: BMP Unit: Couldn't load PNG - "{}"
thin.png|{}: BMP Unit: Couldn't load PNG - "{}"
giant.jpg|{}: BMP Unit: Couldn't load JPG - "{}"
big.jpg|{}: BMP Unit: Couldn't load JPG - "{}"
thin.jpg|{}: BMP Unit: Couldn't load JPG - "{}"
half.jpg|{}: BMP Unit: Couldn't load JPG - "{}"
v5.bmp|{} 6 5 GL_RGB $crc
v3.bmp|{} 6 5 GL_RGB $crc
bgra32.bmp|{}: BMP Unit: Couldn't load "{}". Only uncompressed 24 bit BMP files supported.
bitfields32.bmp|{}: BMP Unit: Couldn't load "{}". Only uncompressed 24 bit BMP files supported.
rgb16.bmp|{}: BMP Unit: Couldn't load "{}". Only uncompressed 24 bit BMP files supported.
rle8.bmp|{}: BMP Unit: Couldn't load "{}". Only uncompressed 24 bit BMP files supported.
empty.tga|{}: TGA File Error: Couldn't read file "{}".
fifo.png|{}: BMP Unit: Couldn't load PNG - "{}"
fifo.jpg|{}: BMP Unit: Couldn't load JPG - "{}"
fifo.bmp|{}: BMP Unit: Error reading bitmap data
fifo.tga|{}: TGA File Error: Couldn't read file "{}".
dir.png|{}: BMP Unit: Couldn't load PNG - "{}"
dir.jpg|{}: BMP Unit: Couldn't load JPG - "{}"
dir.bmp|{}: BMP Unit: Error reading bitmap data
dir.tga|{}: TGA File Error: Couldn't read file "{}".
CASES

if [ "$failures" -ne 0 ]; then
  echo "$failures hostile picture case(s) failed"
  exit 1
fi
echo "hostile pictures: every case gave its line"
