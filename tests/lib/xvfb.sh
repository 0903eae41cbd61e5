# Sourced by test scripts: a private X server for one test, so tests can run side by side.
#   start_xvfb [WxH]  starts Xvfb WxHx24 (1280x1024x24) on a free display, exports DISPLAY, sets XVFB_PID
#   add_mode W H      adds a real W x H mode at 60 Hz that fullscreen windows can switch to
#   stop_xvfb         stops it
# -noreset keeps added modes when the last client leaves.

start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 1 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset >"$fdfile" 2>/dev/null &
  XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    if [ -s "$fdfile" ]; then break; fi
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "start_xvfb: the X server did not come up" >&2
  return 1
}

add_mode() {
  local w=$1 h=$2 name="${1}x${2}_60"
  # Xvfb only needs consistent numbers; the clock makes the refresh come out near 60 Hz.
  local htotal=$((w+256)) vtotal=$((h+28))
  local clock
  clock=$(awk -v a=$htotal -v b=$vtotal 'BEGIN { printf "%.2f", a*b*60/1000000 }')
  local line="$clock $w $((w+40)) $((w+168)) $htotal $h $((h+1)) $((h+5)) $vtotal +hsync +vsync"
  xrandr --newmode "$name" $line >/dev/null 2>&1 || true
  xrandr --addmode screen "$name"
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}
