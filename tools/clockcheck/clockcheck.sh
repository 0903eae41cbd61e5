#!/usr/bin/env bash
# Runs clockcheck against a private PulseAudio null sink (recorded, so that playback runs in
# real time) on the offscreen video driver.
#   tools/clockcheck/clockcheck.sh path/to/clockcheck [seconds] [fps]
set -u
BIN=$1
shift
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$ROOT/tests/lib/pulse.sh"
TMP=$(mktemp -d)
export MESA_SHADER_CACHE_DISABLE=true SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=pulseaudio
start_pulse "$TMP" || exit 2
start_recording "$TMP/rec.raw"
"$BIN" "$@"
status=$?
stop_pulse
rm -rf "$TMP"
exit $status
