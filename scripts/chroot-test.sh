#!/usr/bin/env bash
# The slow packaging test, apart from scripts/test.sh: builds the source and binary packages in
# a fresh Debian chroot with only the Build-Depends, installs them with apt in another, plays,
# captures and purges (tests/install/chroot_build.sh says how). 7 to 30 minutes (the mirror's
# speed decides); needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
exec bash tests/install/chroot_build.sh .
