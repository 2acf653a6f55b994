#!/usr/bin/env bash
# How long `quilla FILE` takes to bring the document's editor, drawn, to the
# screen, beside a bare Qt window's launch plus the open of the same page
# offscreen (quilla_bench's BM_OpenWellFormedPageFloor: the package read,
# checked and its editor set up and filled), under Xvfb, in alternating runs.
# Target: within 1.5 times the bare launch plus the open (medians).
#
#   bash bench/document_open_time.sh [RUNS]      (10 runs of each by default)
#
# The document is the well-formed page of tests/fixtures/files/page.qwp (two
# picture boxes, one with a mask, a text box, a rich-text box and a border
# pattern; written by tools/make_hostile_documents.py), copied to a scratch
# folder first. Needs the program and the benchmarks built (BUILD_DIR, default
# build/; QUILLA may name another build of the program). Each program reports
# when its window has painted (QUILLA_LAUNCH_PROBE, src/common/launch_probe.h:
# with a document named, Quilla's editor window).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
source bench/xvfb_session.sh
programs_to_time
bench="${BUILD_DIR:-build}/bin/quilla_bench"
[[ -x "$bench" ]] || { echo "$bench is missing: build with -DQUILLA_BUILD_BENCH=ON" >&2; exit 1; }
start_xvfb
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; stop_xvfb' EXIT
document="$scratch/page.qwp"
cp tests/fixtures/files/page.qwp "$document"
# The program's settings and work stay in the scratch folder.
export HOME="$scratch/home"
mkdir -p "$HOME"

# The open of the same page, offscreen, in milliseconds (its mean).
open_ms=$(QT_QPA_PLATFORM=offscreen "$bench" --benchmark_filter='^BM_OpenWellFormedPageFloor$' \
    --benchmark_format=csv 2>/dev/null | awk -F, '/BM_OpenWellFormedPageFloor/ { printf "%.1f", $3 }')
[[ -n "$open_ms" ]] || { echo "the open benchmark gave no time" >&2; exit 1; }

# A first launch of each fills the disk cache; it is not counted.
launch "$bare" >/dev/null
launch "$quilla" "$document" >/dev/null

bare_total=() quilla_total=() quilla_cpu=()
printf '%-4s %12s %18s\n' run "bare (ms)" "quilla FILE (ms)"
for ((i = 1; i <= runs; ++i)); do
    read -r total _ _ < <(launch "$bare")
    bare_total+=("$total")
    read -r qtotal _ qcpu < <(launch "$quilla" "$document")
    quilla_total+=("$qtotal") quilla_cpu+=("$qcpu")
    printf '%-4d %12s %18s\n' "$i" "$total" "$qtotal"
done

bare_median=$(median "${bare_total[@]}")
quilla_median=$(median "${quilla_total[@]}")
echo
echo "medians of $runs runs"
printf '%-40s %8s ms\n' "bare Qt window, launch to first paint" "$bare_median"
printf '%-40s %8s ms\n' "open of the page offscreen (benchmark)" "$open_ms"
printf '%-40s %8s ms\n' "quilla FILE, launch to its editor drawn" "$quilla_median"
printf '%-40s %8s ms\n' "CPU time quilla used by then" "$(median "${quilla_cpu[@]}")"
ratio_verdict "$quilla_median" "$(awk -v b="$bare_median" -v o="$open_ms" 'BEGIN { print b + o }')" 1.50 " of bare + open"
