#!/usr/bin/env bash
# A browser test with a sound server: a private PulseAudio server with a null sink, whose
# monitor is recorded while the test runs; the recording's path is the test's last argument.
# (page_test.py alone runs with no sound server reachable; Chromium then plays into its own
# silent output.)
# usage: page_pulse.sh TESTS_LIB PYTHON TEST_SCRIPT ARGS...
set -u
lib=$1 python=$2
shift 2
source "$lib/pulse.sh"
root=$(mktemp -d)
cleanup() { stop_pulse; rm -rf "$root"; }
trap cleanup EXIT
start_pulse "$root/pulse" || exit 1
start_recording "$root/rec.raw"
"$python" "$@" "$root/rec.raw"
