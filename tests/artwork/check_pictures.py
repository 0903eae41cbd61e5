#!/usr/bin/python3
"""Checks the committed pictures under gfx/: every catalogue file's format, size, colour type,
bit depth, interlacing, name and folder; the road path byte for byte; the font's glyph cells; the
icon, the dialog picture; that no picture is empty or a flat placeholder; that the barrel's
fire sits on its mouth; and that the day and night skies share their outlines. (Whether the
car drives on the hills strip's road is checked on rendered frames: car_on_road.sh.)

usage: check_pictures.py REPO_DIR
"""
import os
import re
import struct
import sys
import zlib
from io import BytesIO

import numpy as np
from PIL import Image

REPO = sys.argv[1]
GFX = REPO + "/gfx"
failures = []


def fail(msg):
    failures.append(msg)


# (resource, loose file under gfx/, width, height, "6" / "2" PNG colour type or "J" for JPEG),
# one per picture block in loading order, read from the one asset list.
KIND = {"PNG_RGBA": "6", "PNG_RGB": "2", "JPEG": "J"}
CATALOGUE = [
    (name, path, int(w), int(h), KIND[stored])
    for name, path, stored, w, h in re.findall(
        r'^ASSET_PICTURE\(\s*(\w+),\s*"([^"]+)",\s*(\w+),\s*(\d+),\s*(\d+),',
        open(GFX + "/AssetList.h").read(), re.M)
]

# The font's glyph cells: character, W, U, V (texels; the cell covers rows V-100..V).
GLYPHS = [
    ("A", 58, 4, 102), ("B", 49, 70, 102), ("C", 53, 123, 102), ("D", 56, 181, 102),
    ("E", 48, 244, 102), ("F", 50, 303, 102), ("G", 60, 354, 102), ("H", 60, 419, 102),
    ("I", 48, 0, 220), ("J", 57, 50, 220), ("K", 49, 115, 220), ("L", 48, 165, 220),
    ("M", 74, 216, 220), ("N", 67, 295, 220), ("O", 67, 366, 220), ("P", 44, 437, 220),
    ("R", 53, 2, 338), ("S", 56, 59, 338), ("T", 63, 120, 338), ("U", 58, 183, 338),
    ("V", 56, 249, 338), ("W", 90, 306, 338), ("X", 63, 397, 338), ("Y", 57, 461, 338),
    ("Z", 62, 1, 453), ("Å", 58, 67, 453), ("Ä", 58, 132, 453), ("Ö", 67, 198, 453),
    ("?", 44, 267, 453), ("!", 12, 317, 453), ("@", 77, 337, 453), ("&", 59, 419, 453),
    (".", 16, 2, 590), (",", 18, 27, 590), (";", 18, 74, 590), (":", 16, 81, 590),
    ("_", 66, 94, 590), ("-", 32, 159, 590), ("+", 43, 194, 590), ("=", 38, 239, 590),
    ("*", 44, 283, 590), ("(", 30, 333, 590), (")", 30, 366, 590), ("[", 26, 402, 590),
    ("]", 26, 436, 590), (" ", 66, 957, 1024),
]

ROAD_POINTS = [(76, 172), (149, 187), (213, 275), (266, 375), (306, 439), (364, 459),
               (512, 514), (569, 524), (649, 503), (762, 471), (932, 462), (1084, 484),
               (1177, 504), (1279, 551), (1349, 597)]


def png_header(data):
    """(width, height, bit depth, colour type, interlace) from a PNG's IHDR, or None."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    w, h, depth, ctype, _comp, _filt, interlace = struct.unpack(">IIBBBBB", data[16:29])
    return w, h, depth, ctype, interlace


def png_chunks(data):
    pos, names = 8, []
    while pos + 8 <= len(data):
        length, name = struct.unpack(">I4s", data[pos:pos + 8])
        names.append(name.decode("latin-1"))
        pos += 12 + length
    return names


def jpeg_frame(data):
    """(marker, width, height, components) of a JPEG's first frame header, or None."""
    if data[:2] != b"\xff\xd8":
        return None
    pos = 2
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            return None
        marker = data[pos + 1]
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            h, w = struct.unpack(">HH", data[pos + 5:pos + 9])
            return marker, w, h, data[pos + 9]
        pos += 2 + length
    return None


