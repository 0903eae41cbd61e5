#!/usr/bin/env bash
# The desktop icons: a fresh generation equals the committed desktop/icons byte for byte, and
# the 16, 32 and 48 pixel ones show exactly the pixels of the window icon's images in
# gfx/Iconen.ico (the same drawing).
#   desktop_icons.sh ARTGEN REPO_DIR PYTHON
set -euo pipefail
artgen=$1
repo=$2
python=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
"$artgen" --icons "$tmp/icons"
for f in 16x16 32x32 48x48 256x256; do
  cmp -s "$tmp/icons/$f.png" "$repo/desktop/icons/$f.png" || { echo "FAIL: desktop/icons/$f.png differs from a fresh generation"; status=1; }
done
"$python" - "$repo" <<'PY' || status=1
import io, struct, sys
from PIL import Image
repo = sys.argv[1]
data = open(f"{repo}/gfx/Iconen.ico", "rb").read()
count = struct.unpack_from("<H", data, 4)[0]
sizes = []
for i in range(count):
    w, h, _, _, _, _, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    inner = Image.open(io.BytesIO(data[offset:offset + length])).convert("RGBA")
    desktop = Image.open(f"{repo}/desktop/icons/{w}x{w}.png").convert("RGBA")
    assert inner.size == desktop.size == (w, w), (w, inner.size, desktop.size)
    assert inner.tobytes() == desktop.tobytes(), f"{w}x{w} differs from the window icon's image"
    sizes.append(w)
assert sorted(sizes) == [16, 32, 48], sizes
print("16, 32 and 48 equal the window icon's images")
PY
exit $status
