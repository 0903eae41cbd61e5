#!/usr/bin/env bash
# The whole PipeWire stack (its D-Bus, pipewire, wireplumber and pipewire-pulse: what a crash or
# `systemctl --user restart pipewire` takes down) killed and started again while a stream plays:
# the stream goes on on the wall clock, says so on stderr, and once the new stack is up it is
# heard again in step with its position, which never jumped (check_recording.py restart, as
# for a PulseAudio server in audio_pulse.sh). Skipped, saying why, where PipeWire cannot start.
# usage: pipewire_restart.sh AUDIO_PROBE TESTS_LIB PYTHON CHECK_SCRIPT
set -u
probe=$1 lib=$2 python=$3 check=$4
source "$lib/pulse.sh"
source "$lib/pipewire.sh"
root=$(mktemp -d)
trap 'stop_pipewire; rm -rf "$root"' EXIT
run=$root/run
mkdir -p "$run"
# At the graph's rate of 44100 Hz the stream is recorded sample for sample.
if ! start_pipewire "$root/pw" 44100; then
  echo "SKIPPED: PipeWire cannot start here: $PIPEWIRE_FAILURE"
  exit 77
fi
failed=0
start_recording "$run/rec.raw"
SDL_AUDIODRIVER=pulseaudio "$probe" restart "$run" 2>"$run/stderr" &
probe_pid=$!
for _ in $(seq 1 200); do [ -s "$run/samples.txt" ] && break; sleep 0.05; done
sleep 1
stop_pipewire
mv "$run/rec.raw" "$run/rec-before.raw"
# The old bus's socket would keep the new bus from listening there.
rm -f "$root/pw/bus"
sleep 1.5
if ! start_pipewire "$root/pw" 44100; then
  echo "FAIL: PipeWire did not start again: $PIPEWIRE_FAILURE"; kill "$probe_pid"; exit 1
fi
start_recording "$run/rec.raw"
renice -n -15 -p "$PAREC_PID" >/dev/null 2>&1 || true
if ! wait "$probe_pid"; then echo "FAIL: audio_probe restart"; cat "$run/stderr"; failed=1; fi
sleep 0.3
stop_recording
for line in "sound output was lost" "sound output is back"; do
  grep -q "$line" "$run/stderr" || { echo "FAIL: no line \"$line\" on stderr"; cat "$run/stderr"; failed=1; }
done
"$python" "$check" "$run" restart || failed=1
exit $failed