def check_catalogue():
    if len(CATALOGUE) != 75 or len({name for name, *_ in CATALOGUE}) != 75:
        fail(f"AssetList.h: {len(CATALOGUE)} picture rows, expected 75 distinct pictures")
    # Every picture file under gfx/ is a listed block, and every listed file is there.
    listed = {path for _name, path, *_ in CATALOGUE}
    on_disk = {f"{d}/{f}" for d in ("scen0", "scen1", "scen2", "scen3")
               for f in os.listdir(f"{GFX}/{d}")}
    for path in sorted(on_disk - listed):
        fail(f"{path}: a picture under gfx/ that the asset list does not link")
    for path in sorted(listed - on_disk):
        fail(f"{path}: listed but missing")
    for name, path, w, h, kind in CATALOGUE:
        data = open(f"{GFX}/{path}", "rb").read()
        if kind == "J":
            frame = jpeg_frame(data)
            if frame != (0xC0, w, h, 3):
                fail(f"{path}: JPEG frame {frame}, expected baseline {w}x{h} with 3 components")
            continue
        head = png_header(data)
        if head != (w, h, 8, int(kind), 0):
            fail(f"{path}: PNG header {head}, expected {w}x{h}, 8 bits, colour type {kind}, "
                 "not interlaced")
        if "tIME" in png_chunks(data):
            fail(f"{path}: carries a time stamp")


def check_not_placeholder():
    """Every picture holds a drawing: some opaque ink and more than a handful of colours."""
    for name, path, _w, _h, kind in CATALOGUE:
        im = Image.open(f"{GFX}/{path}")
        a = np.asarray(im.convert("RGBA"))
        opaque = a[:, :, 3] >= 128
        if opaque.sum() < 0.002 * opaque.size:
            fail(f"{path}: almost nothing visible ({opaque.sum()} texels)")
        q = a[opaque][:, :3].astype(np.int32) // 16
        colours = np.unique(q[:, 0] * 256 + q[:, 1] * 16 + q[:, 2])
        if len(colours) < 4:
            fail(f"{path}: only {len(colours)} colours: a placeholder?")


def check_path():
    expected = struct.pack("<iii", 32, 1600, 600) + struct.pack("<iiid", 0, 0, 0, 2.0)
    for x, y in ROAD_POINTS:
        expected += struct.pack("<ii", x, y)
    expected += struct.pack("<ii", -1, -1)
    data = open(GFX + "/Smart_bilbana.pth", "rb").read()
    if len(expected) != 160 or data != expected:
        fail(f"Smart_bilbana.pth: {len(data)} bytes, differs from the expected 160-byte path")


def digit_cells():
    text = open(REPO + "/draw/FontDigits.h").read()
    body = text[text.index("DigitCells[10]"):]
    cells = [tuple(map(int, m)) for m in re.findall(r"\{\s*(\d+),\s*(\d+),\s*(\d+)\s*\}", body)]
    if len(cells) != 10:
        fail(f"FontDigits.h: {len(cells)} digit cells, expected 10")
    return [(str(d), *cells[d]) for d in range(min(10, len(cells)))]


def check_font():
    alpha = np.asarray(Image.open(GFX + "/scen0/font.png").convert("RGBA"))[:, :, 3]
    cells = GLYPHS + digit_cells()
    owner = np.zeros(alpha.shape, dtype=bool)   # texels inside any cell
    for ch, w, u, v in cells:
        owner[v - 100:v, u:u + w] = True
    stray = (alpha > 0) & ~owner
    if stray.any():
        ys, xs = np.nonzero(stray)
        fail(f"font: {stray.sum()} inked texels outside every cell, e.g. at ({xs[0]}, {ys[0]})")
    pair = {";", ":"}
    for ch, w, u, v in cells:
        cell = alpha[v - 100:v, u:u + w]
        if ch == " ":
            if cell.any():
                fail("font: the space cell is not fully transparent")
            continue
        if (cell == 255).sum() < 20:
            fail(f"font: cell of {ch!r} holds no opaque ink")
        # The 4-texel ring around the cell holds no ink of any other glyph.
        top, left = max(0, v - 104), max(0, u - 4)
        window = alpha[top:min(1024, v + 4), left:min(1024, u + w + 4)] > 0
        ring = np.ones(window.shape, dtype=bool)
        ring[v - 100 - top:v - top, u - left:u + w - left] = False
        if ch in pair:
            for och, ow, ou, ov in cells:
                if och in pair:
                    ring[max(0, ov - 100 - top):max(0, ov - top), max(0, ou - left):max(0, ou + ow - left)] = False
        if (window & ring).any():
            fail(f"font: ink within 4 texels around the cell of {ch!r}")


