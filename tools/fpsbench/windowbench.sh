#!/usr/bin/env bash
# The real window program's speed from its own frame log: varnoteskil --windowed at
# 1280x1024 (or --mode WxH) without vertical sync in a private Xvfb (GLX on Mesa's llvmpipe),
# the whole presentation once, then each scene's frame rates (tools/fpsbench/framelog.py).
#   tools/fpsbench/windowbench.sh path/to/varnoteskil [LOG] [extra varnoteskil options]
# Pin it like any benchmark: taskset -c A,B env LP_NUM_THREADS=2 tools/fpsbench/windowbench.sh ...
set -u
BIN=$1
LOG=${2:-}
shift $(($# >= 2 ? 2 : 1))
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$ROOT/tests/lib/xvfb.sh"
export MESA_SHADER_CACHE_DISABLE=true SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
keep=1
if [ -z "$LOG" ]; then LOG=$(mktemp); keep=0; fi
start_xvfb || exit 2
"$BIN" --windowed --mode 1280x1024 --no-vsync --frame-log "$LOG" "$@"
status=$?
stop_xvfb
[ $status = 0 ] && python3 "$ROOT/tools/fpsbench/framelog.py" "$LOG"
[ $keep = 0 ] && rm -f "$LOG"
exit $status
