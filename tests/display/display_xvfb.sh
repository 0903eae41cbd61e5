#!/usr/bin/env bash
# Runs the display layer's X tests under a private Xvfb with an 800x600 mode added.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/xvfb.sh"
trap stop_xvfb EXIT
start_xvfb || exit 1
add_mode 800 600 || exit 1
SDL_VIDEODRIVER=x11 "$1"
