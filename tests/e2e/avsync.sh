#!/usr/bin/env bash
# Picture against sound, end to end: the window program plays its first 27 seconds (the
# opening, the hill road, the start of the party yard) in a private Xvfb with a private
# PulseAudio null sink, one ffmpeg process records the window and the sink's monitor
# (tools/avsync/record.sh), and tools/avsync/avsync.py measures each new picture against the
# sound heard when it appeared. The bounds are for a loaded two-core machine, where other
# work takes the processor from the program, the X server and the sound server at random; the
# benchmark (tools/avsync/avsync.sh) reports the real figures. One run that misses them is
# tried once more: a loaded machine can starve any one run.
# usage: avsync.sh PROGRAM AVSYNC_REFERENCE SOURCE_DIR PYTHON
set -u
program=$1 reference=$2 src=$3 python=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Overall median within 25 ms, p5 above -80 ms, p95 below +40 ms, and no picture in the first
# half second of a scene more than 120 ms late (the first use of a scene's drawing once cost
# 80 ms quiet and 220 ms under two busy loops).
bounds=25,80,40,120
"$reference" frames 60 28 "$tmp/frames.gray" 2>/dev/null || { echo "FAIL: reference frames"; exit 1; }
"$reference" sound "$tmp/sound.raw" 2>/dev/null || { echo "FAIL: reference sound"; exit 1; }
for attempt in 1 2; do
  run=$tmp/run-$attempt
  "$src/tools/avsync/record.sh" "$program" "$run" 27 || { echo "FAIL: recording"; exit 1; }
  echo "== attempt $attempt (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  if "$python" "$src/tools/avsync/avsync.py" "$run/rec.nut" "$tmp/frames.gray" 60 "$tmp/sound.raw" --check "$bounds"; then
    exit 0
  fi
  rm -rf "$run"
done
exit 1
