#!/usr/bin/python3
"""Writes the loader fixtures into OUTDIR, made by PIL (and ImageMagick for the interlaced PNG),
plus for each picture NAME.raw: what the loader must upload, i.e. PIL's own decode with the
rows flipped to bottom-up order (and alpha 255 added for the JPEG)."""
import os
import struct
import subprocess
import sys

import numpy as np
from PIL import Image

out = sys.argv[1]
rng = np.random.default_rng(7)


def path(name):
    return os.path.join(out, name)


def noise(w, h, channels):
    return rng.integers(0, 256, size=(h, w, channels), dtype=np.uint8)


def expect(name, pixels):
    """pixels: rows top first, as PIL decodes them."""
    np.ascontiguousarray(pixels[::-1]).tofile(path(name + ".raw"))


def expect_decoded(name, mode):
    im = Image.open(path(name)).convert(mode)
    expect(name, np.asarray(im))


def patch(source, target, offset, data):
    b = bytearray(open(path(source), "rb").read())
    b[offset:offset + len(data)] = data
    open(path(target), "wb").write(bytes(b))


def cut(source, target, length):
    open(path(target), "wb").write(open(path(source), "rb").read()[:length])


# BMP: 24-bit, PIL writes padded rows; the size field is zeroed so the loader sizes the data.
for name, (w, h) in {"bmp256.bmp": (256, 4), "bmp6.bmp": (6, 5)}.items():
    Image.fromarray(noise(w, h, 3), "RGB").save(path(name))
    patch(name, name, 34, struct.pack("<I", 0))
    expect_decoded(name, "RGB")
# An unpadded 4-wide picture with a colour table of two entries before the pixels.
Image.fromarray(noise(4, 3, 3), "RGB").save(path("bmp_table.bmp"))
b = bytearray(open(path("bmp_table.bmp"), "rb").read())
b[46:50] = struct.pack("<I", 2)
b = b[:54] + bytes(8) + b[54:]
b[2:6] = struct.pack("<I", len(b))
b[10:14] = struct.pack("<I", 62)  # the pixels now start after the table
open(path("bmp_table.bmp"), "wb").write(bytes(b))
expect("bmp_table.bmp", np.asarray(Image.frombytes("RGB", (4, 3), bytes(b[62:98]), "raw", "BGR", 0, -1)))
# Broken BMPs.
cut("bmp256.bmp", "bmp_header_cut.bmp", 30)
patch("bmp6.bmp", "bmp_palette.bmp", 46, struct.pack("<I", 1000000))
cut("bmp256.bmp", "bmp_pixels_cut.bmp", 54 + 256 * 3 * 4 - 1)
patch("bmp6.bmp", "bmp_topdown.bmp", 22, struct.pack("<i", -5))
patch("bmp6.bmp", "bmp_zero_width.bmp", 18, struct.pack("<i", 0))
patch("bmp6.bmp", "bmp_huge.bmp", 18, struct.pack("<ii", 60000, 60000))

# TGA: 24 and 32 bits, raw and run-length.
tga24 = noise(16, 8, 3)
tga32 = noise(16, 8, 4)
# Runs for the encoder to find: equal pixels along part of each row.
tga24[:, 4:12] = tga24[:, 4:5]
tga32[:, 2:14] = tga32[:, 2:3]
Image.fromarray(tga24, "RGB").save(path("tga24.tga"))
Image.fromarray(tga32, "RGBA").save(path("tga32.tga"))
Image.fromarray(tga24, "RGB").save(path("tga24rle.tga"), compression="tga_rle")
Image.fromarray(tga32, "RGBA").save(path("tga32rle.tga"), compression="tga_rle")
for name in ("tga24.tga", "tga24rle.tga"):
    expect_decoded(name, "RGB")
for name in ("tga32.tga", "tga32rle.tga"):
    expect_decoded(name, "RGBA")
