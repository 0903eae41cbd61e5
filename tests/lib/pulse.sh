# Sourced by test scripts: a private PulseAudio server with a null sink, recorded by parec.
#   start_pulse DIR     starts the server with its socket and files in DIR, exports
#                       PULSE_SERVER and friends, sets PULSE_PID
#   start_recording F   records the sink's monitor as raw s16le stereo 44100 Hz into F
#   stop_recording, stop_pulse
# A low-latency reader must run while something plays: an idle null sink can stall playback.

start_pulse() {
  local dir=$1
  mkdir -p "$dir/home/.config" "$dir/run"
  export HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/home/.config"
  export PULSE_SERVER="unix:$dir/native"
  pulseaudio --daemonize=no --exit-idle-time=-1 --system=false -n --use-pid-file=no \
    -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" \
    -L "module-null-sink sink_name=nullsink rate=44100 channels=2" >"$dir/daemon.log" 2>&1 &
  PULSE_PID=$!
  local i
  for i in $(seq 1 100); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "start_pulse: the sound server did not come up" >&2
  cat "$dir/daemon.log" >&2
  return 1
}

start_recording() {
  parec -d nullsink.monitor --latency-msec=10 --format=s16le --rate=44100 --channels=2 --raw >"$1" &
  PAREC_PID=$!
}

stop_recording() {
  if [ -n "${PAREC_PID:-}" ]; then kill "$PAREC_PID" 2>/dev/null || true; wait "$PAREC_PID" 2>/dev/null || true; PAREC_PID=""; fi
}

stop_pulse() {
  stop_recording
  if [ -n "${PULSE_PID:-}" ]; then kill "$PULSE_PID" 2>/dev/null || true; wait "$PULSE_PID" 2>/dev/null || true; PULSE_PID=""; fi
}
