#!/usr/bin/env bash
# The demo window under a private X server with an 800x600 mode added: a windowed run has a
# drawing area of exactly 800x600; a fullscreen run switches the screen and Escape brings it
# back; SIGUSR1 toggles ten times without dying or growing; a toggle is still noticed while
# minimised; a refused mode shows its box and opens a framed window; the window manager's close,
# SIGTERM and SIGINT end with status 0 and the desktop mode restored; a soundtrack that does not
# decode ends the run by itself with one message, shown after the desktop mode is back; with a
# private PulseAudio, the soundtrack is still heard after two toggles.
# Usage: host_window.sh demo_host_probe wm_close
set -u
PROBE=$1
WM_CLOSE=$2
source "$(dirname "$0")/../lib/xvfb.sh"
source "$(dirname "$0")/../lib/pulse.sh"

TMP=$(mktemp -d)
export MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME=$TMP/cache
# No sound server but in the last part: the soundtrack runs silently on the wall clock.
export SDL_AUDIODRIVER=none_for_this_test PULSE_SERVER=unix:$TMP/no-such-socket
FAILED=0
PID=""

fail() { echo "FAIL: $*"; FAILED=1; }
# A probe left running by a failed step would spoil the next one.
kill_leftover() {
  if [ -n "$PID" ]; then kill -KILL "$PID" 2>/dev/null; wait "$PID" 2>/dev/null; PID=""; fi
}
finish() {
  if [ -n "$PID" ]; then kill -KILL "$PID" 2>/dev/null; wait "$PID" 2>/dev/null; fi
  stop_pulse
  stop_xvfb
  rm -rf "$TMP"
}
trap finish EXIT

screen_size() { xdpyinfo | awk '/dimensions:/ { print $2; exit }'; }

