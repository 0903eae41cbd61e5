#!/usr/bin/env bash
# Configures and builds into build/. `scripts/build.sh run` leaves the tests out (a machine set
# up only to run the presentation lacks their packages); warnings are errors when CI=true.
set -euo pipefail
cd "$(dirname "$0")/.."
testing=ON
[ "${1:-}" = run ] && testing=OFF
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$testing -DVARNOTESKIL_WERROR=$werror >/dev/null
cmake --build build -j"$(nproc)"
