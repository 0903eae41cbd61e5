#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# OUTDIR, compiling the few sources they need directly (the main build uses gcc).
# Usage: tests/fuzz/build.sh OUTDIR
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
out=$1
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -I"$src" -DGL_GLEXT_PROTOTYPES)
libs=(-lpng16 -lz -lturbojpeg -lGL)
build() {  # name, sources...
  local name=$1; shift
  clang++ "${flags[@]}" "$@" "$src/tests/fuzz/FuzzSupport.cpp" -o "$out/$name.new" "${libs[@]}"
  mv "$out/$name.new" "$out/$name"
}
loaders=("$src/assets/Textures.cpp" "$src/assets/PNGTexture.cpp")
build fuzz_bmp "$src/tests/fuzz/FuzzBMP.cpp" "${loaders[@]}" &
build fuzz_tga "$src/tests/fuzz/FuzzTGA.cpp" "${loaders[@]}"
wait
build fuzz_png "$src/tests/fuzz/FuzzPNG.cpp" "${loaders[@]}" &
build fuzz_jpg "$src/tests/fuzz/FuzzJPG.cpp" "${loaders[@]}"
wait
build fuzz_path "$src/tests/fuzz/FuzzPath.cpp" "$src/motion/PathPlayer.cpp"
# Seeds: the loader fixtures, the hostile pictures, the small real pictures and the shipped path.
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{bmp,tga,png,jpg,path,fixtures}
/usr/bin/python3 "$src/tests/assets/make_fixtures.py" "$seeds/fixtures" > /dev/null
# The hostile pictures too: headers that claim huge pictures, data cut short, other BMP kinds.
/usr/bin/python3 "$src/tests/assets/make_hostile.py" "$seeds/fixtures" > /dev/null
cp "$seeds"/fixtures/*.bmp "$seeds/bmp/"
cp "$seeds"/fixtures/*.tga "$seeds/tga/"
cp "$seeds"/fixtures/*.png "$seeds"/fixtures/picture.Png "$src/gfx/scen0/Stjarna.png" "$src/gfx/scen3/tandsticka.png" \
   "$src/gfx/scen3/credz-code.png" "$seeds/png/"
cp "$seeds"/fixtures/*.jpg "$seeds/jpg/"
cp "$src/gfx/Smart_bilbana.pth" "$seeds/path/"
rm -rf "$seeds/fixtures"
echo "fuzzers built in $out"
