#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test headless: each test
# that needs a display or a sound server starts its own private Xvfb or PulseAudio.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh
# Mesa keeps a shader cache under ~/.cache; keep test runs from writing there.
export MESA_SHADER_CACHE_DISABLE=true
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
