#!/usr/bin/env bash
# A display that gives no refresh rates: Xvfb as it starts (its 1280x1024 at 0 Hz) with an
# 800x600 mode added at 0 Hz too. Both modes are offered, under captions that claim no rate
# (--list-modes prints the dialog's lines), and the dialog's 800x600 line switches the screen;
# SIGTERM brings 1280x1024 back.
#   unknown_rate_xvfb.sh VARNOTESKIL
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1
source "$here/../lib/xvfb.sh"
source "$here/../lib/windows.sh"
begin_window_test

start_xvfb || exit 1
# A zero dot clock: the display cannot say the mode's rate.
xrandr --newmode 800x600_unknown 0 800 840 968 1056 600 601 605 628 >/dev/null 2>&1
xrandr --addmode screen 800x600_unknown || { echo "FAIL: cannot add 800x600"; exit 1; }

lines=$("$program" --list-modes 2>"$tmp/err")
expected=$'1280 x 1024, 32 bpp\n800 x 600, 32 bpp'
[ "$lines" = "$expected" ] && echo "--list-modes: $(echo "$lines" | paste -sd '|')" \
  || fail "--list-modes printed '$lines', wanted '$expected'"

"$program" >"$tmp/out" 2>"$tmp/err" &
pid=$!
if dialog=$(find_window "Invitation to Varnoteskil" "$pid"); then
  xdotool windowfocus --sync "$dialog"
  sleep 0.3
  # The resolution box opens its list on a click; Down and Return take the second line.
  xdotool mousemove --window "$dialog" 280 202 click 1
  sleep 0.5
  xdotool key Down Return
  sleep 0.3
  xdotool windowfocus --sync "$dialog"
  xdotool key Return
  for i in $(seq 150); do [ "$(screen_size)" = 800x600 ] && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  [ "$(screen_size)" = 800x600 ] && echo "the 800 x 600 line switched the screen" \
    || fail "screen is $(screen_size) after \"Die!\": $(grep -v '^ALSA' "$tmp/err" | tail -n 2)"
  grep -q "Mode Switch Failed" "$tmp/err" && fail "the switch was refused"
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  pid=""
  # Ended by the signal after its own teardown: a shell sees 143.
  [ "$status" = 143 ] || fail "SIGTERM: status $status"
  for i in $(seq 30); do [ "$(screen_size)" = 1280x1024 ] && break; sleep 0.1; done
  [ "$(screen_size)" = 1280x1024 ] && echo "screen back to 1280x1024" || fail "screen is $(screen_size) after the end"
else
  fail "no dialog: $(tail -n 2 "$tmp/err")"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "modes of unknown rate are offered and switched to"
