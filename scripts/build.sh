#!/usr/bin/env bash
# Configures and builds into build/. `scripts/build.sh run` leaves the tests out (a machine set
# up only to run the presentation lacks their packages); warnings are errors when CI=true.
# `scripts/build.sh address` or `thread` builds what that sanitizer pass of the test suite
# runs, watched by the detector, into build-asan/ or build-tsan/.
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in
  address|thread)
    dir=build-asan
    [ "$1" = thread ] && dir=build-tsan
    # GCC warns of things it cannot rule out in instrumented code (a memset of 2^64 - 3 bytes
    # after a vector shrinks): the plain build keeps warnings as errors, these do not.
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVARNOTESKIL_WERROR=OFF \
      -DVARNOTESKIL_SANITIZE="$1" >/dev/null
    cmake --build "$dir" -j"$(nproc)" --target sanitizer_pass
    exit 0 ;;
esac
testing=ON
[ "${1:-}" = run ] && testing=OFF
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$testing -DVARNOTESKIL_WERROR=$werror >/dev/null
cmake --build build -j"$(nproc)"
