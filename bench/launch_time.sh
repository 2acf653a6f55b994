#!/usr/bin/env bash
# How long after launch the start screen reaches the screen, beside a bare Qt
# window of the same size, under Xvfb, in alternating runs. Target: the start
# screen within 1.3 times the bare window (medians).
#
#   bash bench/launch_time.sh [RUNS]      (10 runs of each by default)
#
# Needs the benchmarks built (BUILD_DIR, default build/; QUILLA may name
# another build of the program to time). Each program prints
# the times it entered main, had its application object and first painted
# its window (QUILLA_LAUNCH_PROBE, src/common/launch_probe.h), then ends.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
source bench/xvfb_session.sh
programs_to_time
start_xvfb

# A first launch of each fills the disk cache; it is not counted.
launch "$bare" >/dev/null
launch "$quilla" >/dev/null

bare_total=() bare_own=() bare_cpu=() quilla_total=() quilla_own=() quilla_cpu=()
printf '%-4s %12s %14s\n' run "bare (ms)" "quilla (ms)"
for ((i = 1; i <= runs; ++i)); do
    read -r total own cpu < <(launch "$bare")
    bare_total+=("$total") bare_own+=("$own") bare_cpu+=("$cpu")
    read -r qtotal qown qcpu < <(launch "$quilla")
    quilla_total+=("$qtotal") quilla_own+=("$qown") quilla_cpu+=("$qcpu")
    printf '%-4d %12s %14s\n' "$i" "$total" "$qtotal"
done

bare_median=$(median "${bare_total[@]}")
quilla_median=$(median "${quilla_total[@]}")
echo
echo "medians of $runs runs         bare Qt window   Quilla start screen"
printf '%-30s %11s ms %18s ms\n' "launch to first paint" "$bare_median" "$quilla_median"
printf '%-30s %11s ms %18s ms\n' "application object to paint" "$(median "${bare_own[@]}")" "$(median "${quilla_own[@]}")"
printf '%-30s %11s ms %18s ms\n' "CPU time used by then" "$(median "${bare_cpu[@]}")" "$(median "${quilla_cpu[@]}")"
ratio_verdict "$quilla_median" "$bare_median" 1.30
