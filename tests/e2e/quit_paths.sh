#!/usr/bin/env bash
# Ways out of the program under a private Xvfb (1280x1024, 800x600 added), as a user takes them:
#  - SIGINT, SIGTERM and SIGHUP while the setup dialog is up: the program and its display
#    guardian are gone at once, ended by the signal (a shell sees 128 + its number);
#  - a tapped Escape (press and release in one go, as `xdotool key` sends them) on the running
#    fullscreen presentation ends it with the desktop mode back, status 0;
#  - a later run, started after all that, plays to the end of the timeline by itself.
# The times are printed: on a quiet machine the signals end everything in well under a second
# and the desktop mode is back about 0.1 s after the tap. The checks allow 5 s, since a machine
# running other suites stretches every step (a lost signal or tap would never end the run).
#   quit_paths.sh VARNOTESKIL SCREEN_WATCH
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1
watch=$2
source "$here/../lib/xvfb.sh"
source "$here/../lib/windows.sh"
begin_window_test

# Waits up to 40 s for a window whose name starts with NAME; prints its id.
find_window() {
  local name=$1 i id
  for i in $(seq 1 800); do
    id=$(xwininfo -root -tree 2>/dev/null | awk -v n="\"$name" 'index($0, n) {print $1; exit}')
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# Starts the program as a terminal would (a script's background job starts with SIGINT
# ignored; Ctrl+C in a terminal reaches a program whose SIGINT is at its default), with Mesa
# writing a frame-rate sample every half second of swapping into $tmp/hud/fps; sets pid and
# dialog.
start_dialog() {
  rm -rf "$tmp/hud"
  mkdir -p "$tmp/hud"
  GALLIUM_HUD=fps GALLIUM_HUD_DUMP_DIR="$tmp/hud" /usr/bin/python3 -c \
    'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
    "$program" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  dialog=$(find_window "Invitation to Varnoteskil") || { fail "no dialog: $(cat "$tmp/err")"; return 1; }
  xdotool windowfocus --sync "$dialog"
  sleep 0.2
}

# Enter in the dialog: the preselected 800x600 fullscreen; sets demo once its window is up.
start_fullscreen() {
  "$watch" 800 600 20000 >"$tmp/watch" &
  local wpid=$! i
  for i in $(seq 1 250); do grep -q ready "$tmp/watch" && break; sleep 0.02; done
  xdotool key Return
  wait "$wpid" || { fail "$1: the screen never became 800x600"; return 1; }
  demo=$(find_window "Kelvo - Varnoteskil 2008") || { fail "$1: no demo window: $(tail -n3 "$tmp/err")"; return 1; }
}

# Waits up to $1 ms for the program to end; prints how long it took.
wait_end() {
  local t0 elapsed
  t0=$(now_ms)
  while ! gone "$pid" && [ $(( $(now_ms) - t0 )) -lt "$1" ]; do sleep 0.01; done
  elapsed=$(( $(now_ms) - t0 ))
  echo "$elapsed"
}

start_xvfb || exit 1
add_mode 800 600

# --- the three ending signals while the dialog is up
for sig in INT TERM HUP; do
  start_dialog || continue
  guardian=$(pgrep -P "$pid" -x vnk-guardian)
  [ -n "$guardian" ] || fail "SIG$sig: no guardian beside the dialog"
  t0=$(now_ms)
  kill -"$sig" "$pid"
  while ! gone "$pid" || { [ -n "$guardian" ] && ! gone "$guardian"; }; do
    [ $(( $(now_ms) - t0 )) -ge 5000 ] && break
    sleep 0.01
  done
  elapsed=$(( $(now_ms) - t0 ))
  if ! gone "$pid" || { [ -n "$guardian" ] && ! gone "$guardian"; }; then
    fail "SIG$sig in the dialog: still running 5 s later"
    kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null  # bash would report the signal that ended its job
  status=$?
  pid=""
  echo "SIG$sig in the dialog: program and guardian gone after $elapsed ms, status $status"
  want=$((128 + $(kill -l "$sig")))
  [ "$status" = "$want" ] || fail "SIG$sig in the dialog: status $status, wanted $want"
  [ "$(screen_size)" = 1280x1024 ] || fail "SIG$sig in the dialog: the screen is $(screen_size)"
done

# --- a tapped Escape on the running fullscreen presentation
if start_dialog && start_fullscreen "tapped Escape"; then
  # The frame loop runs once Mesa has reported eight half-seconds of swapping: well past the
  # loading bar. (A tap during the loading would count as well, only later.)
  for i in $(seq 1 600); do
    [ "$(wc -l < "$tmp/hud/fps" 2>/dev/null || echo 0)" -ge 8 ] && break
    sleep 0.05
  done
  xdotool windowfocus --sync "$demo"
  # The run has ended for the viewer when the desktop mode is back; the process then still
  # frees its memory, which a loaded machine may take a while over.
  "$watch" 1280 1024 5000 >"$tmp/watch" &
  wpid=$!
  for i in $(seq 1 250); do grep -q ready "$tmp/watch" && break; sleep 0.02; done
  t0=$(now_ms)
  xdotool key Escape
  wait "$wpid" || fail "tapped Escape: the desktop mode is not back 5 s after the tap"
  restored=$(( $(now_ms) - t0 ))
  elapsed=$(( restored + $(wait_end 5000) ))
  if ! gone "$pid"; then
    fail "tapped Escape: still running 5 s after the desktop came back"
    kill -TERM "$pid"
    wait_end 10000 >/dev/null
  fi
  wait "$pid"
  status=$?
  pid=""
  echo "tapped Escape: desktop mode back $restored ms after the tap, process ended after $elapsed ms, status $status"
  [ "$status" = 0 ] || fail "tapped Escape: status $status: $(tail -n3 "$tmp/err")"
  [ "$(screen_size)" = 1280x1024 ] || fail "tapped Escape: the screen is $(screen_size) after the end"
fi

# --- a later run plays to the end by itself (118 s of music, on the wall clock here)
if start_dialog && start_fullscreen "later run"; then
  elapsed=$(wait_end 200000)
  if ! gone "$pid"; then
    fail "later run: still running 200 s after its window appeared"
    kill -TERM "$pid"
    wait_end 10000 >/dev/null
  fi
  wait "$pid"
  status=$?
  pid=""
  echo "later run: ended by itself $elapsed ms after its window appeared, status $status"
  [ "$elapsed" -ge 115000 ] || fail "later run: cut short after $elapsed ms: $(tail -n3 "$tmp/err")"
  [ "$status" = 0 ] || fail "later run: status $status"
  [ "$(screen_size)" = 1280x1024 ] || fail "later run: the screen is $(screen_size) after the end"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "quit paths passed"
