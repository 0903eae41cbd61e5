#!/usr/bin/env bash
# The hill road drawn by the presentation itself: at beats across the drive the car's body
# sits just above the asphalt, neither floating over the road nor sunk into it. Frames come
# from the frame renderer (real scene code, real artwork, software OpenGL, headless).
# usage: car_on_road.sh RENDERER PYTHON
set -euo pipefail
render=$1
py=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME="$tmp/cache" SDL_VIDEODRIVER=offscreen
beats=10,13,16,19,22,25,28,31,34,37,40,43,46,49
"$render" --fps 60 --beats "$beats" --out "$tmp" >"$tmp/render.log" 2>&1 || { cat "$tmp/render.log"; exit 1; }
"$py" - "$tmp" "$beats" <<'PY'
import sys
import numpy as np
from PIL import Image

folder, beats = sys.argv[1], [float(b) for b in sys.argv[2].split(",")]
CAR = np.array([242, 153, 26])      # the car's paint
ASPHALT = np.array([82, 79, 84])    # the road
failures = 0
for beat in beats:
    rgb = np.asarray(Image.open(f"{folder}/beat-{beat:g}.png").convert("RGB")).astype(int)
    x = int(round((beat - 8) / 48 * 2400 / 3))          # the car's centre column
    column = rgb[:, x]
    car_rows = np.nonzero(np.abs(column - CAR).max(axis=1) < 30)[0]
    road_rows = np.nonzero(np.abs(column - ASPHALT).max(axis=1) < 20)[0]
    if len(car_rows) == 0 or len(road_rows) == 0:
        print(f"FAIL: beat {beat:g}: car found {len(car_rows) > 0}, road found {len(road_rows) > 0} "
              f"in column {x}")
        failures += 1
        continue
    car_bottom = car_rows.max()
    car_rows = car_rows[car_rows > car_bottom - 130]   # the sun's rays share the car's orange
    below = road_rows[road_rows > car_bottom]
    through = road_rows[(road_rows > car_rows.min()) & (road_rows < car_bottom)]
    gap = below.min() - car_bottom if len(below) else None
    if gap is None or not 4 <= gap <= 28 or len(through):
        print(f"FAIL: beat {beat:g}: car body ends at row {car_bottom}, road below it at "
              f"{below.min() if len(below) else None}, road through the car: {len(through) > 0}")
        failures += 1
print(f"{len(beats) - failures} of {len(beats)} frames have the car on the road")
sys.exit(1 if failures else 0)
PY
