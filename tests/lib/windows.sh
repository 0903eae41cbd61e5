# Sourced by test scripts that drive the program's windows under a private X server
# (tests/lib/xvfb.sh). They keep the program's process id in $pid, a private folder in $tmp
# and the count of failed checks in $failures.
#   find_window NAME [PID]   waits up to 20 s for a window whose title starts with NAME and
#                            prints its id; gives up early when process PID has ended
#   screen_size              the screen's current size as WxH
#   now_ms                   milliseconds since the epoch
#   wait_screen WxH TENTHS   waits up to TENTHS tenths of a second for the screen to be WxH
#   gone PID                 true once process PID has ended (or only waits to be reaped)
#   fail WHAT                reports a failed check and counts it
#   end_run                  the EXIT trap: kills $pid, stops the X server, removes $tmp
#   begin_window_test        sets up $tmp, $pid and $failures, the X11 driver with no shader
#                            cache and no sound server, and end_run as the EXIT trap
# Window ids come from xwininfo: xdotool cannot read the UTF-8 titles SDL and FLTK set.

find_window() {
  local name=$1 owner=${2:-} i id
  for i in $(seq 1 400); do
    id=$(xwininfo -root -tree 2>/dev/null | awk -v n="\"$name" 'index($0, n) {print $1; exit}')
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    if [ -n "$owner" ]; then kill -0 "$owner" 2>/dev/null || return 1; fi
    sleep 0.05
  done
  return 1
}

screen_size() {
  xrandr --current 2>/dev/null | sed -n 's/.*current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Waits up to $2 tenths of a second for the screen to be $1 (WxH).
wait_screen() {
  local i
  for i in $(seq "$2"); do [ "$(screen_size)" = "$1" ] && return 0; sleep 0.1; done
  return 1
}

# A process that has ended, or is only left to be reaped.
gone() { [ ! -e "/proc/$1" ] || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

end_run() {
  if [ -n "${pid:-}" ]; then kill -KILL "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  stop_xvfb
  rm -rf "$tmp"
}

begin_window_test() {
  tmp=$(mktemp -d)
  pid=""
  failures=0
  export SDL_VIDEODRIVER=x11 MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME="$tmp/cache"
  # No sound server here: the soundtrack runs silently on the wall clock.
  export PULSE_SERVER="unix:$tmp/no-such-socket"
  trap end_run EXIT
}
