#!/usr/bin/env bash
# A sound server that accepts connections and never answers (a private PulseAudio stopped
# with SIGSTOP before the program starts): the window program loads and plays on the silent
# clock, says so in one line within a few seconds, and Escape and SIGTERM each end it within a
# second, as with any server.
# usage: stuck_server.sh VARNOTESKIL TESTS_LIB
set -u
program=$1 lib=$2
source "$lib/xvfb.sh"
source "$lib/pulse.sh"
root=$(mktemp -d)
pid=""
cleanup() {
  [ -n "$pid" ] && { kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
  [ -n "${PULSE_PID:-}" ] && kill -CONT "$PULSE_PID" 2>/dev/null
  stop_pulse; stop_xvfb; rm -rf "$root"
}
trap cleanup EXIT
failed=0
# The bound on the end; the thread detector's build runs several times slower, and there only
# its reports count.
bound=1.0
[ -n "${VARNOTESKIL_SANITIZE:-}" ] && bound=3.0
export MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME=$root/cache SDL_AUDIODRIVER=pulseaudio
start_xvfb || exit 1
start_pulse "$root/pulse" || exit 1
kill -STOP "$PULSE_PID"

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }
# Runs the program, waits for its line about the silent clock (at most 6 s), lets it play a
# second more, ends it with $1 and prints how long it took to end and its status.
end_by() {
  local how=$1 i t0 t1
  "$program" --windowed --mode 800x600 2>"$root/stderr" &
  pid=$!
  t0=$(now)
  for i in $(seq 60); do grep -q "no sound output" "$root/stderr" && break; sleep 0.1; done
  if ! grep -q "no sound output (the sound server does not answer)" "$root/stderr"; then
    echo "FAIL: $how: no line about the silent clock after $(since "$t0") s"; cat "$root/stderr"; failed=1
  fi
  sleep 1
  if [ "$how" = Escape ]; then
    local w
    w=$(xdotool search --onlyvisible --name 'Kelvo - Varnoteskil' | head -1)
    xdotool windowfocus --sync "$w"; t1=$(now); xdotool keydown --window "$w" Escape
  else
    t1=$(now); kill -TERM "$pid"
  fi
  for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
  local took status
  took=$(since "$t1")
  [ "$how" = Escape ] && xdotool keyup Escape 2>/dev/null
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: $how: still running $took s later"; failed=1; return
  fi
  wait "$pid"; status=$?; pid=""
  echo "$how: ended after $took s with status $status"
  if awk -v t="$took" -v b="$bound" 'BEGIN { exit !(t > b) }'; then echo "FAIL: $how took longer than $bound s"; failed=1; fi
  local want=0; [ "$how" = SIGTERM ] && want=143
  [ "$status" = "$want" ] || { echo "FAIL: $how: status $status, not $want"; cat "$root/stderr"; failed=1; }
}
end_by Escape
end_by SIGTERM
exit $failed
