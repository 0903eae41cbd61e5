#!/usr/bin/env bash
# Two fullscreen presentations on one private Xvfb (1280x1024, 800x600 added): A switches to
# 800x600; B, started 3 s later while A's mode is active, is refused the switch with one line
# and runs in a window (its "Mode Switch Failed" box is answered). Whichever ends last, and
# whether they end normally (SIGTERM) or are killed (SIGKILL, the guardian restores), the
# screen is 1280x1024 once both are gone, and 800x600 while A still runs.
#   two_fullscreen.sh VARNOTESKIL
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1
source "$here/../lib/xvfb.sh"
source "$here/../lib/windows.sh"
begin_window_test
pid_b=""
trap 'kill -KILL $pid_b 2>/dev/null; end_run' EXIT

# Ends process P with SIGNAL and waits for it.
end_one() {
  kill -"$2" "$1" 2>/dev/null
  local i
  for i in $(seq 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  wait "$1" 2>/dev/null
}

start_xvfb || exit 1
add_mode 800 600 || exit 1

# signal  which ends first
cases=("TERM A" "TERM B" "KILL A" "KILL B")
for c in "${cases[@]}"; do
  set -- $c
  sig=$1 first=$2
  echo "--- SIG$sig, $first ends first"
  "$program" --fullscreen --mode 800x600 >"$tmp/out_a" 2>"$tmp/err_a" &
  pid=$!
  wait_screen 800x600 100 || { fail "A did not switch: $(tail -n 2 "$tmp/err_a")"; end_one "$pid" KILL; pid=""; continue; }
  sleep 3
  "$program" --fullscreen --mode 800x600 >"$tmp/out_b" 2>"$tmp/err_b" &
  pid_b=$!
  # B's "Mode Switch Failed" box, answered with Return.
  if box=$(find_window "Error" "$pid_b"); then
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key --window "$box" Return
  else
    fail "B showed no \"Mode Switch Failed\" box"
  fi
  find_window "Kelvo - Varnoteskil 2008" "$pid_b" >/dev/null || fail "B has no window"
  grep -q "another presentation holds the display" "$tmp/err_b" || fail "B did not say why it runs in a window"
  sleep 1
  [ "$(screen_size)" = 800x600 ] || fail "with both running the screen is $(screen_size)"
  if [ "$first" = A ]; then
    end_one "$pid" "$sig"
    pid=""
    wait_screen 1280x1024 100 || fail "A ended: screen is $(screen_size)"
    end_one "$pid_b" "$sig"
    pid_b=""
  else
    end_one "$pid_b" "$sig"
    pid_b=""
    sleep 1
    [ "$(screen_size)" = 800x600 ] || fail "B ended while A runs: screen is $(screen_size)"
    end_one "$pid" "$sig"
    pid=""
  fi
  sleep 1
  wait_screen 1280x1024 100 && echo "both ended: screen 1280x1024" || fail "both ended: screen is $(screen_size)"
  # Start the next case from the desktop whatever happened.
  xrandr --output screen --mode 1280x1024 >/dev/null 2>&1
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "two fullscreen presentations leave the desktop's mode"
