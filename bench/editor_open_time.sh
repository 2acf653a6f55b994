#!/usr/bin/env bash
# How long a double click on the Simple tile of the start screen takes to
# bring the drawn editor to the screen, beside a bare Qt window that opens a
# second window of the screen's size on a double click, under Xvfb, in
# alternating runs. Target: within 1.5 times the bare window (medians).
#
#   bash bench/editor_open_time.sh [RUNS]      (10 runs of each by default)
#
# Needs the program and the benchmarks built (BUILD_DIR, default build/;
# QUILLA may name another build of the program). Both programs report when
# the window opened has painted (QUILLA_PAINT_PROBE, src/common/launch_probe.h).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
source bench/xvfb_session.sh
programs_to_time
start_probed_session

# One double click at offset $2 $3 of the window named $1, sent once the
# pointer rests there; the time its second click was sent.
double_click() {
    local t0
    point_at "$1" "$2" "$3"
    # Timed from the second click, the one that makes the double click.
    xdotool click 1
    t0=$(now_us)
    xdotool click 1
    echo "$t0"
}

# Starts program $1 watching $2 (the rest its arguments), double-clicks window
# $3 at $4 $5, and prints the milliseconds to the first paint of the window
# opened; the program then ends. Each run starts afresh, so it times the
# first opening of the window.
open_time() {
    local exe=$1 watched=$2 name=$3 dx=$4 dy=$5 pid t0 t1
    shift 5
    QUILLA_PAINT_PROBE="$watched" "$exe" "$@" >"$out/run" 2>/dev/null &
    pid=$!
    pids=("$pid")
    t0=$(double_click "$name" "$dx" "$dy")
    t1=$(painted_time "$out/run")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) / 1000 }'
}

# The bare window's second window and the Simple tile's editor (the tiles'
# panel at (20, 76), the tile at (12, 12), 72 square).
bare_open() { open_time "$bare" openedWindow 'Bare window' 100 100 --opens; }
quilla_open() { open_time "$quilla" quilla::EditorWindow Brushbay $((20 + 12 + 36)) $((76 + 12 + 36)); }

# The first run of each fills the disk cache; it is not counted.
bare_open >/dev/null
quilla_open >/dev/null
alternate_runs "$runs" bare_open quilla_open
echo
printf 'medians of %d runs: bare window %s ms, Quilla editor %s ms\n' "$runs" "$bare_median" "$quilla_median"
ratio_verdict "$quilla_median" "$bare_median" 1.50
