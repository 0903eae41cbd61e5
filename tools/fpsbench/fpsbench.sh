#!/usr/bin/env bash
# Runs varnoteskil-fpsbench in a private Xvfb (1280x1024, GLX on Mesa's llvmpipe), so that the
# frames go through the same SDL window and buffer swap as the presentation's.
#   tools/fpsbench/fpsbench.sh path/to/varnoteskil-fpsbench [options]
set -u
BIN=$1
shift
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$ROOT/tests/lib/xvfb.sh"
export MESA_SHADER_CACHE_DISABLE=true SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
start_xvfb || exit 2
"$BIN" "$@"
status=$?
stop_xvfb
exit $status
