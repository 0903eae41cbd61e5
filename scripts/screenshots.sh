#!/usr/bin/env bash
# Remakes the README's pictures in docs/: two frames of the presentation from the frame
# renderer, and the setup dialog as it opens on a private Xvfb (1280x1024 with 800x600 added).
# Needs a build (scripts/build.sh) and the test packages (scripts/install-deps.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export MESA_SHADER_CACHE_DISABLE=true
tmp=$(mktemp -d)
pid=""
source tests/lib/xvfb.sh
source tests/lib/windows.sh
finish() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  stop_xvfb
  rm -rf "$tmp"
}
trap finish EXIT

# The hill road and the party yard at night, as an 800x600 display shows them.
build/bin/varnoteskil-render --fps 30 --beats 30,175 --out "$tmp" >/dev/null 2>&1
cp "$tmp/beat-30.png" docs/screenshot-road.png
cp "$tmp/beat-175.png" docs/screenshot-party.png

start_xvfb
add_mode 800 600
SDL_VIDEODRIVER=x11 build/bin/varnoteskil >/dev/null 2>&1 &
pid=$!
dialog=$(find_window "Invitation to Varnoteskil" "$pid") ||
  { echo "screenshots.sh: the dialog did not appear" >&2; exit 1; }
sleep 1
import -window "$dialog" "$root/docs/screenshot-dialog.png"
# Escape leaves the dialog ("Demo"); a signal would not, once the mode list has started SDL.
xdotool windowfocus --sync "$dialog" key Escape
for i in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=""
echo "docs/screenshot-road.png docs/screenshot-party.png docs/screenshot-dialog.png"
