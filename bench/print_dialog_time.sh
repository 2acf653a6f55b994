#!/usr/bin/env bash
# How long a press on the editor's Print button takes to bring the drawn
# print dialog to the screen, beside a bare Qt window that opens a dialog of
# the print dialog's size on a click, under Xvfb, in alternating runs.
# Target: within 1.5 times the bare window (medians).
#
#   bash bench/print_dialog_time.sh [RUNS]      (10 runs of each by default)
#
# Each run starts the program afresh, opens the Simple editor from the start
# screen and presses Print once: the first print of a run, when the printing
# system has not been asked yet. A CUPS PDF printer is set up first when
# there is no printer (scripts/pdf_printer.sh). Needs the program and the
# benchmarks built (BUILD_DIR, default build/; QUILLA may name another build
# of the program). Both programs report when the window opened has painted
# (QUILLA_PAINT_PROBE, src/common/launch_probe.h).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
source bench/xvfb_session.sh
source scripts/pdf_printer.sh
programs_to_time
if ! timeout 10 lpstat -p 2>/dev/null | grep -q '^printer '; then
    start_pdf_printer
fi
printers=$(timeout 10 lpstat -p 2>/dev/null | grep -c '^printer ' || true)
[[ "$printers" -gt 0 ]] || echo "warning: no printer: the program shows its no-printers message instead" >&2
start_probed_session

# One click where the pointer rests; the time it was sent.
click_now() {
    local t0
    t0=$(now_us)
    xdotool click 1
    echo "$t0"
}

# The bare window: a click opens its dialog; milliseconds to its first paint.
bare_time() {
    local pid t0 t1
    QUILLA_PAINT_PROBE=openedDialog "$bare" --opens-dialog >"$out/run" 2>/dev/null &
    pid=$!
    pids=("$pid")
    point_at 'Bare window' 100 100
    t0=$(click_now)
    t1=$(painted_time "$out/run" QDialog)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) / 1000 }'
}

# The program: the Simple tile opens the editor (a double click), then the
# Print button opens the print dialog; milliseconds from the press on Print
# to the dialog's first paint.
quilla_time() {
    local pid t0 t1
    QUILLA_PAINT_PROBE=quilla::EditorWindow,quilla::PrintDialog "$quilla" >"$out/run" 2>/dev/null &
    pid=$!
    pids=("$pid")
    # The Simple tile: the tiles' panel at (20, 76), the tile at (12, 12), 72 square.
    point_at Brushbay $((20 + 12 + 36)) $((76 + 12 + 36))
    xdotool click 1 click 1
    # (The line names the editor's own class.)
    painted_time "$out/run" "quilla::[A-Za-z]*Editor" >/dev/null
    # The editor fills the screen; Print is the fourth toolbar button
    # (40 square, from x = 4 every 44 pixels, at y = 2).
    xdotool mousemove $((4 + 3 * 44 + 20)) $((2 + 20))
    sleep 0.5
    t0=$(click_now)
    t1=$(painted_time "$out/run" quilla::PrintDialog)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) / 1000 }'
}

# The first run of each fills the disk cache; it is not counted.
bare_time >/dev/null
quilla_time >/dev/null

alternate_runs "$runs" bare_time quilla_time
echo
printf 'medians of %d runs: bare dialog %s ms, Quilla print dialog %s ms\n' "$runs" "$bare_median" "$quilla_median"
ratio_verdict "$quilla_median" "$bare_median" 1.50
