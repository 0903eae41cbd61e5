# Sourced by test scripts that drive windows under a private X server.
#   find_window NAME [PID]   waits up to 20 s for a window whose title starts with NAME and
#                            prints its id; gives up early when process PID has ended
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
