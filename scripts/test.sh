#!/usr/bin/env bash
# Sets up, builds and runs every test. Tests need no display.
#
# SANITIZE=1 builds the program and its tests in build-sanitize/ (Debug, with
# AddressSanitizer and UndefinedBehaviorSanitizer, no benchmarks) and runs the
# whole suite there: any memory fault or undefined behaviour fails the run.
# JOBS=N limits the build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="${JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen

# The end-to-end print test prints through CUPS on the cups-pdf queue "PDF"
# (see scripts/pdf_printer.sh).
source scripts/pdf_printer.sh
start_pdf_printer

if [[ "${SANITIZE:-0}" == 1 ]]; then
  flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # Qt keeps some allocations to the end of the process on purpose; leaks are
  # not what this run looks for. Everything else stops the run.
  export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUILLA_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
  cmake --build build-sanitize -j"$jobs"
  cd build-sanitize
  ctest --output-on-failure -j"$jobs" --timeout 600
  exit
fi

bash scripts/build.sh
cd build
ctest --output-on-failure -j"$jobs" --timeout 300
