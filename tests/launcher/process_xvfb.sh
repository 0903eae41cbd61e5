#!/usr/bin/env bash
# The program as a process, on a private Xvfb (1280x1024, 800x600 added), fullscreen from the
# command line:
#  - SIGHUP, SIGTERM and SIGINT while it plays end it with the desktop mode put back by the
#    program itself (its display guardian is frozen with SIGSTOP meanwhile, so it cannot be
#    the one restoring), then the program ends by the signal (a shell sees 128 + its number)
#    and the guardian leaves once woken;
#  - started with descriptors 0, 1 and 2 closed in every combination, and a line for stderr to
#    come (no sound server), it plays (Mesa counts the frames it swaps) and after SIGKILL its
#    guardian still puts the desktop mode back.
#   process_xvfb.sh VARNOTESKIL
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1
source "$here/../lib/xvfb.sh"
source "$here/../lib/windows.sh"
begin_window_test
# Frame-rate samples Mesa wrote so far (one about every half second of swapping).
samples() { [ -f "$tmp/hud/fps" ] && wc -l <"$tmp/hud/fps" || echo 0; }

# Starts `--fullscreen --mode 800x600` with the descriptors in $1 (a list such as "0 2")
# closed and SIGINT at its default action, as in a terminal (a script's background job starts
# with it ignored); waits for the switched screen and two seconds of frames. Sets pid.
start_playing() {
  local closed=$1 i
  rm -rf "$tmp/hud" && mkdir -p "$tmp/hud"
  GALLIUM_HUD=fps GALLIUM_HUD_DUMP_DIR="$tmp/hud" /usr/bin/python3 -c '
import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
for fd in sys.argv[1].split():
    os.close(int(fd))
os.execv(sys.argv[2], sys.argv[2:])' "$closed" "$program" --fullscreen --mode 800x600 \
    <"$tmp/in" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  for i in $(seq 600); do
    [ "$(screen_size)" = 800x600 ] && [ "$(samples)" -ge 4 ] && return 0
    gone "$pid" && break
    sleep 0.1
  done
  return 1
}

start_xvfb || exit 1
add_mode 800 600 || exit 1
desktop=$(screen_size)
: >"$tmp/in"

echo "--- ending signals while it plays"
for sig in HUP TERM INT; do
  if ! start_playing ""; then
    fail "SIG$sig: not playing: screen $(screen_size), $(samples) samples: $(tail -n 3 "$tmp/err")"
    kill -KILL "$pid"; wait "$pid" 2>/dev/null; pid=""
    wait_screen "$desktop" 100
    continue
  fi
  guardian=$(pgrep -P "$pid" -x vnk-guardian)
  [ -n "$guardian" ] || fail "SIG$sig: no guardian"
  [ -n "$guardian" ] && kill -STOP "$guardian"
  t0=$(now_ms)
  kill -"$sig" "$pid"
  wait_screen "$desktop" 100 && restored=$(( $(now_ms) - t0 )) || restored=""
  for i in $(seq 100); do gone "$pid" && break; sleep 0.1; done
  gone "$pid" || { fail "SIG$sig: still running 10 s later"; kill -KILL "$pid"; }
  wait "$pid"
  status=$?
  pid=""
  if [ -n "$restored" ]; then
    echo "SIG$sig: desktop mode back after $restored ms with the guardian frozen, status $status"
  else
    fail "SIG$sig: the program left the screen at $(screen_size)"
  fi
  want=$((128 + $(kill -l "$sig")))
  [ "$status" = "$want" ] || fail "SIG$sig: status $status, wanted $want (ended by the signal)"
  if [ -n "$guardian" ]; then
    kill -CONT "$guardian"
    for i in $(seq 50); do gone "$guardian" && break; sleep 0.1; done
    gone "$guardian" || fail "SIG$sig: the guardian stayed"
  fi
  wait_screen "$desktop" 100 || fail "SIG$sig: screen $(screen_size) at the end"
done

echo "--- closed standard descriptors"
for closed in "0" "1" "2" "0 1" "0 2" "1 2" "0 1 2"; do
  if start_playing "$closed"; then
    played="plays ($(samples) samples)"
  else
    played=""
    fail "closed $closed: not playing: screen $(screen_size), $(samples) samples: $(tail -n 3 "$tmp/err")"
  fi
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  pid=""
  if wait_screen "$desktop" 100; then
    echo "closed $closed: ${played:-does not play}; after SIGKILL the guardian put $desktop back"
  else
    fail "closed $closed: the screen stays $(screen_size) after SIGKILL"
    xrandr -s "$desktop" >/dev/null 2>&1
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "process cases passed"
