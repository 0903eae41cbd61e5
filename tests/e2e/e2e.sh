#!/usr/bin/env bash
# The whole program under a private Xvfb (1280x1024, 800x600 added): the dialog, the switch to
# the chosen mode, the demo window, Escape, the windowed drawing area, stderr with no sound
# server (one line), and no display at all (one line that says so).
#   e2e.sh VARNOTESKIL SCREEN_WATCH
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1
watch=$2
source "$here/../lib/xvfb.sh"
source "$here/../lib/windows.sh"
begin_window_test

# Starts the program and focuses its dialog; sets pid and dialog.
start_dialog() {
  "$program" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  dialog=$(find_window "Invitation to Varnoteskil" "$pid") || { fail "no dialog: $(cat "$tmp/err")"; return 1; }
  xdotool windowfocus --sync "$dialog"
  sleep 0.2
}

# Holds Escape on the demo window until the program ends; checks it ends with status 0. The
# time from the key to the end is printed: about a quarter to half a second once the frame loop
# runs. The check itself allows thirty seconds, since a busy machine may still be loading the
# pictures when the key goes down, and the key only counts from the first frame.
escape_ends() {
  local name=$1 demo=$2
  xdotool windowfocus --sync "$demo"
  sleep 3
  local t0
  t0=$(now_ms)
  xdotool keydown Escape
  while kill -0 "$pid" 2>/dev/null && [ $(( $(now_ms) - t0 )) -lt 30000 ]; do
    sleep 0.02
  done
  local t1
  t1=$(now_ms)
  xdotool keyup Escape
  if kill -0 "$pid" 2>/dev/null; then
    fail "$name: still running 30 s after Escape"
    kill -KILL "$pid"
  fi
  wait "$pid"
  local status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$name: exit status $status: $(tail -n3 "$tmp/err")"
  echo "$name: ended $((t1 - t0)) ms after Escape"
}

start_xvfb || exit 1
add_mode 800 600 || exit 1

# Enter starts fullscreen in the preselected 800x600: the screen switches, the demo window
# opens, Escape ends it and the desktop mode is back.
if start_dialog; then
  "$watch" 800 600 20000 >"$tmp/watch" &
  wpid=$!
  for i in $(seq 1 250); do grep -q ready "$tmp/watch" && break; sleep 0.02; done
  xdotool key Return
  wait "$wpid" || fail "Enter: the screen never became 800x600: $(tail -n1 "$tmp/watch")"
  if demo=$(find_window "Kelvo - Varnoteskil 2008" "$pid"); then
    escape_ends "fullscreen" "$demo"
    [ "$(screen_size)" = 1280x1024 ] || fail "fullscreen: the screen is $(screen_size) after the end"
    # Without a sound server: the one line about silent music, nothing from the sound libraries.
    if grep -q '^ALSA lib' "$tmp/err" || [ "$(grep -c . "$tmp/err")" -gt 1 ]; then
      fail "fullscreen: stderr holds more than the one audio line: $(head -n5 "$tmp/err")"
    fi
  else
    fail "Enter: no demo window: $(tail -n3 "$tmp/err")"
  fi
fi

# "Windowed" ticked: the drawing area is exactly 800x600 and the screen never changes.
if start_dialog; then
  xdotool mousemove --window "$dialog" 192 250 click 1
  sleep 0.2
  xdotool key Return
  if demo=$(find_window "Kelvo - Varnoteskil 2008" "$pid"); then
    sleep 0.5
    geometry=$(xwininfo -id "$demo" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$geometry" = 800x600 ] || fail "windowed: drawing area $geometry"
    [ "$(screen_size)" = 1280x1024 ] || fail "windowed: the screen is $(screen_size)"
    escape_ends "windowed" "$demo"
  else
    fail "windowed: no demo window: $(tail -n3 "$tmp/err")"
  fi
fi

# Escape in the dialog leaves at once with status 0 and no demo window.
if start_dialog; then
  t0=$(now_ms)
  xdotool key Escape
  while kill -0 "$pid" 2>/dev/null && [ $(( $(now_ms) - t0 )) -lt 10000 ]; do sleep 0.02; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "dialog Escape: still running 10 s later"
  fi
  echo "dialog Escape: ended $(( $(now_ms) - t0 )) ms after the key"
  wait "$pid"
  status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "dialog Escape: status $status"
fi

# No display at all: one clear line of our own and a failure status, no crash, no hang and no
# library's lines. Without XDG_RUNTIME_DIR libwayland would complain if asked; with one that
# holds no compositor's socket the Wayland side is asked and answers nothing.
empty_runtime=$(mktemp -d)
for case in "dialog|show the setup dialog on|" "--list-modes|list the modes of|" \
            "dialog|show the setup dialog on|$empty_runtime" "--list-modes|list the modes of|$empty_runtime"; do
  IFS='|' read -r what words runtime <<<"$case"
  args=(); [ "$what" = dialog ] || args=("$what")
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ${runtime:+XDG_RUNTIME_DIR=$runtime} \
    timeout 20 "$program" "${args[@]}" >"$tmp/out" 2>"$tmp/err"
  status=$?
  label="no display, $what${runtime:+, an empty XDG_RUNTIME_DIR}"
  [ "$status" -eq 1 ] || fail "$label: status $status: $(cat "$tmp/err")"
  grep -q "^varnoteskil: no display to $words: no X display is set (DISPLAY is empty) and no Wayland compositor" "$tmp/err" \
    || fail "$label: said: $(cat "$tmp/err")"
  [ "$(wc -l < "$tmp/err")" = 1 ] || fail "$label: more than the one line: $(cat "$tmp/err")"
  [ -s "$tmp/out" ] && fail "$label: wrote to stdout: $(cat "$tmp/out")"
  echo "$label: $(cat "$tmp/err")"
done
rmdir "$empty_runtime"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "end-to-end cases passed"
