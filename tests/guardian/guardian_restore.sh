#!/usr/bin/env bash
# The desktop mode comes back whatever kills a fullscreen presentation.
#   guardian_restore.sh PROGRAM REPETITIONS SCREEN_WATCH [BUSY]
# PROGRAM is the presentation (driven through its dialog) or a stand-in started as
# "PROGRAM fullscreen|windowed 800 600"; both switch the display themselves and toggle on
# SIGUSR1. Every case runs REPETITIONS times (ten by hand, fewer in ctest).
# SCREEN_WATCH sends each kill and times the restore from X's own change events. BUSY (default
# 0) processes spin throughout: the restore must hold on a loaded machine.
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1
repetitions=${2:-10}
watch=$3
busy_count=${4:-0}
source "$here/../lib/xvfb.sh"
source "$here/../lib/windows.sh"

tmp=$(mktemp -d)
ulimit -c 0  # the crash cases must not spend their second writing a core file
export SDL_VIDEODRIVER=x11 MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME="$tmp/cache"
# No sound server: the presentation's soundtrack runs silently on the wall clock.
export PULSE_SERVER="unix:$tmp/no-such-socket"
failures=0
pid=""

busy=()
trap 'kill ${busy[*]} 2>/dev/null; end_run' EXIT

# Waits until the screen is SIZE; gives up at the deadline (milliseconds since the epoch).
wait_size_until() {
  local size=$1 deadline=$2
  while :; do
    [ "$(screen_size)" = "$size" ] && return 0
    [ "$(now_ms)" -ge "$deadline" ] && return 1
    sleep 0.02
  done
}

# True while process GPID runs (a zombie has ended: the orphan waits for a reaper that may be
# slow in a container).
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  case $state in Z*|"") return 1 ;; esac
  return 0
}

# Waits until process GPID is gone; gives up at the deadline.
wait_gone_until() {
  local gpid=$1 deadline=$2
  while running "$gpid"; do
    [ "$(now_ms)" -ge "$deadline" ] && return 1
    sleep 0.02
  done
  return 0
}

# Starts the program in MODE and waits for its window (and its mode switch when fullscreen).
# The presentation itself is started through its dialog: Enter for the preselected 800x600,
# the "Windowed" box clicked first for a window.
start_program() {
  local mode=$1
  if [ "$(basename "$program")" = varnoteskil ]; then
    "$program" >"$tmp/out" 2>"$tmp/err" &
    pid=$!
    local dialog
    dialog=$(find_window "Invitation to Varnoteskil" "$pid") || { fail "no dialog"; return 1; }
    xdotool windowfocus --sync "$dialog"
    sleep 0.2
    [ "$mode" = windowed ] && xdotool mousemove --window "$dialog" 192 250 click 1 && sleep 0.2
    xdotool key Return
    find_window "Kelvo - Varnoteskil 2008" "$pid" >/dev/null || { fail "no demo window"; return 1; }
  else
    "$program" "$mode" 800 600 >"$tmp/out" 2>"$tmp/err" &
    pid=$!
  fi
  local expected=1280x1024
  [ "$mode" = fullscreen ] && expected=800x600
  wait_size_until "$expected" $(( $(now_ms) + 15000 )) || { fail "$mode start: screen is $(screen_size)"; return 1; }
  guardian=""
  local i
  for i in $(seq 1 100); do
    guardian=$(pgrep -P "$pid" | head -n1)
    [ -n "$guardian" ] && break
    sleep 0.02
  done
  [ -n "$guardian" ] || { fail "$mode start: no guardian process"; return 1; }
  # Let the window settle so the kill lands in the running loop, not in the start-up.
  sleep 0.3
  return 0
}

# Sends SIGUSR1 and waits until the screen shows SIZE.
toggle_to() {
  kill -USR1 "$pid"
  wait_size_until "$1" $(( $(now_ms) + 15000 )) || { fail "toggle: screen is $(screen_size), wanted $1"; return 1; }
  sleep 0.2
}

# One kill: SIGNAL, the toggles before it ("none", "twice": windowed and back, "once": left
# windowed), and the size the screen must show within one second.
kill_case() {
  local sig=$1 toggles=$2
  start_program fullscreen || { kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=""; return; }
  case $toggles in
    twice) toggle_to 1280x1024 && toggle_to 800x600 ;;
    once) toggle_to 1280x1024 ;;
  esac
  # The watcher connects first and then sends the signal itself, so that neither its own
  # start-up nor this script's (slow on a busy machine) is counted.
  local t0
  t0=$(now_ms)
  "$watch" 1280 1024 1000 "$pid" "$(kill -l "$sig")" >"$tmp/watch" 2>&1
  local restored=$?
  wait "$pid" 2>/dev/null
  pid=""
  if [ "$restored" -ne 0 ]; then
    fail "SIG$sig after toggles=$toggles: $(tail -n1 "$tmp/watch")"
    # Put the desktop back by hand so the next case starts clean.
    xrandr --output screen --mode 1280x1024 >/dev/null 2>&1
  else
    echo "SIG$sig toggles=$toggles: desktop $(tail -n1 "$tmp/watch")"
  fi
  wait_gone_until "$guardian" $((t0 + 2000)) || fail "SIG$sig after toggles=$toggles: guardian $guardian still alive"
  if [ -s "$tmp/err" ] && grep -q "guardian" "$tmp/err"; then
    fail "SIG$sig after toggles=$toggles: guardian complained: $(cat "$tmp/err")"
  fi
}

start_xvfb || exit 1
add_mode 800 600 || { echo "FAIL: cannot add 800x600"; exit 1; }

# The restore must hold on a busy machine: BUSY processes spin for the whole run (bounded by
# timeout, and ended by the EXIT trap).
busy=()
for i in $(seq 1 "$busy_count"); do
  timeout 900 sh -c 'while :; do :; done' &
  busy+=($!)
done

# signal  toggles before the kill
cases=(
  "KILL none"
  "SEGV none"
  "ABRT none"
  "KILL twice"
  "SEGV twice"
  "ABRT twice"
  "KILL once"
)
for c in "${cases[@]}"; do
  for r in $(seq 1 "$repetitions"); do
    kill_case $c
  done
done

# A normal end restores through the program itself and leaves no guardian behind.
if start_program fullscreen; then
  t0=$(now_ms)
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  pid=""
  # The presentation ends by the signal after its own teardown (a shell sees 143); the
  # stand-in simply exits.
  want=0
  [ "$(basename "$program")" = varnoteskil ] && want=143
  [ "$status" -eq "$want" ] || fail "normal end: status $status, wanted $want"
  wait_size_until 1280x1024 $((t0 + 1000)) || fail "normal end: screen $(screen_size)"
  wait_gone_until "$guardian" $((t0 + 1000)) || fail "normal end: guardian $guardian left behind"
fi

# A windowed run never changes the screen, neither while it runs nor when it is killed.
if start_program windowed; then
  for i in $(seq 1 10); do
    [ "$(screen_size)" = 1280x1024 ] || fail "windowed run: screen $(screen_size)"
    sleep 0.05
  done
  t0=$(now_ms)
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  pid=""
  wait_gone_until "$guardian" $((t0 + 1000)) || fail "windowed kill: guardian $guardian left behind"
  sleep 0.2
  [ "$(screen_size)" = 1280x1024 ] || fail "windowed kill: screen $(screen_size)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all guardian cases passed ($repetitions repetitions each)"
