#!/usr/bin/env bash
# Installs what the presentation needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
scripts/build.sh run
exec build/bin/varnoteskil
