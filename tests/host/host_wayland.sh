#!/usr/bin/env bash
# The presentation in Wayland sessions, each on a private Weston with XWayland. Frames are
# counted by Mesa (GALLIUM_HUD=fps writes one sample about every half second to
# GALLIUM_HUD_DUMP_DIR/fps for every buffer swap of a window), and every run must end with
# status 143 on SIGTERM (ended by it after the teardown).
#   On a headless Weston, which offers no input seat (SDL 2.26's wayland driver dies there):
#     the default driver (X11 through XWayland), fullscreen in an emulated 800x600;
#     SDL_VIDEODRIVER=wayland: no crash, one line says the X display is used instead, it plays;
#     no X display at all: no crash, status 1 and one line saying why.
#   On a Weston with a seat (its x11 backend, as a window on a private Xvfb):
#     SDL_VIDEODRIVER=wayland fullscreen 800x600 (SDL's emulated mode: nothing is switched)
#     and windowed; no X display at all, --fullscreen and --windowed (the wayland driver);
#     SIGUSR1 toggles and Escape ends it (keys from the Xvfb under Weston's window), with no
#     libdecor plugin and with the installed frame plugin;
#     SDL_VIDEODRIVER=wayland with no option: the dialog opens through XWayland, Enter plays.
# Usage: host_wayland.sh VARNOTESKIL
set -u
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/xvfb.sh"
source "$here/../lib/weston.sh"
tmp=$(mktemp -d)
pid=""
failures=0
export MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME="$tmp/cache"
# No sound server here: the soundtrack runs silently on the wall clock.
export PULSE_SERVER="unix:$tmp/no-such-socket"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  stop_weston
  stop_xvfb
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the program for about 8 s in the session: NAME DRIVER(or -) XDISPLAY(or -) ARGS...
# Sets samples (fps samples Mesa wrote), status and leaves stderr in $tmp/err.
play() {
  local name=$1 driver=$2 xdisplay=$3
  shift 3
  rm -rf "$tmp/hud" && mkdir -p "$tmp/hud"
  local vars=(XDG_RUNTIME_DIR="$WESTON_RUNTIME" WAYLAND_DISPLAY="$WESTON_SOCKET"
              GALLIUM_HUD=fps GALLIUM_HUD_DUMP_DIR="$tmp/hud")
  [ "$driver" != - ] && vars+=(SDL_VIDEODRIVER="$driver")
  [ "$xdisplay" != - ] && vars+=(DISPLAY="$xdisplay")
  env -u DISPLAY "${vars[@]}" "$program" "$@" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  sleep 8
  finish_run
  samples=$( [ -f "$tmp/hud/fps" ] && wc -l <"$tmp/hud/fps" || echo 0)
  echo "$name: $samples fps samples, status $status"
}

# SIGTERM (when still running), then up to 10 s for the end; sets status.
finish_run() {
  kill -TERM "$pid" 2>/dev/null
  local i
  for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { fail "still running 10 s after SIGTERM"; kill -KILL "$pid"; }
  wait "$pid"
  status=$?
  pid=""
}

# A run that must have drawn frames (at least 4 samples: two seconds of swapping) and ended by
# the SIGTERM after its teardown (a shell sees 143).
expect_played() {
  local name=$1
  [ "$status" = 143 ] || fail "$name: status $status: $(grep -v '^ALSA' "$tmp/err" | tail -n 3)"
  [ "$samples" -ge 4 ] || fail "$name: only $samples fps samples: $(grep -v '^ALSA' "$tmp/err" | tail -n 3)"
}

echo "=== headless Weston (no input seat)"
start_weston headless || exit 1
play "default driver, fullscreen 800x600" - "$WESTON_X" --fullscreen --mode 800x600
expect_played "default driver"
grep -q "Mode Switch Failed" "$tmp/err" && fail "default driver: the emulated mode was refused"

play "SDL_VIDEODRIVER=wayland, windowed" wayland "$WESTON_X" --windowed
expect_played "wayland without a seat"
grep -q "no input seat" "$tmp/err" && echo "  said: $(grep "no input seat" "$tmp/err")" \
  || fail "wayland without a seat: no line about the seat"

play "no X display" - - --windowed
[ "$status" = 1 ] || fail "no X display, no seat: status $status (139 is the crash)"
grep -q "no input seat" "$tmp/err" || fail "no X display, no seat: no line saying why"
stop_weston

echo "=== Weston with a seat (x11 backend on a private Xvfb)"
start_xvfb || exit 1
start_weston x11 || exit 1
play "SDL_VIDEODRIVER=wayland, fullscreen 800x600" wayland "$WESTON_X" --fullscreen --mode 800x600
expect_played "wayland fullscreen"
grep -q "Mode Switch Failed" "$tmp/err" && fail "wayland fullscreen: the emulated mode was refused"
play "SDL_VIDEODRIVER=wayland, windowed" wayland "$WESTON_X" --windowed
expect_played "wayland windowed"
play "no X display, --fullscreen" - - --fullscreen
expect_played "no X display, fullscreen"
play "no X display, --windowed" - - --windowed
expect_played "no X display, windowed"

