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
# Overall median within 30 ms, p5 above -120 ms, p95 below +120 ms, and in the first half
# second of a scene no picture more than 600 ms late or held longer (the first use of a scene's
# drawing once held a picture 740 ms on a loaded machine). Measured at a load of 13 to 16 on two
# cores: median +3 and +14 ms, p5 -18 and -56, p95 +33 and +96, held at the hill road's start
# 162 and 458 ms.
bounds=30,120,120,600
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
