#!/usr/bin/env bash
# Sets up, builds and starts Quilla (the program only, not its tests).
# It needs a desktop session: without a display Qt stops at once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh quilla
exec build/bin/quilla "$@"
