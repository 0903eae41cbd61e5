#!/usr/bin/env bash
# The whole PipeWire stack (its D-Bus, pipewire, wireplumber and pipewire-pulse: what a crash or
# `systemctl --user restart pipewire` takes down) killed and started again while a stream plays:
# the stream goes on as through a PulseAudio server's restart in audio_pulse.sh (restart.sh).
# Skipped, saying why, where PipeWire cannot start.
# usage: pipewire_restart.sh AUDIO_PROBE TESTS_LIB PYTHON CHECK_SCRIPT
set -u
probe=$1 lib=$2 python=$3 check=$4
source "$lib/pulse.sh"
source "$lib/pipewire.sh"
source "$(dirname "$0")/restart.sh"
root=$(mktemp -d)
trap 'stop_pipewire; rm -rf "$root"' EXIT
# At the graph's rate of 44100 Hz the stream is recorded sample for sample.
if ! start_pipewire "$root/pw" 44100; then
  echo "SKIPPED: PipeWire cannot start here: $PIPEWIRE_FAILURE"
  exit 77
fi
# The old bus's socket would keep the new bus from listening there.
stop_all() { stop_pipewire; rm -f "$root/pw/bus"; }
start_again() { start_pipewire "$root/pw" 44100 || { echo "$PIPEWIRE_FAILURE"; return 1; }; }
# pipewire-pulse's reported latency moves: in about one stream in six, also in a plain play,
# the position's lead over the recording steps from about +15 ms to about +24 ms half a second
# to a second in (up to +35 ms at a moment). So the bound is 45 ms here, 30 ms for PulseAudio.
restart_under_stream "$root/run" stop_all start_again 45
