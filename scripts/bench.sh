#!/usr/bin/env bash
# Builds and runs the benchmarks (each beside its floor in the same run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
QT_QPA_PLATFORM=offscreen build/bin/quilla_bench "$@"
