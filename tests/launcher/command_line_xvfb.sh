#!/usr/bin/env bash
# The command line on a private Xvfb (1280x1024, 800x600 added): --fullscreen --mode 800x600
# switches the screen with no dialog window ever mapped and SIGTERM brings the desktop back;
# --windowed gives an 800x600 drawing area, --frame-log a line per frame (a path that cannot be
# written: status 1, one line); --list-modes prints exactly the dialog's lines;
# --version prints the project's version; a bad option gets status 2 and the usage; output that
# cannot be written (/dev/full) fails with one line; a display that is not there or a video
# driver that does not exist is named in one line with SDL's reason, status 1 (the boxes still
# appear where the X display allows). SIGTERM ends a run by that signal (status 143), and
# SIGINT, SIGTERM and SIGHUP each end a refused mode's message box within a second, the box's
# window and process with it; a framed window larger than the desktop (windowed, in place of a
# refused mode, or toggled out of a listed mode larger than the desktop) is scaled down to fit
# with one line, and a toggle back to fullscreen switches to the chosen mode.
#   command_line_xvfb.sh VARNOTESKIL DIALOG_PROBE VERSION
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1
probe=$2
version=$3
source "$here/../lib/xvfb.sh"
source "$here/../lib/windows.sh"
begin_window_test
# The id of the mapped window whose name starts with $1, if any (xwininfo reads UTF-8 titles).
window_named() {
  xwininfo -root -tree 2>/dev/null | awk -v n="\"$1" 'index($0, n) && !/has no name/ {print $1; exit}'
}
# The size of window $1 as WxH (Xvfb has no frames: the drawing area).
window_size() {
  xwininfo -id "$1" 2>/dev/null | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}
# SIGTERM, then up to 10 s for the end; sets status to the exit status.
stop_program() {
  kill -TERM "$pid"
  local i
  for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid"
  wait "$pid"
  status=$?
  pid=""
}

start_xvfb || exit 1
add_mode 800 600 || exit 1
desktop=$(screen_size)

echo "--- --fullscreen --mode 800x600: the screen switches, no dialog"
"$program" --fullscreen --mode 800x600 >"$tmp/out" 2>"$tmp/err" &
pid=$!
switched=0 dialog=0 demo=""
for i in $(seq 300); do
  [ -n "$(window_named "Invitation to Varnoteskil")" ] && dialog=1
  demo=${demo:-$(window_named "Kelvo - Varnoteskil")}
  if [ "$(screen_size)" = 800x600 ] && [ -n "$demo" ]; then switched=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
# Keep watching a while longer: the dialog must not turn up later either.
for i in $(seq 10); do [ -n "$(window_named "Invitation to Varnoteskil")" ] && dialog=1; sleep 0.1; done
[ "$switched" = 1 ] && echo "screen 800x600, demo window $demo" || fail "screen is $(screen_size), demo window '${demo}': $(cat "$tmp/err")"
[ "$dialog" = 0 ] || fail "a dialog window was mapped"
stop_program
[ "$status" = 143 ] && echo "SIGTERM: status 143, ended by the signal" || fail "SIGTERM: status $status"
for i in $(seq 30); do [ "$(screen_size)" = "$desktop" ] && break; sleep 0.1; done
[ "$(screen_size)" = "$desktop" ] && echo "screen back to $desktop" || fail "screen is $(screen_size) after SIGTERM"

echo "--- --windowed: an 800x600 drawing area; --frame-log: a line per presented frame"
"$program" --windowed --frame-log "$tmp/frames" >"$tmp/out" 2>"$tmp/err" &
pid=$!
demo=""
for i in $(seq 300); do
  demo=$(window_named "Kelvo - Varnoteskil")
  [ -n "$demo" ] && break
  sleep 0.1
done
if [ -n "$demo" ]; then
  size=$(window_size "$demo")
  [ "$size" = 800x600 ] && echo "drawing area $size" || fail "windowed drawing area is $size"
else
  fail "no demo window: $(cat "$tmp/err")"
fi
[ "$(screen_size)" = "$desktop" ] || fail "a windowed run changed the screen"
[ -z "$(window_named "Invitation to Varnoteskil")" ] || fail "a dialog window was mapped"
# A second of frames at least (the log is written a line at a time): music time rising from
# near 0, every line two numbers, ms above 0.
for i in $(seq 150); do
  [ "$(wc -l <"$tmp/frames" 2>/dev/null || echo 0)" -ge 60 ] && break
  sleep 0.1
