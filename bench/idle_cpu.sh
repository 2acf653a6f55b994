#!/usr/bin/env bash
# CPU time an editor uses while nothing happens, under Xvfb. Floor: under
# 0.3 ms of CPU per second.
#
#   bash bench/idle_cpu.sh [SECONDS]      (10 s by default)
#
# Starts Quilla (BUILD_DIR, default build/, or the program QUILLA names),
# double-clicks the first tile of the start screen to open an editor, leaves
# it alone for 12 s (the text caret rests after 10 s without a press) and
# measures the CPU time of all the program's threads over SECONDS (from
# /proc, in nanoseconds).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
build=${BUILD_DIR:-build}
quilla=${QUILLA:-$build/bin/quilla}
[[ -x "$quilla" ]] || { echo "$quilla is missing: build first" >&2; exit 1; }
source bench/xvfb_session.sh
start_xvfb

"$quilla" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; stop_xvfb' EXIT

start=$(window_named Brushbay)
eval "$(xdotool getwindowgeometry --shell "$start")"
# The first tile (the simple page): panel at (20, 76), tile at (12, 12), 72 x 72.
xdotool mousemove $((X + 20 + 12 + 36)) $((Y + 76 + 12 + 36)) click --repeat 2 --delay 60 1
for _ in $(seq 200); do
    xdotool search --onlyvisible --name '^Brushbay$' >/dev/null 2>&1 || break
    sleep 0.1
done
window_named Quillora >/dev/null
# The pointer leaves the window so no hover is counted.
xdotool mousemove 1023 767
sleep 12

before=$(cpu_ns "$pid")
sleep "$seconds"
after=$(cpu_ns "$pid")
kill -0 "$pid" 2>/dev/null || { echo "Quilla ended during the measurement" >&2; exit 1; }
awk -v d="$((after - before))" -v s="$seconds" 'BEGIN {
    r = d / 1e6 / s
    printf "idle editor: %.3f ms of CPU per second over %d s (floor 0.300): %s\n", r, s, r < 0.3 ? "within the floor" : "ABOVE THE FLOOR"
    exit r < 0.3 ? 0 : 1
}'
