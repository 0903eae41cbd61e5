#!/usr/bin/env bash
# Runs one fuzz target for SECONDS on a private copy of its seeds. Any crash, leak, sanitizer
# report or timeout makes libFuzzer exit non-zero, and so this script. One allocation of 64 MB
# or more, or 512 MB resident, is a finding too: a header that asks for gigabytes must be
# refused by the loader, not slowly served.
# Usage: tests/fuzz/run.sh OUTDIR TARGET SEEDKIND SECONDS
set -euo pipefail
out=$1 target=$2 kind=$3 seconds=$4
work=$(mktemp -d -t varnoteskil-fuzz-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus"
cp "$out/seeds/$kind"/* "$work/corpus/"
cd "$work"
"$out/$target" -max_total_time="$seconds" -timeout=10 -malloc_limit_mb=64 -rss_limit_mb=512 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$work/" corpus 2>&1 | tail -n 25
status=${PIPESTATUS[0]}
for f in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
  [ -e "$f" ] && { echo "artifact: $f"; xxd "$f" | head -20; }
done
exit "$status"
