# Sourced by the sound-server tests: a sound server killed and started again while a stream
# plays. The stream goes on on the wall clock, says so on stderr, and once the new server is up
# it is heard again, in step with its position, which never jumped. The recording of the new
# server replaces the old one (rec.raw is missing in between, so the probe's log tells the two
# apart).
#   restart_under_stream DIR STOP START [TOLERANCE_MS]
#       plays audio_probe's restart mode ($probe) recorded into DIR; a second after the first
#       sound runs the command STOP, 1.5 s later START; then checks the two lines on stderr and
#       the recording ($python $check DIR restart [TOLERANCE_MS]). Status 1 on any failure,
#       each said.
restart_under_stream() {
  local dir=$1 stop=$2 start=$3 tolerance=${4:-} failed=0 probe_pid line
  mkdir -p "$dir"
  start_recording "$dir/rec.raw"
  SDL_AUDIODRIVER=pulseaudio "$probe" restart "$dir" 2>"$dir/stderr" &
  probe_pid=$!
  for _ in $(seq 1 200); do [ -s "$dir/samples.txt" ] && break; sleep 0.05; done
  sleep 1
  $stop
  mv "$dir/rec.raw" "$dir/rec-before.raw"
  sleep 1.5
  if ! $start; then
    echo "FAIL: the sound server did not start again"; kill "$probe_pid"; wait "$probe_pid"; return 1
  fi
  start_recording "$dir/rec.raw"
  renice -n -15 -p "$PAREC_PID" >/dev/null 2>&1 || true
  if ! wait "$probe_pid"; then echo "FAIL: audio_probe restart"; cat "$dir/stderr"; failed=1; fi
  sleep 0.3
  stop_recording
  for line in "sound output was lost" "sound output is back"; do
    grep -q "$line" "$dir/stderr" || { echo "FAIL: no line \"$line\" on stderr"; cat "$dir/stderr"; failed=1; }
  done
  "$python" "$check" "$dir" restart $tolerance || failed=1
  return $failed
}
