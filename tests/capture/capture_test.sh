#!/usr/bin/env bash
# The frame renderer's video mode end to end, read back by FFmpeg's own tools: bad options stop
# it with status 2 and unwritable or full targets with status 1, leaving the user's files as
# they were; the video holds exactly the PNG mode's frames (PSNR floor below) at the asked rate;
# its sound is the soundtrack in step with the first frame, for a span from 0 and one mid-song;
# a render stopped by SIGTERM, SIGINT or SIGHUP leaves a file ffprobe reads, and so does one
# whose stderr closed; a name as long as the folder allows is written.
# Usage: capture_test.sh RENDERER PYTHON MP3
set -euo pipefail
RENDER=$1
PY=$2
MP3=$3
HERE=$(cd "$(dirname "$0")" && pwd)
T=$(mktemp -d -t capture-test-XXXXXX)
trap 'rm -rf "$T"' EXIT
export MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME="$T/cache"
# The lowest PSNR a frame may have against its PNG at the default quality (CRF 18, 960x540):
# measured 36.9 dB at worst, most of the loss being yuv420p's halved colour resolution.
FLOOR_DB=36
fail=0
check() { if ! "$@"; then echo "FAILED: $*" >&2; fail=1; fi; }
# The files in a folder, one per line, for before/after comparisons.
listing() { (cd "$1" && find . -mindepth 1 | sort && md5sum ./* 2>/dev/null || true); }

# --- bad options: status 2, a message, nothing written ---
mkdir -p "$T/bad"
touch "$T/plainfile"
while IFS='|' read -r what args; do
  [ -z "$what" ] && continue
  set +e
  # shellcheck disable=SC2086
  "$RENDER" ${args//OUT/$T/bad} >"$T/bad.log" 2>&1
  rc=$?
  set -e
  if [ "$rc" != 2 ]; then echo "FAILED: $what: status $rc, want 2" >&2; cat "$T/bad.log" >&2; fail=1; fi
  if ! grep -q 'varnoteskil-render:' "$T/bad.log"; then echo "FAILED: $what: no message" >&2; fail=1; fi
  if [ -n "$(ls -A "$T/bad")" ]; then echo "FAILED: $what: wrote $(ls "$T/bad")" >&2; fail=1; rm -rf "$T/bad"/*; fi
done <<CASES
unknown extension|--video OUT/v.avi --to 1
no extension|--video OUT/video --to 1
odd size|--video OUT/v.mp4 --size 641x360 --to 1
beats in video mode|--video OUT/v.mp4 --beats 1,2
both sinks|--video OUT/v.mp4 --out OUT --to 1
quality past the scale|--video OUT/v.mp4 --quality 52 --to 1
quality not a number|--video OUT/v.mp4 --quality high --to 1
quality without video|--out OUT --quality 18 --from 0 --to 1
span after the end|--video OUT/v.mp4 --from 271 --to 280
pictures after the end|--out OUT --from 300 --to 301
too large for the encoder|--video OUT/v.mp4 --size 16300x16300 --to 0.5 --fps 1
the largest square mode|--video OUT/v.mp4 --size 16384x16384 --to 0.5 --fps 1
CASES

# --- unwritable targets and write failures: status 1, a message, the user's files untouched ---
mkdir -p "$T/user/folder.mp4"
printf 'the user kept this\n' >"$T/user/old.mp4"
before=$(listing "$T/user")
mkdir -p "$T/full"
while IFS='|' read -r what how target; do
  [ -z "$what" ] && continue
  set +e
  case $how in
    plain) "$RENDER" --video "$target" --size 320x240 --fps 10 --to 2 >"$T/w.log" 2>&1 ;;
    fsize) (ulimit -f 64; exec "$RENDER" --video "$target" --size 320x240 --fps 10 --to 16 >"$T/w.log" 2>&1) ;;
  esac
  rc=$?
  set -e
  if [ "$rc" != 1 ]; then echo "FAILED: $what: status $rc, want 1" >&2; cat "$T/w.log" >&2; fail=1; fi
  if ! grep -q 'varnoteskil-render: ' "$T/w.log"; then echo "FAILED: $what: no message" >&2; fail=1; fi
  echo "$what: $(grep 'varnoteskil-render:' "$T/w.log" | head -1)"
done <<CASES
missing folder|plain|$T/user/nofolder/v.mp4
under a plain file|plain|$T/plainfile/v.mp4
target is a folder|plain|$T/user/folder.mp4
file size limit reached|fsize|$T/user/old.mp4
CASES
after=$(listing "$T/user")
if [ "$before" != "$after" ]; then echo "FAILED: the user's folder changed:" >&2; diff <(echo "$before") <(echo "$after") >&2; fail=1; fi

# A really full disk, where a private mount is allowed (root here; skipped elsewhere).
if unshare -m true 2>/dev/null; then
  set +e
  unshare -m sh -c '
    mount -t tmpfs -o size=96k tmpfs "$1" || exit 99
    printf "the user kept this\n" >"$1/old.mp4"
    "$2" --video "$1/old.mp4" --size 320x240 --fps 10 --to 16 >"$1/../full.log" 2>&1
    rc=$?
    ls -A "$1" >"$1/../full.ls"; cat "$1/old.mp4" >"$1/../full.old"
    exit $rc' sh "$T/full" "$RENDER"
  rc=$?
  set -e
  echo "full disk: $(grep 'varnoteskil-render:' "$T/full.log" | head -1)"
  if [ "$rc" != 1 ]; then echo "FAILED: full disk: status $rc, want 1" >&2; cat "$T/full.log" >&2; fail=1; fi
  check grep -q 'No space left on device' "$T/full.log"
  check test "$(cat "$T/full.ls")" = old.mp4
  check test "$(cat "$T/full.old")" = "the user kept this"
  # Pictures onto a disk that fills: one line, status 1, and every frame left decodes whole.
  set +e
  unshare -m sh -c '
    mount -t tmpfs -o size=2m tmpfs "$1" || exit 99
    "$2" --out "$1/frames" --fps 30 --from 8 --to 30 --quiet >"$1/../pfull.log" 2>&1
    rc=$?
    "$3" -c "import glob, sys
from PIL import Image
names = sorted(glob.glob(sys.argv[1] + \"/*\"))
for n in names: Image.open(n).load()
print(len(names), \"frames decode\", \" \".join(n for n in names if not n.endswith(\".png\")))" "$1/frames" >"$1/../pfull.check" 2>&1 || echo broken >>"$1/../pfull.check"
    ls -A "$1/frames" | grep -v "^frame-[0-9]*\.png$" >>"$1/../pfull.check"
    exit $rc' sh "$T/full" "$RENDER" "$PY"
  rc=$?
  set -e
  echo "full disk, pictures: $(cat "$T/pfull.log"); $(cat "$T/pfull.check")"
  if [ "$rc" != 1 ]; then echo "FAILED: full disk, pictures: status $rc, want 1" >&2; fail=1; fi
  check test "$(grep -v '^audio:' "$T/pfull.log" | wc -l)" = 1
  check grep -q 'cannot write .*frame-[0-9]*\.png: No space left on device' "$T/pfull.log"
  check grep -qx '[0-9]* frames decode ' "$T/pfull.check"
else
  echo "full disk: skipped (no private mount for this user)"
fi

check "$RENDER" --help >"$T/help.txt"
# Help that cannot be written fails with one line.
set +e; "$RENDER" --help >/dev/full 2>"$T/full-help.err"; rc=$?; set -e
check test "$rc" = 1
check grep -q '^varnoteskil-render: write error: ' "$T/full-help.err"
for word in --video --quality --quiet .mp4 .mkv; do
  check grep -q -- "$word" "$T/help.txt"
done

# --- frames: the PNG mode's frames, a few beats into the party yard ---
SPAN=(--size 960x540 --fps 30 --seed 7 --from 58 --to 61)
"$RENDER" "${SPAN[@]}" --out "$T/png" --quiet 2>"$T/png.log"
"$RENDER" "${SPAN[@]}" --video "$T/yard.mp4" 2>"$T/yard.log"
check "$PY" "$HERE/check_video.py" frames "$T/yard.mp4" "$T/png" 30 "$FLOOR_DB"
# Not a terminal: one plain progress line per tenth of the work, the last at 100 %.
check test "$(grep -c ' %  beat .* frames/s .* left$' "$T/yard.log")" = 10
check grep -q '^100.0 %' "$T/yard.log"
# A terminal: one line redrawn in place (script(1) gives the renderer a terminal).
script -qec "$RENDER --size 320x240 --fps 10 --to 2 --video $T/tty.mkv" /dev/null >"$T/tty.log" 2>&1 </dev/null
check grep -q $'\r100.0 %' "$T/tty.log"
check test "$(grep -c ' %  beat' "$T/tty.log")" = 1
# The sound of the same file: mid-song, from the first frame's tick on.
first=$(ls "$T/png" | head -1 | tr -dc 0-9)
check "$PY" "$HERE/check_video.py" sound "$T/yard.mp4" "$MP3" "$("$PY" -c "print($((10#$first)) / 30)")"

# --- sound from the very start, in both containers; --quiet prints nothing but the audio note ---
for ext in mp4 mkv; do
  "$RENDER" --size 320x240 --fps 25 --to 4 --quiet --video "$T/start.$ext" 2>"$T/start.log"
  check "$PY" "$HERE/check_video.py" sound "$T/start.$ext" "$MP3" 0
  if grep -v '^audio:' "$T/start.log" | grep -q .; then echo "FAILED: --quiet printed:" >&2; cat "$T/start.log" >&2; fail=1; fi
done

# --- interrupted: the file is complete up to the frame in hand ---
for case in TERM:mp4 INT:mkv HUP:mp4; do
  sig=${case%%:*}; ext=${case##*:}
  out="$T/stopped.$ext"
  "$RENDER" --size 320x240 --fps 10 --from 0 --to 270 --video "$out" 2>"$T/stop.log" &
  pid=$!
  for _ in $(seq 600); do grep -q ' %  beat' "$T/stop.log" && break; sleep 0.1; done
  kill -s "$sig" "$pid"
  set +e; wait "$pid"; rc=$?; set -e
  want=$(( 128 + $(kill -l "$sig") ))
  if [ "$rc" != "$want" ]; then echo "FAILED: SIG$sig: status $rc, want $want" >&2; cat "$T/stop.log" >&2; fail=1; fi
  check grep -q 'stopped; ' "$T/stop.log"
  check test -s "$out"
  frames=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$out" 2>"$T/probe.err" || echo 0)
  check test ! -s "$T/probe.err"
  if ! [ "${frames:-0}" -gt 0 ] 2>/dev/null; then echo "FAILED: SIG$sig: no frames readable ($frames)" >&2; fail=1; fi
  echo "SIG$sig: $(grep 'stopped; ' "$T/stop.log"); ffprobe counts $frames frames"
  leftovers=$(ls "$T" | grep -c '\.part$' || true)
  check test "$leftovers" = 0
done

# --- a closed stderr (its reader gone) stops the progress, not the capture ---
set +e
"$RENDER" --size 160x120 --fps 10 --to 12 --video "$T/piped.mp4" 2>&1 | head -c 10 >/dev/null
rc=${PIPESTATUS[0]}
set -e
if [ "$rc" != 0 ]; then echo "FAILED: closed stderr: status $rc, want 0" >&2; fail=1; fi
check test "$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$T/piped.mp4")" -gt 40

# --- the longest names the folder allows: the temporary file still fits beside them ---
long=$(printf 'v%.0s' $(seq 251)).mp4
check "$RENDER" --size 160x120 --fps 5 --to 1 --quiet --video "$T/$long" 2>/dev/null
check test -s "$T/$long"
check test "$(ls -A "$T" | grep -c '\.part$')" = 0

exit $fail
