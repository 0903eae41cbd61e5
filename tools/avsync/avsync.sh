#!/usr/bin/env bash
# The picture-against-sound benchmark: the whole presentation, recorded as tools/avsync/record.sh
# does, quiet and then with two busy loops on the processor; prints the offset's median, p5,
# p95 and worst per scene for each (tools/avsync/avsync.py says what the offset is); before
# them the method's own error: the frame renderer's frames, whose offset is 0; recordings made
# with known offsets; a logged source recorded as the program is, quiet and with two busy loops,
# and its pictures drawn again; and the music clock alone against the null sink, 30 s quiet and
# with two busy loops.
#   tools/avsync/avsync.sh build/bin [DIR [RUNS]]
# DIR keeps the reference, the recordings and one JSON file a run (default a temporary folder,
# removed after); RUNS is how many runs of each kind (default 1). Note the machine's load:
# other work on it disturbs the quiet runs too.
set -u
bin=$1 dir=${2:-} runs=${3:-1}
src="$(cd "$(dirname "$0")/../.." && pwd)"
keep=1
if [ -z "$dir" ]; then dir=$(mktemp -d); keep=0; fi
mkdir -p "$dir"
python=/usr/bin/python3
if [ ! -s "$dir/frames.gray" ]; then
  echo "drawing the reference frames (60 a second, the whole presentation)..."
  "$bin/avsync-reference" frames 60 120 "$dir/frames.gray" 2>/dev/null || exit 1
fi
[ -s "$dir/sound.raw" ] || "$bin/avsync-reference" sound "$dir/sound.raw" 2>/dev/null || exit 1
status=0
# The method's own error: the frame renderer's frames (another seed and frame rate, so that its
# world goes its own way as a live run's does) matched as if each appeared exactly on time.
rm -rf "${dir:?}/calibration"
if "$bin/varnoteskil-render" --quiet --fps 47 --seed 2 --from 0 --to 270 --out "$dir/calibration" 2>/dev/null; then
  echo "== the matching alone: the frame renderer's frames, exactly on time"
  "$python" "$src/tools/avsync/avsync.py" --calibrate "$dir/calibration" 47 "$dir/frames.gray" 60 || status=1
else
  status=1
fi
rm -rf "${dir:?}/calibration"
# The analysis on recordings made by avsync.py itself whose offsets are known by construction:
# the reference frames shown at 59.9 a second for the music heard plus a shift.
echo "== the analysis alone: recordings made with known offsets"
"$python" "$src/tools/avsync/avsync.py" --known "$dir/frames.gray" 60 "$dir/sound.raw" "$dir" -16.7,0,12 || status=1
# A source whose every picture is logged (the presentation drawn for the music clock plus a
# shift, its instant on screen and its music written down), through the whole recording, quiet
# and with two busy loops: what the screen grabs and the matching add. Its pictures drawn again
# headless and put into a recording made here at their logged instants: the matching's share.
for busy in 0 2; do
  rm -rf "${dir:?}/show-busy$busy"
  "$src/tools/avsync/record.sh" "$bin/avsync-reference" "$dir/show-busy$busy" 30 "$busy" show 0 || status=1
  echo "== a logged source, shift 0, $busy busy loops"
  "$python" "$src/tools/avsync/avsync.py" "$dir/show-busy$busy/rec.nut" "$dir/frames.gray" 60 "$dir/sound.raw" \
    --log "$dir/show-busy$busy/show.txt" | grep -E "logged|all:" || status=1
  if "$bin/avsync-reference" replay "$dir/show-busy$busy/show.txt" "$dir/replay.gray" 2>/dev/null; then
    "$python" "$src/tools/avsync/avsync.py" --replay "$dir/show-busy$busy/rec.nut" "$dir/show-busy$busy/show.txt" \
      "$dir/replay.gray" "$dir/frames.gray" 60 "$dir/sound.raw" "$dir" || status=1
  else
    status=1
  fi
  rm -f "$dir/replay.gray"
done
for busy in 0 2; do
  rm -rf "${dir:?}/clock-busy$busy"
  "$src/tools/avsync/record.sh" "$bin/avsync-reference" "$dir/clock-busy$busy" 30 "$busy" clock || status=1
  echo "== the music clock alone, $busy busy loops"
  "$python" "$src/tools/avsync/avsync.py" --clock "$dir/clock-busy$busy/rec.nut" "$dir/clock-busy$busy/clock.txt" \
    "$dir/sound.raw" || status=1
done
for busy in 0 2; do
  for run in $(seq 1 "$runs"); do
    name=busy$busy-run$run
    rm -rf "${dir:?}/$name"
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    "$src/tools/avsync/record.sh" "$bin/varnoteskil" "$dir/$name" 0 "$busy" || { status=1; continue; }
    echo "== $busy busy loops, run $run (load before: $load)"
    "$python" "$src/tools/avsync/avsync.py" "$dir/$name/rec.nut" "$dir/frames.gray" 60 "$dir/sound.raw" \
      --json "$dir/$name.json" || status=1
  done
done
[ $keep = 0 ] && rm -rf "$dir"
exit $status
