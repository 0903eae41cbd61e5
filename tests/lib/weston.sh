# Sourced by test scripts: a private Weston compositor with XWayland, for one test.
#   start_weston headless|x11  starts Weston (headless: no input seat; x11: a window on the X
#                              display in DISPLAY, with a keyboard and pointer seat), sets
#                              WESTON_PID, WESTON_RUNTIME (XDG_RUNTIME_DIR, mode 0700),
#                              WESTON_SOCKET (for WAYLAND_DISPLAY) and WESTON_X (":N", XWayland)
#   stop_weston                stops it
# The caller's environment is left alone: pass the variables to the programs it runs.
# Weston reads a configuration of its own here, never the machine's: no panel (its launcher
# would open a terminal, which takes the keyboard, wherever a stray click lands), no screen lock
# and no idle time.

start_weston() {
  local backend=$1
  WESTON_RUNTIME=$(mktemp -d)
  chmod 700 "$WESTON_RUNTIME"
  WESTON_SOCKET="wl-test-$$"
  printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n' >"$WESTON_RUNTIME/weston.ini"
  XDG_RUNTIME_DIR=$WESTON_RUNTIME weston --config="$WESTON_RUNTIME/weston.ini" --backend="$backend-backend.so" \
    --width=1024 --height=768 --socket="$WESTON_SOCKET" --idle-time=0 --xwayland >"$WESTON_RUNTIME/weston.log" 2>&1 &
  WESTON_PID=$!
  WESTON_X=""
  local i
  for i in $(seq 1 200); do
    WESTON_X=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WESTON_RUNTIME/weston.log" | head -n1)
    [ -n "$WESTON_X" ] && [ -S "$WESTON_RUNTIME/$WESTON_SOCKET" ] && break
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$WESTON_X" ] || [ ! -S "$WESTON_RUNTIME/$WESTON_SOCKET" ]; then
    echo "start_weston: Weston did not come up:" >&2
    tail -n 5 "$WESTON_RUNTIME/weston.log" >&2
    return 1
  fi
  # XWayland starts on the first X client; this one makes it ready before the test's own.
  for i in $(seq 1 200); do
    DISPLAY=$WESTON_X xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "start_weston: XWayland did not answer on $WESTON_X" >&2
  return 1
}

stop_weston() {
  if [ -n "${WESTON_PID:-}" ]; then
    kill "$WESTON_PID" 2>/dev/null || true
    wait "$WESTON_PID" 2>/dev/null || true
    WESTON_PID=""
  fi
  if [ -n "${WESTON_RUNTIME:-}" ]; then rm -rf "$WESTON_RUNTIME"; WESTON_RUNTIME=""; fi
}
