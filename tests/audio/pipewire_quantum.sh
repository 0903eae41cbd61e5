#!/usr/bin/env bash
# The music clock on PipeWire (a private session: its own D-Bus, pipewire, wireplumber and
# pipewire-pulse, a null sink recorded so that it plays in real time): at the default quantum
# and with the quantum forced to 2048 frames (43 ms at 48 kHz, the server then pulls our stream
# in bursts of two buffers), clockcheck's frame-to-frame steps of the music time stay within
# 2 ms of the wall clock's. Skipped, saying why, where PipeWire cannot start.
# An output that has not taken a buffer for longer than the server's queue holds the clock
# back (it never runs ahead of what was handed out): on a 2-core machine running other tests
# that happened at the default quantum in 2 of 597 steps (8.7 ms off). So the test runs alone,
# and a quantum whose steps strayed is measured once more: the clock's own fault strays in
# every run (at 2048 it once did in 79 of 1798 steps), a busy machine's seldom twice. Both
# measurements are printed.
# usage: pipewire_quantum.sh CLOCKCHECK TESTS_LIB
set -u
clockcheck=$1 lib=$2
source "$lib/pulse.sh"
source "$lib/pipewire.sh"
root=$(mktemp -d)
trap 'stop_pipewire; rm -rf "$root"' EXIT
export MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME=$root/cache SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=pulseaudio
if ! start_pipewire "$root/pw"; then
  echo "SKIPPED: PipeWire cannot start here: $PIPEWIRE_FAILURE"
  exit 77
fi

# One clockcheck run of 10 s at 60 frames a second at the quantum set; prints its figures and
# says why it failed, if it did.
measure() {
  local quantum=$1 worst
  start_recording "$root/rec.raw"
  "$clockcheck" 10 60 >"$root/out" 2>"$root/err"
  stop_recording
  worst=$(awk '/music step - wall step/ { for (i = 1; i <= NF; i++) if ($i == "max") { v = $(i + 1); sub(/[,;]$/, "", v); print v } }' "$root/out")
  echo "quantum ${quantum/#0/default}: $(grep 'music step - wall step\|backwards' "$root/out" | tr '\n' ' ')"
  if grep -q "no sound output" "$root/err"; then echo "FAIL: no output opened on PipeWire"; cat "$root/err"; return 1; fi
  if ! grep -q "went backwards: 0 times" "$root/out"; then echo "FAIL: the music time went backwards"; return 1; fi
  if [ -z "$worst" ] || awk -v w="$worst" 'BEGIN { exit !(w > 2.0) }'; then
    echo "FAIL: quantum $quantum: a step strayed ${worst:-?} ms from the wall clock's (at most 2 ms)"; cat "$root/out"; return 1
  fi
}

failed=0
for quantum in 0 2048; do
  pw-metadata -n settings 0 clock.force-quantum "$quantum" >/dev/null
  if ! measure "$quantum"; then
    echo "quantum ${quantum/#0/default}: measured once more"
    measure "$quantum" || failed=1
  fi
done
exit $failed
