#!/usr/bin/env bash
# The whole timeline in the frame renderer at 2 frames a second: every frame up to the quit
# frame (tick 237, beat 270.575) is written, and that last one is black. The sanitizer passes
# watch this run.
# Usage: whole_timeline.sh RENDERER PYTHON
set -euo pipefail
RENDER=$1
PY=$2
T=$(mktemp -d -t whole-timeline-XXXXXX)
trap 'rm -rf "$T"' EXIT
export MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME="$T/cache" PYTHONPATH="$(dirname "$0")/../lib"
fail=0
check() { if ! "$@"; then echo "FAILED: $*" >&2; fail=1; fi; }

"$RENDER" --size 320x240 --fps 2 --from 0 --to 280 --out "$T/whole" 2>"$T/whole.log"
check test "$(ls "$T/whole" | wc -l)" = 238
check grep -q "ended at beat 270.575" "$T/whole.log"
check "$PY" - "$T/whole/frame-000237.png" <<'PYEOF'
import sys
import numpy as np
from PIL import Image
from frames import expect, finish
expect(np.asarray(Image.open(sys.argv[1])).max() == 0, "the quit frame is not black")
finish()
PYEOF
exit $fail
