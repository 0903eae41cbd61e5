#!/usr/bin/python3
"""Writes hostile pictures into OUTDIR: headers that claim far more pixels than their data could
fill, data cut short, BMP variants the loader must decode right or refuse, an empty TGA. For
the BMPs that must decode, rgb.raw holds the upload buffer the loader must make (PIL's decode,
rows bottom-up). The FIFOs and directories of the test are made by the shell script."""
import os
import struct
import subprocess
import sys
import zlib

import numpy as np
from PIL import Image

out = sys.argv[1]
rng = np.random.default_rng(10)


def path(name):
    return os.path.join(out, name)


def write(name, data):
    with open(path(name), "wb") as f:
        f.write(data)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


# A PNG whose header claims 60000 x 60000 RGBA (14.4 GB decoded) over a few bytes of data.
ihdr = struct.pack(">IIBBBBB", 60000, 60000, 8, 6, 0, 0, 0)
write("giant.png", b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) +
      png_chunk(b"IDAT", zlib.compress(b"\0" * 4000, 9) + bytes(40)) + png_chunk(b"IEND", b""))
# Within the size limit (16384 x 256, 4 Mi pixels) but with data that cannot fill it.
ihdr = struct.pack(">IIBBBBB", 16384, 256, 8, 6, 0, 0, 0)
write("thin.png", b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", ihdr) +
      png_chunk(b"IDAT", zlib.compress(b"\0" * 4000, 9)) + png_chunk(b"IEND", b""))

# JPEG: a real 3 kB picture whose frame header is rewritten to claim other sizes.
Image.fromarray(rng.integers(0, 256, size=(48, 48, 3), dtype=np.uint8), "RGB").save(path("real.jpg"), quality=75)
real = open(path("real.jpg"), "rb").read()
sof = real.index(b"\xff\xc0")


def claim(name, width, height):
    b = bytearray(real)
    b[sof + 5:sof + 9] = struct.pack(">HH", height, width)
    write(name, bytes(b))


claim("giant.jpg", 65500, 65500)
claim("big.jpg", 20000, 20000)
claim("thin.jpg", 16384, 256)
write("half.jpg", real[:len(real) // 2])

# BMP as ImageMagick writes it from a PNG: a 124-byte V5 header before the pixels.
rgb = rng.integers(0, 256, size=(5, 6, 3), dtype=np.uint8)
Image.fromarray(rgb, "RGB").save(path("v5.png"))
subprocess.run(["convert", path("v5.png"), "BMP3:" + path("v3.bmp")], check=True)
subprocess.run(["convert", path("v5.png"), path("v5.bmp")], check=True)
v5 = open(path("v5.bmp"), "rb").read()
assert struct.unpack("<I", v5[14:18])[0] == 124, "ImageMagick wrote no V5 header"
np.ascontiguousarray(rgb[::-1]).tofile(path("rgb.raw"))
# 32-bit BGRA: PIL writes a plain 40-byte header; ImageMagick a V5 with bit fields.
Image.fromarray(rng.integers(0, 256, size=(5, 6, 4), dtype=np.uint8), "RGBA").save(path("bgra32.bmp"))
Image.fromarray(rng.integers(0, 256, size=(5, 6, 4), dtype=np.uint8), "RGBA").save(path("rgba.png"))
subprocess.run(["convert", path("rgba.png"), path("bitfields32.bmp")], check=True)
# 16 bits a pixel, uncompressed, with a size field generous enough for 24-bit pixels.
pixels = rng.integers(0, 256, size=6 * 5 * 3, dtype=np.uint8).tobytes()
info = struct.pack("<IiiHHIIiiII", 40, 6, 5, 1, 16, 0, len(pixels), 2835, 2835, 0, 0)
write("rgb16.bmp", b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) + info + pixels)
# Run-length compressed 8-bit.
Image.fromarray(rng.integers(0, 16, size=(5, 6), dtype=np.uint8), "L").convert("P").save(path("pal8.bmp"))
subprocess.run(["convert", path("pal8.bmp"), "-compress", "RLE", "BMP3:" + path("rle8.bmp")], check=True)

# A TGA of 0 x 0 pixels.
write("empty.tga", struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 24, 0))
