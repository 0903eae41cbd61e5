#!/usr/bin/env bash
# Benchmark of the renderer's video mode (not a test: timings depend on the machine and its
# load). Captures the whole presentation at 1280x720, 30 fps and at 1920x1080, 60 fps, and a
# 10-second capture at 1280x720, 30 fps, and prints for each the wall time, its ratio to the
# presentation's own length (270 beats at 137 per minute, 118.25 s), the processor time, the
# peak resident set (from /usr/bin/time) and the resident set sampled every second (memory
# must stay flat: the whole capture's peak within 50 MB of the 10-second one's). The load
# average before and after each run is printed with it, since other work skews the figures.
# Usage: tools/render/videobench.sh build/bin/varnoteskil-render [RUNS...]
#   RUNS: any of 720p30 1080p60 720p30-10s (default: all three)
set -euo pipefail
RENDER=$1
shift
RUNS=("$@")
[ ${#RUNS[@]} -eq 0 ] && RUNS=(720p30-10s 720p30 1080p60)
T=$(mktemp -d -t videobench-XXXXXX)
trap 'rm -rf "$T"' EXIT
export MESA_SHADER_CACHE_DISABLE=true XDG_CACHE_HOME="$T/cache"
LENGTH=118.248  # seconds: 270 * 60 / 137

for run in "${RUNS[@]}"; do
  case $run in
    720p30) args=(--size 1280x720 --fps 30) ;;
    1080p60) args=(--size 1920x1080 --fps 60) ;;
    720p30-10s) args=(--size 1280x720 --fps 30 --to 22.833) ;;  # 22.833 beats = 10 s
    *) echo "videobench: unknown run '$run'" >&2; exit 2 ;;
  esac
  load_before=$(cut -d' ' -f1-3 /proc/loadavg)
  /usr/bin/time -f '%e %U %S %M' -o "$T/time" "$RENDER" "${args[@]}" --quiet --video "$T/$run.mp4" 2>"$T/log" &
  timer=$!
  # The resident set every second, from the renderer under /usr/bin/time.
  samples=()
  while kill -0 "$timer" 2>/dev/null; do
    pid=$(pgrep -P "$timer" || true)
    if [ -n "$pid" ]; then
      rss=$(awk '/^VmRSS/ {print int($2 / 1024)}' "/proc/$pid/status" 2>/dev/null || true)
      [ -n "$rss" ] && samples+=("$rss")
    fi
    sleep 1
  done
  wait "$timer" || { echo "videobench: $run failed:" >&2; cat "$T/log" >&2; exit 1; }
  read -r wall user sys peak <"$T/time"
  load_after=$(cut -d' ' -f1-3 /proc/loadavg)
  size=$(stat -c %s "$T/$run.mp4")
  frames=$(ffprobe -v error -select_streams v -show_entries stream=nb_frames -of csv=p=0 "$T/$run.mp4")
  ratio=$(awk -v w="$wall" -v l="$LENGTH" 'BEGIN { printf "%.2f", w / l }')
  echo "$run: ${args[*]}"
  best=$(awk -v u="$user" -v s="$sys" -v n="$(nproc)" -v l="$LENGTH" 'BEGIN { printf "%.1f s = %.2f x", (u + s) / n, (u + s) / n / l }')
  echo "  wall ${wall} s = ${ratio} x the presentation's length; cpu user ${user} s + sys ${sys} s"
  echo "  cpu time / $(nproc) cores = ${best}: the wall time an otherwise idle machine could reach at best"
  echo "  frames ${frames}, file $(awk -v b="$size" 'BEGIN { printf "%.1f", b / 1048576 }') MB; peak resident $((peak / 1024)) MB"
  echo "  resident MB every ~10 s: $(for ((i = 0; i < ${#samples[@]}; i += 10)); do printf '%s ' "${samples[$i]}"; done)"
  echo "  load average before: ${load_before}; after: ${load_after}"
done
