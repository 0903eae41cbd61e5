#!/usr/bin/env bash
# One recorded run of the presentation for the picture-against-sound measurement: the window
# program plays 800x600 windowed in a private Xvfb with a private PulseAudio null sink, and one
# ffmpeg process records both the window (x11grab, 120 grabs a second, shrunk to 200x150 grey)
# and the null sink's monitor, each with its own capture instant on one clock, into DIR/rec.nut.
#   tools/avsync/record.sh PROGRAM DIR SECONDS [BUSY_LOOPS [clock | show SHIFT_MS]]
# SECONDS of music are recorded (then Escape ends the run; 0: to the end); BUSY_LOOPS shell
# loops spin on the processor meanwhile (default 0). No shader cache: every run is a first run.
# With "clock", PROGRAM is avsync-reference: it plays the soundtrack and logs its music clock
# into DIR/clock.txt, and only the sink is recorded (the clock alone against what is heard).
# With "show", PROGRAM is avsync-reference: its window shows the presentation drawn for the
# music clock plus SHIFT_MS, logged into DIR/show.txt (a source whose offset is known).
# Each grab keeps the instant ffmpeg stamped it with, in microseconds: in the grab rate's own
# time base (1/120 s) every stamp is put on that grid, which read every picture 6 to 10 ms
# early (a logged source, avsync-reference show, found it; within 1.2 ms with these stamps).
# The monitor is read in fragments of 128 sample frames (2.9 ms): ffmpeg stamps a fragment a
# little late, by part of its length (the clock measured with 5.8 ms fragments reads 3 ms
# further ahead), so small ones keep that error small; AVSYNC_FRAGMENT_BYTES sets another size.
set -u
program=$1 dir=$2 seconds=$3 busy=${4:-0} mode=${5:-window} shift=${6:-0}
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/tests/lib/xvfb.sh"
source "$root/tests/lib/pulse.sh"
source "$root/tests/lib/windows.sh"
mkdir -p "$dir"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=pulseaudio MESA_SHADER_CACHE_DISABLE=true
pid="" ffpid="" busypids=""
finish() {
  for p in $busypids; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  [ -n "$pid" ] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
  [ -n "$ffpid" ] && { kill -INT "$ffpid" 2>/dev/null; wait "$ffpid" 2>/dev/null; }
  stop_pulse
  stop_xvfb
}
trap finish EXIT
[ "$mode" = clock ] || start_xvfb || exit 2
start_pulse "$dir/pulse" || exit 2
# Something must read the null sink while it plays, or it can stall playback: the recorder
# does, and it starts before the program (the presentation's start is in the recording).
for i in $(seq 1 "$busy"); do
  sh -c 'while :; do :; done' &
  busypids="$busypids $!"
done
pulse_in=(-thread_queue_size 4096 -f pulse -sample_rate 44100 -channels 2 -fragment_size "${AVSYNC_FRAGMENT_BYTES:-512}"
  -i nullsink.monitor)
if [ "$mode" = clock ]; then
  ffmpeg -nostdin -loglevel error -y "${pulse_in[@]}" -copyts -c:a pcm_s16le -f nut "$dir/rec.nut" 2>"$dir/ffmpeg.log" &
  ffpid=$!
  sleep 0.5
  SDL_AUDIODRIVER=pulseaudio "$program" play "$seconds" "$dir/clock.txt" 2>"$dir/program.log"
  sleep 0.3
  exit 0
fi
if [ "$mode" = show ]; then
  "$program" show "$seconds" "$shift" "$dir/show.txt" >"$dir/program.log" 2>&1 &
  seconds=0
else
  "$program" --windowed --mode 800x600 >"$dir/program.log" 2>&1 &
fi
pid=$!
window=$(find_window "Kelvo - Varnoteskil 2008" "$pid") || { echo "record: no window" >&2; exit 1; }
geometry=$(xwininfo -id "$window")
x=$(echo "$geometry" | awk '/Absolute upper-left X/ {print $4}')
y=$(echo "$geometry" | awk '/Absolute upper-left Y/ {print $4}')
ffmpeg -nostdin -loglevel error -y \
  -thread_queue_size 4096 -f x11grab -draw_mouse 0 -framerate 120 -video_size 800x600 -i "$DISPLAY+$x,$y" \
  "${pulse_in[@]}" \
  -copyts -map 0:v -map 1:a -vf "scale=200:150:flags=area,format=gray" -fps_mode:v passthrough \
  -enc_time_base:v 1:1000000 -c:v rawvideo -c:a pcm_s16le \
  -f nut "$dir/rec.nut" 2>"$dir/ffmpeg.log" &
ffpid=$!
if [ "$seconds" = 0 ]; then
  wait "$pid"
  pid=""
else
  sleep "$seconds"
  xdotool key --window "$window" Escape 2>/dev/null || true
  for i in $(seq 1 100); do gone "$pid" && break; sleep 0.05; done
fi
sleep 0.3