# One run packet of 128 pixels.
Image.new("RGB", (128, 1), (200, 100, 50)).save(path("tga_run128.tga"), compression="tga_rle")
expect_decoded("tga_run128.tga", "RGB")
# A picture one pixel wide: every row is a raw packet of one pixel (header byte 0).
Image.fromarray(np.array([[[1, 2, 3]], [[4, 5, 6]]], dtype=np.uint8), "RGB").save(path("tga_raw1.tga"), compression="tga_rle")
expect_decoded("tga_raw1.tga", "RGB")
# Top-left origin: the same pixels, rows stored top first.
Image.fromarray(tga24, "RGB").save(path("tga_topleft.tga"), orientation=1)
expect_decoded("tga_topleft.tga", "RGB")
# With an image ID field.
Image.fromarray(tga24, "RGB").save(path("tga_id.tga"), id_section=b"hello")
expect_decoded("tga_id.tga", "RGB")
# Refused kinds.
Image.fromarray(noise(4, 4, 1)[:, :, 0], "L").convert("P").save(path("tga_mapped.tga"))
Image.fromarray(noise(4, 4, 1)[:, :, 0], "L").save(path("tga_grey.tga"))
patch("tga24.tga", "tga_cmap.tga", 1, b"\x01")
patch("tga24.tga", "tga_depth16.tga", 16, b"\x10")
patch("tga24.tga", "tga_cmap_depth16.tga", 1, b"\x01")
patch("tga_cmap_depth16.tga", "tga_cmap_depth16.tga", 16, b"\x10")
patch("tga_grey.tga", "tga_grey_cmap_depth16.tga", 1, b"\x01")
patch("tga_grey_cmap_depth16.tga", "tga_grey_cmap_depth16.tga", 16, b"\x10")
cut("tga24.tga", "tga_header_cut.tga", 10)
cut("tga24.tga", "tga_pixels_cut.tga", 18 + 16 * 8 * 3 - 1)
# Run-length streams that overrun: a run of 128 into a 2-pixel picture, and packets cut short.
Image.new("RGB", (2, 1), (1, 2, 3)).save(path("tga_run_past.tga"), compression="tga_rle")
patch("tga_run_past.tga", "tga_run_past.tga", 18, b"\xff")
patch("tga24rle.tga", "tga_rle_huge.tga", 12, struct.pack("<HH", 65535, 65535))
rle = open(path("tga24rle.tga"), "rb").read()
cut("tga24rle.tga", "tga_rle_cut.tga", 18 + (len(rle) - 18 - 26) // 2)

# PNG of every colour type, 8 bits a channel.
rgba = noise(32, 16, 4)
rgba[:4, :4, 3] = 0  # a transparent top-left corner
Image.fromarray(rgba, "RGBA").save(path("png6.png"))
Image.fromarray(noise(32, 16, 3), "RGB").save(path("png2.png"))
Image.fromarray(noise(32, 16, 1)[:, :, 0], "L").save(path("png0.png"))
Image.fromarray(noise(32, 16, 3), "RGB").quantize(16).save(path("png3.png"))
Image.fromarray(noise(32, 16, 2), "LA").save(path("png4.png"))
expect_decoded("png6.png", "RGBA")
expect_decoded("png2.png", "RGB")
# Width 6: rows of 18 bytes.
Image.fromarray(noise(6, 5, 3), "RGB").save(path("png2_w6.png"))
expect_decoded("png2_w6.png", "RGB")
# Interlaced and 16-bit, written by ImageMagick.
subprocess.run(["convert", path("png6.png"), "-interlace", "PNG", path("png6_interlaced.png")], check=True)
expect("png6_interlaced.png", np.asarray(Image.open(path("png6.png")).convert("RGBA")))
subprocess.run(["convert", path("png2.png"), "-depth", "16", "PNG48:" + path("png2_16bit.png")], check=True)
expect("png2_16bit.png", np.asarray(Image.open(path("png2.png")).convert("RGB")))
png = open(path("png6.png"), "rb").read()
cut("png6.png", "png_cut.png", len(png) // 2)
b = bytearray(png)
b[29] ^= 0xFF  # inside the header chunk: its CRC no longer matches
open(path("png_crc.png"), "wb").write(bytes(b))
open(path("png_text.png"), "wb").write(b"not a picture at all")
# The same picture under names the extension test must tell apart.
open(path("picture.Png"), "wb").write(open(path("png6.png"), "rb").read())
open(path("picture.gif"), "wb").write(open(path("png6.png"), "rb").read())

# JPEG.
jpg = np.zeros((24, 40, 3), dtype=np.uint8)
jpg[:, :, 0] = np.linspace(0, 255, 40, dtype=np.uint8)[None, :]
jpg[:, :, 1] = np.linspace(255, 0, 24, dtype=np.uint8)[:, None]
jpg[8:16, 8:32, 2] = 220
Image.fromarray(jpg, "RGB").save(path("photo.jpg"), quality=90)
im = np.asarray(Image.open(path("photo.jpg")).convert("RGB"))
expect("photo.jpg", np.concatenate([im, np.full(im.shape[:2] + (1,), 255, np.uint8)], axis=2))
Image.fromarray(jpg[:, :, 0], "L").save(path("grey.jpg"), quality=90)
im = np.asarray(Image.open(path("grey.jpg")).convert("RGB"))
expect("grey.jpg", np.concatenate([im, np.full(im.shape[:2] + (1,), 255, np.uint8)], axis=2))
data = open(path("photo.jpg"), "rb").read()
cut("photo.jpg", "jpg_header_cut.jpg", 20)
cut("photo.jpg", "jpg_scan_cut.jpg", len(data) - 200)
open(path("jpg_text.jpg"), "wb").write(b"no JPEG here")
