#!/usr/bin/env bash
# Configures Quilla in build/ and builds it: everything (the program, its
# tests and benchmarks), or only the targets named on the command line.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if (($#)); then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
