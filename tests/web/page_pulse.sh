#!/usr/bin/env bash
# The page test with a sound server: a private PulseAudio server with a null sink, whose
# monitor is recorded while the page plays twice; the page's sound must reach it. (page_test.py
# alone runs with no sound server reachable; Chromium then plays into its own silent output.)
# usage: page_pulse.sh TESTS_LIB PYTHON PAGE_TEST PAGE SETUP_PICTURE
set -u
lib=$1 python=$2 page_test=$3 page=$4 picture=$5
source "$lib/pulse.sh"
root=$(mktemp -d)
cleanup() { stop_pulse; rm -rf "$root"; }
trap cleanup EXIT
start_pulse "$root/pulse" || exit 1
start_recording "$root/rec.raw"
"$python" "$page_test" "$page" "$picture" "$root/rec.raw"
