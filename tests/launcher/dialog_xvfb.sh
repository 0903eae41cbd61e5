#!/usr/bin/env bash
# The setup dialog under a private Xvfb (1280x1024 with 640x480 and 800x600 added): driven from
# its own event loop, and by keyboard and mouse through xdotool.
#   dialog_xvfb.sh DIALOG_PROBE
set -u
here=$(cd "$(dirname "$0")" && pwd)
probe=$1
source "$here/../lib/xvfb.sh"
tmp=$(mktemp -d)
pid=""
failures=0
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  stop_xvfb
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_VIDEODRIVER=x11

start_xvfb || exit 1
add_mode 640 480 || exit 1
add_mode 800 600 || exit 1
# The display lists 1280x1024 at 0 Hz (a rate it does not know: offered without one), then
# 640x480 and 800x600 at 60 Hz: the box holds three lines, SDL lists the larger first, and
# 800x600 (line 1) is preselected.

# Runs the probe with ARGS, waits for it (10 s at most) and checks its output holds every
# expected fragment.
expect_run() {
  local name=$1; shift
  local args=$1; shift
  timeout 10 "$probe" $args >"$tmp/out" 2>"$tmp/err"
  local status=$?
  [ "$status" -eq 0 ] || fail "$name: status $status: $(cat "$tmp/err")"
  local want
  for want in "$@"; do
    grep -q -- "$want" "$tmp/out" || fail "$name: no '$want' in: $(tr '\n' ' ' <"$tmp/out")"
  done
}

#          name        probe args  expected output
expect_run "die line 2" "die 2" "shown=0" "lines=3 " "Aborted=0 ScreenWidth=640 ScreenHeight=480 ColorDepth=32 RefreshRate=60 VerticalSync=1 Windowed=0"
expect_run "die line 1" "die 1" "Aborted=0 ScreenWidth=800 ScreenHeight=600 ColorDepth=32 RefreshRate=60"
expect_run "die line 0" "die 0" "line=1280 x 1024, 32 bpp$" "Aborted=0 ScreenWidth=1280 ScreenHeight=1024 ColorDepth=32 RefreshRate=0"
expect_run "demo"       "demo"  "shown=0" "selected=1" "Aborted=1 ScreenWidth=800 ScreenHeight=600 ColorDepth=32 RefreshRate=60 VerticalSync=1 Windowed=0"
expect_run "close box"  "close" "shown=0" "Aborted=1"
# Centred on the 1280x1024 screen, fixed at 625x500.
expect_run "placement"  "demo"  "x=327 y=262 w=625 h=500"

# Starts the probe waiting for keys; sets pid and win once its window is mapped and focused.
start_keys() {
  "$probe" keys >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  win=""
  local i
  for i in $(seq 1 200); do
    win=$(xdotool search --onlyvisible --name "Invitation to Varnoteskil" 2>/dev/null | head -n1)
    [ -n "$win" ] && break
    sleep 0.05
  done
  [ -n "$win" ] || { fail "the dialog window did not appear"; return 1; }
  xdotool windowfocus --sync "$win"
  sleep 0.2
}

# Waits for the probe to end by itself within a second and checks its output.
expect_end() {
  local name=$1; shift
  local i
  for i in $(seq 1 20); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$name: the dialog is still open"
    kill "$pid"
  fi
  wait "$pid"
  pid=""
  local want
  for want in "$@"; do
    grep -q -- "$want" "$tmp/out" || fail "$name: no '$want' in: $(tr '\n' ' ' <"$tmp/out")"
  done
}

# Keys go through XTEST to the focused window: a key sent to one window would lose its release
# when the window closes on the press, and the server would auto-repeat it into the next test.

# Enter presses "Die!" with the preselected line and the boxes as they start.
if start_keys; then
  xdotool key Return
  expect_end "Enter" "Aborted=0 ScreenWidth=800 ScreenHeight=600 ColorDepth=32 RefreshRate=60 VerticalSync=1 Windowed=0"
fi

# Escape leaves as "Demo" does.
if start_keys; then
  xdotool key Escape
  expect_end "Escape" "Aborted=1"
fi

# Clicking both check boxes flips them; Enter then starts with the new states.
if start_keys; then
  xdotool mousemove --window "$win" 192 227 click 1
  xdotool mousemove --window "$win" 192 250 click 1
  sleep 0.2
  xdotool key Return
  expect_end "check boxes" "Aborted=0 ScreenWidth=800 ScreenHeight=600 ColorDepth=32 RefreshRate=60 VerticalSync=0 Windowed=1"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "dialog cases passed"
