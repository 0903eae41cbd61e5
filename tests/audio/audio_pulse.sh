#!/usr/bin/env bash
# Real sound: plays fixtures through a private PulseAudio null sink, records its monitor with
# parec, and checks the recording and the reported positions (check_recording.py). Then kills
# the server while a stream plays, and runs the silent fallback with no server reachable and
# with SDL's timer-paced drivers asked for.
# usage: audio_pulse.sh AUDIO_PROBE TESTS_LIB PYTHON CHECK_SCRIPT
set -u
probe=$1 lib=$2 python=$3 check=$4
source "$lib/pulse.sh"
source "$(dirname "$0")/restart.sh"
root=$(mktemp -d)
cleanup() { stop_pulse; [ -n "${AUDIO_TEST_KEEP:-}" ] && echo "kept $root" || rm -rf "$root"; }
trap cleanup EXIT
failed=0

# One playback with a fresh recording; the probe and the recorder get a higher priority where
# the test may give it, so that a busy machine disturbs the measurement less. A run that the
# machine's load made unmeasurable (status 3 from the check) is tried again, up to three times.
run_recorded() {
  local mode=$1 attempt status dir
  for attempt in 1 2 3; do
    dir=$root/$mode-$attempt
    mkdir -p "$dir"
    start_recording "$dir/rec.raw"
    renice -n -15 -p "$PAREC_PID" >/dev/null 2>&1 || true
    sleep 0.3
    # (without the right to raise the priority, nice warns and runs the probe as it is)
    if ! SDL_AUDIODRIVER=pulseaudio nice -n -15 "$probe" "$mode" "$dir" 2>"$dir/stderr"; then
      echo "FAIL: audio_probe $mode"; cat "$dir/stderr"; failed=1; return
    fi
    sleep 0.3
    stop_recording
    if grep -q "no sound output" "$dir/stderr"; then
      echo "FAIL: $mode fell back to the silent clock with a sound server running"; failed=1; return
    fi
    echo "== $mode (attempt $attempt)"
    "$python" "$check" "$dir" "$mode"
    status=$?
    [ $status = 3 ] && continue
    [ $status = 0 ] || failed=1
    return
  done
  failed=1
}

start_pulse "$root/pulse" || exit 1
run_recorded play
run_recorded replace

# The server goes away while a stream plays: the stream goes on on the wall clock.
mkdir -p "$root/lost"
echo "== output lost while playing"
start_recording "$root/lost/rec.raw"
SDL_AUDIODRIVER=pulseaudio "$probe" lost "$root/lost" 2>"$root/lost/stderr" &
probe_pid=$!
# The probe writes its first query once the stream plays; kill the server a second later.
for _ in $(seq 1 200); do [ -s "$root/lost/samples.txt" ] && break; sleep 0.05; done
sleep 1
stop_pulse
if ! wait "$probe_pid"; then echo "FAIL: audio_probe lost"; cat "$root/lost/stderr"; failed=1; fi
if ! grep -q "sound output was lost" "$root/lost/stderr"; then
  echo "FAIL: no line about the lost output on stderr"; cat "$root/lost/stderr"; failed=1
fi
"$python" "$check" "$root/lost" lost || failed=1

# The server is killed and started again while a stream plays (restart.sh).
echo "== output lost and back while playing"
start_pulse "$root/pulse" || exit 1
start_again() { start_pulse "$root/pulse"; }
restart_under_stream "$root/restart" stop_pulse start_again || failed=1

# No output at all: the silent wall clock, announced by exactly one line on stderr.
while read -r driver server; do
  dir=$root/silent-$driver
  mkdir -p "$dir"
  echo "== silent fallback, SDL_AUDIODRIVER=$driver"
  if ! SDL_AUDIODRIVER=$driver PULSE_SERVER=$server "$probe" silent "$dir" 2>"$dir/stderr"; then
    echo "FAIL: audio_probe silent"; failed=1
  fi
  lines=$(grep -c "no sound output" "$dir/stderr")
  if [ "$lines" != 1 ]; then
    echo "FAIL: expected one line about the missing output on stderr, got:"; cat "$dir/stderr"; failed=1
  fi
  "$python" "$check" "$dir" silent || failed=1
done <<CASES
pulseaudio unix:$root/nowhere/native
dummy unix:$root/nowhere/native
disk unix:$root/nowhere/native
CASES

exit $failed
