#!/usr/bin/env bash
# Real sound: plays the soundtrack's loudest stretch, the first accent hits (beats 62 to 70),
# through a private PulseAudio null sink, records the sink's monitor and checks with
# playback_check.py that the samples arrive unchanged and below full scale.
# usage: playback.sh SOUNDTRACK_SLICE MP3 TESTS_LIB PYTHON CHECK_SCRIPT
set -u
slice=$1 mp3=$2 lib=$3 python=$4 check=$5
source "$lib/pulse.sh"
root=$(mktemp -d)
cleanup() { stop_pulse; rm -rf "$root"; }
trap cleanup EXIT

"$slice" "$mp3" 62 70 "$root/slice.raw" || exit 1
start_pulse "$root/pulse" || exit 1
# A busy machine can starve the player for a moment; the check reports that as status 3 and
# the playback is tried again.
for attempt in 1 2 3; do
  rec=$root/rec-$attempt.raw
  start_recording "$rec"
  renice -n -15 -p "$PAREC_PID" >/dev/null 2>&1 || true
  sleep 0.3
  # (without the right to raise the priority, nice warns and plays at the normal one)
  nice -n -15 pacat --raw --format=s16le --rate=44100 --channels=2 -d nullsink --latency-msec=500 \
    "$root/slice.raw" 2>/dev/null || { echo "FAIL: pacat could not play"; exit 1; }
  sleep 0.4
  stop_recording
  "$python" "$check" "$root/slice.raw" "$rec"
  status=$?
  [ $status = 3 ] && continue
  exit $status
done
echo "FAIL: three playbacks were disturbed"
exit 1