# Waits up to $2 tenths of a second for the screen to be $1.
wait_screen() {
  local i
  for i in $(seq "$2"); do
    [ "$(screen_size)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Prints the id of a viewable demo window other than $1 (waits up to 40 s).
wait_window() {
  local i id
  for i in $(seq 400); do
    for id in $(xdotool search --onlyvisible --name 'Kelvo - Varnoteskil' 2>/dev/null); do
      if [ "$id" != "${1:-none}" ]; then echo "$id"; return 0; fi
    done
    sleep 0.1
  done
  return 1
}

geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}'; }

# Waits up to 30 s for the probe to end (it may be loading pictures); sets STATUS to its exit
# status (or "alive").
wait_exit() {
  local i
  STATUS=alive
  for i in $(seq 300); do
    if ! kill -0 "$PID" 2>/dev/null; then
      wait "$PID"; STATUS=$?; PID=""; return 0
    fi
    sleep 0.1
  done
}

# Escape held down until the process ends: the initialisation (all pictures) handles no events,
# and a press and release that arrive together are drained before any frame could see them.
hold_escape() {
  xdotool windowfocus --sync "$1"
  xdotool keydown --window "$1" Escape
  wait_exit
  xdotool keyup Escape 2>/dev/null || true
}

# Prints the process's resident size in kB once it has held within 256 kB for 1.5 s: a
# toggle's new window life loads for up to a second with its decode buffers still resident,
# and that must not count as growth.
settled_rss() {
  local i a b steady=0
  a=$(awk '/VmRSS/ { print $2 }' "/proc/$PID/status")
  for i in $(seq 40); do
    sleep 0.5
    b=$(awk '/VmRSS/ { print $2 }' "/proc/$PID/status")
    if [ $((b - a)) -le 256 ] && [ $((a - b)) -le 256 ]; then
      steady=$((steady + 1))
      [ "$steady" -ge 3 ] && break
    else
      steady=0
    fi
    a=$b
  done
  echo "$b"
}

start_xvfb || exit 1
add_mode 800 600
DESKTOP=$(screen_size)
[ "$DESKTOP" = 1280x1024 ] || fail "desktop is $DESKTOP"

echo "--- windowed 800x600, closed by the window manager's close"
"$PROBE" 800 600 32 60 1 >"$TMP/out" 2>&1 &
PID=$!
W=$(wait_window) || fail "no window"
g=$(geometry "$W")
[ "$g" = "800x600+0+0" ] && echo "drawing area $g" || fail "windowed drawing area is $g, not 800x600+0+0"
[ "$(screen_size)" = "$DESKTOP" ] || fail "a windowed run changed the screen"
"$WM_CLOSE" "$W"
wait_exit; s=$STATUS
[ "$s" = 0 ] && echo "closed, status 0" || fail "window manager close: status $s"

kill_leftover
echo "--- fullscreen 800x600, Escape"
"$PROBE" 800 600 32 60 0 >"$TMP/out" 2>&1 &
PID=$!
W=$(wait_window) || fail "no window"
wait_screen 800x600 300 && echo "screen switched to 800x600" || fail "screen is $(screen_size), not 800x600"
hold_escape "$W"
s=$STATUS
[ "$s" = 0 ] && echo "Escape: status 0" || fail "Escape: status $s"
wait_screen "$DESKTOP" 20 && echo "screen back to $DESKTOP" || fail "screen is $(screen_size) after Escape"

kill_leftover
echo "--- SIGUSR1 ten times from fullscreen"
"$PROBE" 800 600 32 60 0 >"$TMP/out" 2>&1 &
PID=$!
W=$(wait_window) || fail "no window"
wait_screen 800x600 300 || fail "no switch before the toggles"
rss_first="" rss=""
for i in $(seq 10); do
  kill -USR1 "$PID"
  if [ $((i % 2)) = 1 ]; then want=$DESKTOP; else want=800x600; fi
  wait_screen "$want" 300 || fail "toggle $i: screen $(screen_size), wanted $want"
  W=$(wait_window "$W") || { fail "toggle $i: no new window"; break; }
  kill -0 "$PID" 2>/dev/null || { fail "toggle $i: the process died"; break; }
  if [ $((i % 2)) = 1 ]; then
    g=$(geometry "$W")
    [ "$g" = "800x600+0+0" ] || fail "toggle $i: windowed drawing area $g"
  fi
  if [ "$i" = 2 ] || [ "$i" = 10 ]; then
    rss=$(settled_rss)
    [ -z "$rss_first" ] && rss_first=$rss
  fi
done
echo "VmRSS after the second toggle ${rss_first} kB, after the tenth ${rss} kB"
# A sanitizer's quarantine and shadow memory grow with every window life's pictures.
if [ -z "$rss" ]; then
  fail "no memory measure: the toggles did not get that far"
elif [ -n "${VARNOTESKIL_SANITIZE:-}" ]; then
  echo "memory growth: not checked under the $VARNOTESKIL_SANITIZE sanitizer"
else
  [ $((rss - rss_first)) -le 10240 ] || fail "memory grew by $((rss - rss_first)) kB over the toggles"
fi

echo "--- SIGUSR1 ten times 0.2 s apart (faster than a window loads): back where it began"
for i in $(seq 10); do kill -USR1 "$PID"; sleep 0.2; done
sleep 1
settled_rss >/dev/null
wait_screen 800x600 50 && echo "fullscreen again after ten quick toggles" || fail "ten quick toggles left the screen $(screen_size)"

echo "--- SIGTERM ends it with the mode restored"
kill -TERM "$PID"
wait_exit; s=$STATUS
[ "$s" = 0 ] && echo "SIGTERM: status 0" || fail "SIGTERM: status $s"
wait_screen "$DESKTOP" 20 && echo "screen back to $DESKTOP" || fail "screen is $(screen_size) after SIGTERM"

kill_leftover
echo "--- a toggle while minimised"
"$PROBE" 800 600 32 60 1 >"$TMP/out" 2>&1 &
PID=$!
W=$(wait_window) || fail "no window"
# Once every picture is loaded the frame loop runs; SDL takes an unmapped window as
# minimised (no window manager is needed for that).
settled_rss >/dev/null
xdotool windowunmap --sync "$W"
sleep 0.5
kill -USR1 "$PID"
wait_screen 800x600 300 && echo "toggled while minimised" || fail "no toggle while minimised"
W=$(wait_window "$W") || fail "no window after the minimised toggle"
kill -TERM "$PID"
wait_exit; s=$STATUS
[ "$s" = 0 ] || fail "minimised run: status $s"
wait_screen "$DESKTOP" 20 || fail "screen is $(screen_size) after the minimised run"

kill_leftover
echo "--- SIGINT in fullscreen"
# A background job of a script starts with SIGINT ignored; Ctrl+C in a terminal reaches a
# process whose SIGINT is at its default, so start it that way.
/usr/bin/python3 -c 'import os, signal, sys; signal.signal(signal.SIGINT, signal.SIG_DFL); os.execv(sys.argv[1], sys.argv[1:])' \
  "$PROBE" 800 600 32 60 0 >"$TMP/out" 2>&1 &
PID=$!
W=$(wait_window) || fail "no window"
wait_screen 800x600 300 || fail "no switch"
kill -INT "$PID"
wait_exit; s=$STATUS
[ "$s" = 0 ] && echo "SIGINT: status 0" || fail "SIGINT: status $s"
wait_screen "$DESKTOP" 20 && echo "screen back to $DESKTOP" || fail "screen is $(screen_size) after SIGINT"

kill_leftover
echo "--- a refused mode: 1024x768 is not listed"
"$PROBE" 1024 768 32 60 0 >"$TMP/out" 2>&1 &
PID=$!
BOX=""
for i in $(seq 100); do
  BOX=$(xwininfo -root -tree | awk '/"Error"/ { print $1; exit }')
  [ -n "$BOX" ] && break
  sleep 0.1
done
[ -n "$BOX" ] && echo "message box $BOX" || fail "no message box"
[ "$(screen_size)" = "$DESKTOP" ] || fail "a refused mode changed the screen"
[ -n "$BOX" ] && xdotool key --window "$BOX" Return
W=$(wait_window) || fail "no framed window after the box"
g=$(geometry "$W")
# Without a window manager there is no frame: the outer size is the drawing area.
[ "$g" = "1024x768+0+0" ] && echo "framed window $g" || fail "framed window is $g"
kill -TERM "$PID"
wait_exit; s=$STATUS
[ "$s" = 0 ] || fail "refused mode run: status $s"
[ "$(screen_size)" = "$DESKTOP" ] || fail "screen is $(screen_size) after the refused mode"

kill_leftover
echo "--- a soundtrack that does not decode, fullscreen"
"$PROBE" 800 600 32 60 0 broken-soundtrack >"$TMP/out" 2>&1 &
PID=$!
wait_exit; s=$STATUS
[ "$s" = 0 ] && echo "ended by itself, status 0" || fail "broken soundtrack: status $s"
[ "$(screen_size)" = "$DESKTOP" ] || fail "screen is $(screen_size) after the broken soundtrack"
n=$(grep -c '^message' "$TMP/out")
[ "$n" = 1 ] || fail "broken soundtrack: $n messages, wanted exactly one"
grep -qxF "message at $DESKTOP: Error: Couldn't play the soundtrack \"MP3_MUSIK\": its data are missing or do not decode as MP3." "$TMP/out" \
  && echo "one message, shown with the desktop mode back" || fail "broken soundtrack said: $(cat "$TMP/out")"

kill_leftover
echo "--- two toggles while the soundtrack plays through a private PulseAudio"
mkdir -p "$TMP/pulse"
if start_pulse "$TMP/pulse"; then
  start_recording "$TMP/pulse/rec.raw"
  SDL_AUDIODRIVER=pulseaudio "$PROBE" 800 600 32 60 1 >"$TMP/out" 2>&1 &
  PID=$!
  W=$(wait_window) || fail "no window"
  settled_rss >/dev/null
  for want in 800x600 "$DESKTOP"; do
    kill -USR1 "$PID"
    wait_screen "$want" 300 || fail "toggle to $want: screen $(screen_size)"
    W=$(wait_window "$W") || fail "toggle to $want: no new window"
  done
  settled_rss >/dev/null
  # The recording from here on must hold the music.
  from=$(stat -c %s "$TMP/pulse/rec.raw")
  sleep 2
  kill -TERM "$PID"
  wait_exit; s=$STATUS
  [ "$s" = 0 ] && echo "SIGTERM after the toggles: status 0" || fail "sound run: status $s"
  stop_recording
  if grep -q "no sound output" "$TMP/out"; then fail "played silently with a sound server running"; fi
  level=$(/usr/bin/python3 -c 'import sys, numpy as np
pcm = np.fromfile(sys.argv[1], dtype="<i2")[int(sys.argv[2]) // 2:].astype(float)
print(int(np.sqrt((pcm ** 2).mean())) if pcm.size else 0)' "$TMP/pulse/rec.raw" "$from")
  [ "$level" -ge 300 ] && echo "music after the toggles, RMS $level" || fail "music after the toggles: RMS $level"
  stop_pulse
else
  fail "no sound server"
fi

if [ "$FAILED" != 0 ]; then
  echo "--- last probe output"; cat "$TMP/out"
  exit 1
fi
echo "all window checks passed"
