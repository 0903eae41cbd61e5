#!/usr/bin/env bash
# The party yard through the frame renderer with the real artwork: the zombie face covers the
# whole canvas whatever lies below it, the flash windows end on time, and the last sixteen
# beats darken the yard to half at beat 248 and to black at 256.
# Usage: party_render.sh RENDERER PYTHON
set -euo pipefail
RENDER=$1
PY=$2
T=$(mktemp -d -t party-render-XXXXXX)
trap 'rm -rf "$T"' EXIT
export MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME="$T/cache" SDL_VIDEODRIVER=offscreen

"$RENDER" --size 400x300 --fps 4 --seed 3 --beats 183.9,184.1,184.3,216.2,216.6,239.9,248,255.95 \
  --out "$T/frames" 2>"$T/render.log"

PYTHONPATH="$(dirname "$0")/../lib" "$PY" - "$T/frames" <<'PYEOF'
import sys
import numpy as np
import frames
from frames import expect
load = lambda b: frames.load(sys.argv[1], b)

# Two flashes 32 beats apart show the same picture pixel for pixel: nothing of the yard below.
a, b = load("184.1"), load("216.2")
expect(np.array_equal(a, b), f"the zombie frames differ (max {np.abs(a - b).max()})")
for yard in ["183.9", "184.3", "216.6"]:
    expect(np.abs(load(yard) - a).mean() > 20, f"beat {yard} still shows the zombie")

# The fade: half the brightness at 248, black just before 256 (the yard itself barely
# changes between 239.9 and 248: only stars, moon and bubble drift).
before, half, end = load("239.9"), load("248"), load("255.95")
ratio = half.mean() / before.mean()
expect(0.45 < ratio < 0.55, f"beat 248 has {ratio:.3f} of the brightness of 239.9, want 0.5")
expect(end.max() <= 4, f"beat 255.95 is not black (max {end.max()})")
frames.finish()
PYEOF
