#!/usr/bin/env bash
# CPU time the start screen costs while the child looks at it, under Xvfb:
# the program's and the X server's, beside a bare Qt window left alone in
# the same way, and beside the same window with two small pictures changing
# ten times a second (the least that moving the two answer faces costs).
# Target: under 1 ms of CPU per second, program and X server together, with
# the answer faces moving as they do.
#
#   bash bench/idle_start_screen.sh [SECONDS]      (10 s by default)
#
# Needs the program and the benchmarks built (BUILD_DIR, default build/;
# QUILLA may name another build of the program).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
source bench/xvfb_session.sh
programs_to_time
start_xvfb

# Starts program $1 (its window named $2), lets it settle, and prints the CPU
# of the program and of the X server over the measurement, in ms per second.
measure() {
    local exe=$1 name=$2 pid before after xbefore xafter
    shift 2
    "$exe" "$@" >/dev/null 2>&1 &
    pid=$!
    window_named "$name" >/dev/null
    # The pointer stays off the window so no hover is counted.
    xdotool mousemove 1023 767
    sleep 3
    before=$(cpu_ns "$pid") xbefore=$(cpu_ns "$xvfb_pid")
    sleep "$seconds"
    after=$(cpu_ns "$pid") xafter=$(cpu_ns "$xvfb_pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v p="$((after - before))" -v x="$((xafter - xbefore))" -v s="$seconds" \
        'BEGIN { printf "%.3f %.3f\n", p / 1e6 / s, x / 1e6 / s }'
}

read -r bare_own bare_x < <(measure "$bare" "Bare window")
read -r moving_own moving_x < <(measure "$bare" "Bare window" --animates)
read -r own x < <(measure "$quilla" Brushbay)
printf '%-26s %10s %10s %10s\n' "ms of CPU per second" program "X server" together
printf '%-26s %10s %10s %10.3f\n' "bare Qt window" "$bare_own" "$bare_x" "$(awk -v a="$bare_own" -v b="$bare_x" 'BEGIN { print a + b }')"
printf '%-26s %10s %10s %10.3f\n' "bare window, two pictures" "$moving_own" "$moving_x" "$(awk -v a="$moving_own" -v b="$moving_x" 'BEGIN { print a + b }')"
printf '%-26s %10s %10s %10.3f\n' "Quilla start screen" "$own" "$x" "$(awk -v a="$own" -v b="$x" 'BEGIN { print a + b }')"
awk -v a="$own" -v b="$x" 'BEGIN {
    t = a + b
    printf "start screen idle: %.3f ms per second (target under 1): %s\n", t, t < 1 ? "within the target" : "ABOVE THE TARGET"
    exit t < 1 ? 0 : 1
}'
