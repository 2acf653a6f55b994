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

# The end-to-end print test prints through CUPS on the cups-pdf queue "PDF".
# These machines have no systemd: cupsd is started here and daemonises
# itself. A step that fails only makes that test skip; every step has a
# timeout. QUILLA_CUPS_PDF_OUT tells the test where cups-pdf writes.
start_pdf_printer() {
  command -v cupsd >/dev/null || return 0
  if ! pgrep -x cupsd >/dev/null; then
    [[ $(id -u) -eq 0 ]] || return 0
    timeout 20 cupsd || return 0
  fi
  for _ in $(seq 20); do
    timeout 5 lpstat -r 2>/dev/null | grep -q "is running" && break
    sleep 0.5
  done
  if ! timeout 10 lpstat -p PDF >/dev/null 2>&1; then
    timeout 30 lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
      -o PageSize=A4 -E 2>/dev/null || return 0
  fi
  # Through poppler's cairo renderer the text of the PDF stays readable to
  # pdftotext; through Ghostscript it becomes unmapped glyphs.
  timeout 10 lpadmin -p PDF -o pdftops-renderer-default=pdftocairo 2>/dev/null || true
  local out
  out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -1 || true)
  [[ -n "$out" ]] && export QUILLA_CUPS_PDF_OUT="${out//\$\{HOME\}/$HOME}"
  return 0
}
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
