#!/usr/bin/env bash
# The frame renderer end to end with the real artwork: option errors stop it with status 2
# before anything is drawn; the fades, the black end, the 16:10 side bars, the quit at beat
# 270, frame naming and reproducibility are checked on the pictures it writes.
# Usage: render_test.sh RENDERER PYTHON
set -euo pipefail
RENDER=$1
PY=$2
T=$(mktemp -d -t render-test-XXXXXX)
trap 'rm -rf "$T"' EXIT
export MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME="$T/cache" PYTHONPATH="$(dirname "$0")/../lib"
fail=0
check() { if ! "$@"; then echo "FAILED: $*" >&2; fail=1; fi; }

# --- bad options: status 2, a message, no picture ---
touch "$T/plainfile"
while IFS='|' read -r what args; do
  [ -z "$what" ] && continue
  out="$T/bad"
  rm -rf "$out"
  set +e
  # shellcheck disable=SC2086
  "$RENDER" ${args//OUT/$out} >"$T/bad.log" 2>&1
  rc=$?
  set -e
  if [ "$rc" != 2 ]; then echo "FAILED: $what: status $rc, want 2" >&2; cat "$T/bad.log" >&2; fail=1; fi
  if ! grep -q 'varnoteskil-render:' "$T/bad.log"; then echo "FAILED: $what: no message" >&2; fail=1; fi
  if ls "$out"/*.png >/dev/null 2>&1; then echo "FAILED: $what: pictures written" >&2; fail=1; fi
done <<CASES
unknown option|--beats 1 --out OUT --colour red
beat list with a word|--beats 1,two --out OUT
beat list with an empty item|--beats 1,,3 --out OUT
beat past the end|--beats 271 --out OUT
negative beat|--beats -1 --out OUT
size without x|--size 800 --beats 1 --out OUT
size with junk|--size 800x600px --beats 1 --out OUT
size of zero|--size 0x600 --beats 1 --out OUT
size beyond the context|--size 100000x600 --beats 1 --out OUT
fps of zero|--fps 0 --beats 1 --out OUT
seed not a number|--seed -3 --beats 1 --out OUT
no frames asked|--out OUT
beats and a range|--beats 1 --from 0 --to 2 --out OUT
range backwards|--from 5 --to 2 --out OUT
missing value|--beats
no output folder|--beats 1
output under a plain file|--beats 1 --out $T/plainfile/out
output is a plain file|--beats 1 --out $T/plainfile
CASES

check "$RENDER" --help >"$T/help.txt"
for word in --size --fps --seed --beats --from --to --out 270; do
  check grep -q -- "$word" "$T/help.txt"
done

# --- the opening and closing fades, at a low frame rate (nothing in them moves) ---
"$RENDER" --size 400x300 --fps 4 --beats 0,1,4,7,256,257,263,264,266,269.9 --out "$T/fades" 2>"$T/fades.log"
check test -f "$T/fades/beat-269.9.png"
check "$PY" - "$T/fades" <<'PYEOF'
import sys
import numpy as np
import frames
from frames import expect
load = lambda b: frames.load(sys.argv[1], b)
for b in ["0", "264", "266", "269.9"]:
    expect(load(b).max() == 0, f"beat {b} is not entirely black")
full, closing = load("4"), None
band = lambda img: np.concatenate([img[:30], img[270:]])   # canvas y 540-600 and 0-60
picture = lambda img: img[30:270]
expect(band(full).max() == 0, "the bands above and below the picture are not the clear colour")
expect(picture(full).mean() > 40, "no picture at beat 4")
for b in ["1", "7", "257", "263"]:
    img = load(b)
    expect(band(img).max() == 0, f"beat {b}: bands not black")
    diff = np.abs(picture(img) - picture(full) * 0.5)
    expect(diff.max() <= 2, f"beat {b}: picture not seen through half-transparent black (off by {diff.max()})")
frames.finish()
PYEOF

# --- 16:10: black exactly outside canvas x 0 to 800 (pixels 140 to 1539) ---
"$RENDER" --size 1680x1050 --fps 2 --beats 4,20,100 --out "$T/wide" 2>"$T/wide.log"
check "$PY" - "$T/wide" <<'PYEOF'
import sys
import frames
from frames import expect
for b in ["4", "20", "100"]:
    img = frames.load(sys.argv[1], b)
    expect(img.shape == (1050, 1680, 3), f"size {img.shape}")
    if img.shape != (1050, 1680, 3):
        continue
    expect(img[:, :140].max() == 0 and img[:, 1540:].max() == 0, f"beat {b}: the side bars are not black")
    rows = slice(200, 850) if b == "4" else slice(0, 1050)
    for col in (140, 1539):
        expect(img[rows, col].max() != 0, f"beat {b}: column {col} inside the design area is black")
frames.finish()
PYEOF

# --- the quit at beat 270 ends the run; frames of a range are named by tick ---
"$RENDER" --size 160x120 --fps 4 --from 268 --to 280 --out "$T/end" 2>"$T/end.log"
# beat = tick * 137 / 240: ticks 470 to 472 lie in 268 to 270, tick 473 (beat 270.004) is the quit frame.
check test "$(ls "$T/end" | tr '\n' ' ')" = "frame-000470.png frame-000471.png frame-000472.png frame-000473.png "
check grep -q "ended at beat 270" "$T/end.log"

# --- the same seed gives the same frames, random wobble included ---
"$RENDER" --size 200x150 --fps 2 --seed 7 --beats 100,180 --out "$T/seedA" 2>/dev/null
"$RENDER" --size 200x150 --fps 2 --seed 7 --beats 100,180 --out "$T/seedB" 2>/dev/null
check cmp -s "$T/seedA/beat-100.png" "$T/seedB/beat-100.png"
check cmp -s "$T/seedA/beat-180.png" "$T/seedB/beat-180.png"

exit $fail