done
stop_program
[ "$status" = 143 ] || fail "windowed SIGTERM: status $status"
log=$(awk 'NF != 2 || $2 <= 0 || $1 < last { bad++ } { last = $1 } END { printf "%d %d %.2f %.2f", NR, bad, first, last }
           NR == 1 { first = $1 }' "$tmp/frames" 2>/dev/null)
read -r lines bad first last <<<"$log"
if [ "${lines:-0}" -ge 10 ] && [ "$bad" = 0 ] && awk -v f="$first" -v l="$last" 'BEGIN { exit !(f < 1 && l > f + 0.5) }'; then
  echo "frame log: $lines lines, music $first s to $last s"
else
  fail "frame log: ${lines:-0} lines, $bad bad, music ${first:-?} s to ${last:-?} s: $(head -n3 "$tmp/frames" | tr '\n' '|')"
fi
"$program" --windowed --frame-log "$tmp/no such folder/frames" >"$tmp/out" 2>"$tmp/err"; status=$?
if [ "$status" = 1 ] && [ "$(wc -l <"$tmp/err")" = 1 ] && grep -q "frame log" "$tmp/err"; then
  echo "an unwritable frame log: status 1: $(cat "$tmp/err")"
else
  fail "an unwritable frame log: status $status, stderr [$(cat "$tmp/err")]"
fi

echo "--- a framed window larger than the desktop: scaled down to fit, its shape kept, one line"
# Cases: the start | message boxes to dismiss first (a refused mode's "Mode Switch Failed").
for case in "--windowed|0" "--fullscreen|1"; do
  IFS='|' read -r start boxes <<<"$case"
  "$program" "$start" --mode 16384x16384 >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  demo="" dismissed=0
  for i in $(seq 300); do
    box=$(xwininfo -root -tree 2>/dev/null | awk '/"Error"/ { print $1; exit }')
    if [ -n "$box" ]; then
      xdotool key --window "$box" Return
      dismissed=$((dismissed + 1))
      for j in $(seq 50); do xwininfo -id "$box" >/dev/null 2>&1 || break; sleep 0.1; done
    fi
    demo=$(window_named "Kelvo - Varnoteskil")
    [ -n "$demo" ] && [ -z "$box" ] && [ "$dismissed" -ge "$boxes" ] && break
    sleep 0.1
  done
  if [ -n "$demo" ]; then
    # The refused mode's window takes the size with its frame; Xvfb has no frames.
    size=$(window_size "$demo")
    [ "$size" = 1024x1024 ] && echo "$start: drawing area $size" || fail "$start: a 16384x16384 window came out $size"
  else
    fail "$start: no demo window: $(cat "$tmp/err")"
  fi
  [ "$dismissed" = "$boxes" ] || fail "$start: $dismissed message boxes, wanted $boxes"
  grep -q "16384x16384 window is larger than the 1280x1024 desktop; it plays in 1024x1024" "$tmp/err" \
    || fail "$start: no line about the fitted window: $(cat "$tmp/err")"
  stop_program
done

echo "--- --list-modes against the dialog's box on the same display"
"$program" --list-modes >"$tmp/listed" 2>"$tmp/err"; status=$?
[ "$status" = 0 ] || fail "--list-modes: status $status: $(cat "$tmp/err")"
timeout 20 "$probe" demo >"$tmp/probe" 2>&1 || fail "the dialog probe failed: $(cat "$tmp/probe")"
sed -n 's/^line=//p' "$tmp/probe" >"$tmp/dialog"
if [ -s "$tmp/dialog" ] && cmp -s "$tmp/listed" "$tmp/dialog"; then
  echo "both list $(wc -l <"$tmp/listed") lines: $(tr '\n' '|' <"$tmp/listed")"
else
  fail "--list-modes printed [$(tr '\n' '|' <"$tmp/listed")], the dialog lists [$(tr '\n' '|' <"$tmp/dialog")]"
fi

echo "--- --version, a bad option"
out=$("$program" --version 2>&1); status=$?
[ "$status" = 0 ] && [ "$out" = "varnoteskil $version" ] && echo "$out" || fail "--version: status $status, '$out'"
"$program" --mode 800by600 >"$tmp/out" 2>"$tmp/err"; status=$?
[ "$status" = 2 ] || fail "a malformed --mode: status $status"
[ ! -s "$tmp/out" ] || fail "a malformed --mode wrote to stdout"
head -n1 "$tmp/err" | grep -q "800by600" || fail "no one-line message naming the value: $(head -n1 "$tmp/err")"
sed -n 2p "$tmp/err" | grep -q "^Usage: " || fail "no usage after the message"

echo "--- output that cannot be written: a failing status and one line saying so"
for option in --help --version --list-modes; do
  "$program" $option >/dev/full 2>"$tmp/err"; status=$?
  if [ "$status" != 0 ] && [ "$(wc -l <"$tmp/err")" = 1 ] && grep -q "write error" "$tmp/err"; then
    echo "$option >/dev/full: status $status: $(cat "$tmp/err")"
  else
    fail "$option >/dev/full: status $status, stderr [$(cat "$tmp/err")]"
  fi
done

echo "--- a display that is not there, a video driver that does not exist"
# One line on stderr naming the display or the driver, with SDL's reason after it, status 1.
# With the X display still there for it, the two message boxes appear and are dismissed.
# Cases: the environment | what the line names | boxes.
for case in "-u SDL_VIDEODRIVER XDG_RUNTIME_DIR=$tmp DISPLAY=:69|':69'|0" "DISPLAY=:69|':69' with the video driver 'x11'|0" \
            "SDL_VIDEODRIVER=bogus|'bogus'|2"; do
  IFS='|' read -r variable name boxes <<<"$case"
  # shellcheck disable=SC2086  # the environment is words for env
  env $variable "$program" --windowed >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  dismissed=0
  for i in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    box=$(xwininfo -root -tree 2>/dev/null | awk '/"Error"/ { print $1; exit }')
    if [ -n "$box" ]; then
      xdotool key --window "$box" Return
      dismissed=$((dismissed + 1))
      for j in $(seq 50); do xwininfo -id "$box" >/dev/null 2>&1 || break; sleep 0.1; done
    fi
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && { fail "$variable: still running 20 s later"; kill -KILL "$pid"; }
  wait "$pid"; status=$?; pid=""
  line=$(cat "$tmp/err")
  if [ "$status" = 1 ] && [ "$(wc -l <"$tmp/err")" = 1 ] && [[ "$line" == *"$name"*": "?* ]] && [ "$dismissed" = "$boxes" ]; then
    echo "$variable: status 1, $dismissed boxes: $line"
  else
    fail "$variable: status $status, $dismissed boxes (wanted $boxes), stderr [$line]"
  fi
done

echo "--- the refused mode's box ends on each ending signal within a second"
for sig in INT TERM HUP; do
  # (a background job of a script starts with SIGINT ignored, which the program keeps)
  env --default-signal=INT "$program" --fullscreen --mode 1234x567 >/dev/null 2>&1 &
  pid=$!
  box=""
  for i in $(seq 100); do box=$(window_named Error); [ -n "$box" ] && break; sleep 0.1; done
  [ -n "$box" ] || fail "SIG$sig: no box for the refused mode"
  kill -"$sig" "$pid"
  for i in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "SIG$sig: the box outlived the signal by a second"; kill -KILL "$pid"; wait "$pid"
  else
    wait "$pid"; status=$?
    want=$((128 + $(kill -l "$sig")))
    [ "$status" = "$want" ] && echo "SIG$sig: ended with status $status" || fail "SIG$sig: status $status, not $want"
  fi
  pid=""
  # SDL draws the box in a child process: it goes with the program.
  for i in $(seq 50); do [ -z "$(window_named Error)" ] && break; sleep 0.02; done
  [ -z "$(window_named Error)" ] || fail "SIG$sig: the box is still up after the program ended"
  pkill -KILL -f -- "--mode 1234x567" && fail "SIG$sig: a process of the program outlived it"
done

echo "--- a listed mode larger than the desktop: toggled to a window that fits, and back to the mode"
# A 1920x1200 screen whose desktop is 1280x1024: 1920x1200 stays listed.
stop_xvfb
start_xvfb 1920x1200 || exit 1
add_mode 1280 1024 || exit 1
xrandr --output screen --mode 1280x1024_60 >/dev/null 2>&1
wait_screen 1280x1024 30 || fail "the desktop did not become 1280x1024"
demo_size() {
  local id
  id=$(window_named "Kelvo - Varnoteskil")
  [ -n "$id" ] && window_size "$id"
}
# Waits up to 10 s for the screen to be $1 and the demo window $2.
wait_for() {
  local i
  for i in $(seq 100); do
    [ "$(screen_size)" = "$1" ] && [ "$(demo_size)" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# Cases: the start | the screen and window first | after one toggle | after two | fitted windows.
for case in "--fullscreen|1920x1200 1920x1200|1280x1024 1280x800|1920x1200 1920x1200|1" \
            "--windowed|1280x1024 1280x800|1920x1200 1920x1200|1280x1024 1280x800|2"; do
  IFS='|' read -r start first once twice fitted <<<"$case"
  "$program" "$start" --mode 1920x1200 >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  step=0
  for want in "$first" "$once" "$twice"; do
    [ "$step" = 0 ] || kill -USR1 "$pid"
    step=$((step + 1))
    if wait_for $want; then
      echo "$start, after $((step - 1)) toggles: screen and window $want"
    else
      fail "$start, after $((step - 1)) toggles: screen $(screen_size), window $(demo_size), wanted $want"
    fi
    [ -z "$(window_named Error)" ] || fail "$start, after $((step - 1)) toggles: a box is up"
  done
  stop_program
  fits=$(grep -c "1920x1200 window is larger than the 1280x1024 desktop; it plays in 1280x800" "$tmp/err")
  [ "$fits" = "$fitted" ] || fail "$start: $fits lines about a fitted window, wanted $fitted: $(cat "$tmp/err")"
  wait_screen 1280x1024 30 || fail "$start: the screen is $(screen_size) after SIGTERM"
done

# No display at all (the dialog and --list-modes): tests/e2e/e2e.sh.

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "command line cases passed"