def check_icon():
    data = open(GFX + "/Iconen.ico", "rb").read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if (reserved, kind) != (0, 1):
        fail("Iconen.ico: not an icon file")
        return
    sizes = []
    for i in range(count):
        w, h, _c, _r, _planes, bits, size, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        img = data[offset:offset + size]
        head = png_header(img)
        if head is None or head[:2] != (w, h) or head[3] != 6:
            fail(f"Iconen.ico: image {i} is not a {w}x{h} RGBA PNG")
        sizes.append(w)
    if sorted(sizes) != [16, 32, 48]:
        fail(f"Iconen.ico: image sizes {sizes}, expected 16, 32 and 48")


def check_dialog():
    data = open(GFX + "/Setup.png", "rb").read()
    if png_header(data) != (625, 500, 8, 2, 0):
        fail(f"Setup.png: header {png_header(data)}, expected 625x500 RGB")
        return
    rgb = np.asarray(Image.open(BytesIO(data)).convert("RGB")).astype(float)
    calm = rgb[185:335, 100:400].mean(axis=2)
    if calm.std() > 6:
        fail(f"Setup.png: the controls' area is busy (luminance spread {calm.std():.1f})")
    if rgb.mean(axis=2).std() < 20:
        fail("Setup.png: carries no picture around the controls")


def check_fire_on_mouth():
    """Smoke and flames rise from the barrel's mouth at canvas (564, 400): in the smoke
    pictures (497..625 x 372..500) and flame pictures (497..625 x 380..508) their lowest ink
    lies at the mouth's height and is centred on it."""
    cases = [("scen0/Tunna-rok%d.png", 3, 500), ("scen0/Tunna-eld%d.png", 4, 508)]
    for pattern, frames, top in cases:
        for f in range(1, frames + 1):
            a = np.asarray(Image.open(GFX + "/" + pattern % f).convert("RGBA"))[:, :, 3]
            ys, xs = np.nonzero(a > 128)
            lowest = top - ys.max() - 1      # canvas height of the lowest ink
            centre = 497 + xs[ys > ys.max() - 12].mean()
            if not (386 <= lowest <= 404) or abs(centre - 564) > 12:
                fail(f"{pattern % f}: lowest ink at canvas ({centre:.0f}, {lowest}), "
                     "expected near the mouth (564, 400)")
    a = np.asarray(Image.open(GFX + "/scen0/Tunna.png").convert("RGBA"))[:, :, 3]
    ys, xs = np.nonzero(a > 128)
    if not 400 <= 428 - ys.min() <= 414:
        fail(f"Tunna.png: barrel rim tops out at canvas {428 - ys.min()}, expected just above 400")


def check_skies_agree():
    """Day and night skies are crossfaded over each other: every outline of the day sky
    (clouds, skyline) must be found in the night sky too, or shapes would jump while the sky
    turns. The night adds its own small stars, so only day-to-night is checked."""
    def edges(name):
        rgb = np.asarray(Image.open(f"{GFX}/{name}").convert("RGB")).astype(int)
        e = np.zeros(rgb.shape[:2], dtype=bool)
        e[:, 1:] |= np.abs(np.diff(rgb, axis=1)).max(axis=2) > 30
        e[1:, :] |= np.abs(np.diff(rgb, axis=0)).max(axis=2) > 30
        return e
    day, night = edges("scen3/Dagbakgrund.png"), edges("scen3/Nattbakgrund.png")
    near = night.copy()                      # night edges grown by 4 texels: at night the
                                             # outer side of an outline melts into the sky
    rows = near.copy()
    for d in range(-4, 5):
        rows |= np.roll(near, d, axis=1)
    for d in range(-4, 5):
        near |= np.roll(rows, d, axis=0)
    found = (day & near).sum() / max(day.sum(), 1)
    if day.sum() < 1000 or found < 0.9:
        fail(f"day and night skies: only {found:.0%} of the day's outlines are in the night sky")


for check in (check_catalogue, check_not_placeholder, check_path, check_font, check_icon,
              check_dialog, check_fire_on_mouth, check_skies_agree):
    check()
for f in failures:
    print("FAIL:", f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