# libdecor draws the window frame through a plugin (libdecor-0-plugin-1-cairo, on every GNOME
# desktop); without one SDL leaves libdecor out. The toggles run both ways on every machine:
# once with an empty plugin folder, once with the installed plugin's.
real_plugins=$(dpkg -L libdecor-0-plugin-1-cairo 2>/dev/null | grep '/plugins-1/[^/]*\.so$' | head -n1)
real_plugins=${real_plugins%/*}
mkdir -p "$tmp/no-plugins"
[ -n "$real_plugins" ] || fail "libdecor-0-plugin-1-cairo is not installed (scripts/install-deps.sh installs it)"
for plugins in "$tmp/no-plugins" $real_plugins; do
  echo "--- SDL_VIDEODRIVER=wayland, LIBDECOR_PLUGIN_DIR=$plugins: SIGUSR1 toggles three times, each window life draws; Escape ends it"
  rm -rf "$tmp/hud" && mkdir -p "$tmp/hud"
  env -u DISPLAY XDG_RUNTIME_DIR="$WESTON_RUNTIME" WAYLAND_DISPLAY="$WESTON_SOCKET" SDL_VIDEODRIVER=wayland \
    LIBDECOR_PLUGIN_DIR="$plugins" GALLIUM_HUD=fps GALLIUM_HUD_DUMP_DIR="$tmp/hud" "$program" --fullscreen \
    >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  sleep 6
  # Fullscreen, framed, fullscreen again, framed: each toggle starts a new window life, whose
  # new OpenGL context makes Mesa write a new fps file (the old one is unlinked first). Each
  # life must draw: 3 samples (a second and a half of swapping) within 20 s of its toggle.
  for toggle in 1 2 3; do
    rm -f "$tmp/hud/fps"
    kill -USR1 "$pid" 2>/dev/null
    drawn=0
    for i in $(seq 80); do
      kill -0 "$pid" 2>/dev/null || break
      drawn=$( [ -f "$tmp/hud/fps" ] && wc -l <"$tmp/hud/fps" || echo 0)
      [ "$drawn" -ge 3 ] && break
      sleep 0.25
    done
    kill -0 "$pid" 2>/dev/null || { fail "toggle $toggle: the process ended: $(grep -v '^ALSA' "$tmp/err" | tail -n 2)"; break; }
    [ "$drawn" -ge 3 ] && echo "toggle $toggle: the new window life draws ($drawn fps samples)" \
      || fail "toggle $toggle: the new window life drew $drawn fps samples in 20 s"
  done
  # With the plugin libdecor must really have drawn with it, not fallen back.
  [ "$plugins" = "$real_plugins" ] && grep -q "No plugins found" "$tmp/err" && fail "libdecor found no plugin in $plugins"
  # Weston's x11 backend takes its keyboard from the Xvfb it draws on: the key goes to Weston's
  # window there, and Weston hands it to the focused surface, ours.
  xdotool mousemove 512 384 click 1 sleep 0.5 keydown Escape sleep 0.5 keyup Escape
  for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "Escape did not end it"
    finish_run
  else
    wait "$pid"; status=$?; pid=""
    [ "$status" = 0 ] && echo "Escape: status 0" || fail "Escape: status $status"
  fi
done

echo "--- SDL_VIDEODRIVER=wayland, no option: the dialog through XWayland"
rm -rf "$tmp/hud" && mkdir -p "$tmp/hud"
env XDG_RUNTIME_DIR="$WESTON_RUNTIME" WAYLAND_DISPLAY="$WESTON_SOCKET" SDL_VIDEODRIVER=wayland DISPLAY="$WESTON_X" \
  GALLIUM_HUD=fps GALLIUM_HUD_DUMP_DIR="$tmp/hud" "$program" >"$tmp/out" 2>"$tmp/err" &
pid=$!
dialog=""
for i in $(seq 200); do
  dialog=$(DISPLAY=$WESTON_X xwininfo -root -tree 2>/dev/null | awk '/"Invitation to Varnoteskil/ {print $1; exit}')
  [ -n "$dialog" ] && break
  sleep 0.1
done
if [ -n "$dialog" ]; then
  echo "dialog $dialog on XWayland $WESTON_X"
  DISPLAY=$WESTON_X xdotool windowactivate --sync "$dialog" 2>/dev/null || DISPLAY=$WESTON_X xdotool windowfocus "$dialog"
  sleep 0.5
  DISPLAY=$WESTON_X xdotool key Return
  sleep 8
  finish_run
  samples=$( [ -f "$tmp/hud/fps" ] && wc -l <"$tmp/hud/fps" || echo 0)
  echo "after Enter: $samples fps samples, status $status"
  expect_played "dialog then wayland"
else
  fail "no dialog window on XWayland: $(tail -n 3 "$tmp/err")"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "wayland cases passed"
