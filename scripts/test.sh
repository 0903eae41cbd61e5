#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test headless: each test
# that needs a display or a sound server starts its own private Xvfb or PulseAudio. Then the
# sanitizer passes: the tests labelled "address" in a build watched by AddressSanitizer with
# UndefinedBehaviorSanitizer (build-asan/), those labelled "thread" under ThreadSanitizer
# (build-tsan/); a report from any program they start fails the pass. Every test keeps its
# temporary files in a fresh folder ($TMPDIR) and removes them: anything left there fails the
# run.
# Usage: scripts/test.sh [ctest options]   (given to every ctest run, e.g. -R NAME)
# VARNOTESKIL_SANITIZERS names the passes ("address thread" when unset; empty for none).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh
# Mesa keeps a shader cache under ~/.cache; keep test runs from writing there.
export MESA_SHADER_CACHE_DISABLE=true
scratch=$(mktemp -d -t varnoteskil-tests-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
status=0

(cd build && ctest --output-on-failure -j"$(nproc)" "$@") || status=1

for detector in ${VARNOTESKIL_SANITIZERS-address thread}; do
  dir=build-asan
  [ "$detector" = thread ] && dir=build-tsan
  start=$SECONDS
  scripts/build.sh "$detector"
  built=$SECONDS
  reports=$dir/sanitizer-reports
  rm -f "$reports"/report.*
  (cd "$dir" && ctest --output-on-failure -j"$(nproc)" -L "^$detector\$" "$@") || status=1
  if ls "$reports"/report.* >/dev/null 2>&1; then
    echo "test.sh: the $detector pass reported:"
    cat "$reports"/report.*
    status=1
  fi
  echo "test.sh: $detector pass: build $((built - start)) s, tests $((SECONDS - built)) s"
done

left=$(cd "$scratch" && find . -mindepth 1 -maxdepth 2 | sort)
if [ -n "$left" ]; then
  echo "test.sh: the tests left these in the temporary folder:"
  echo "$left"
  status=1
fi
exit $status
