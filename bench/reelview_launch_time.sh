#!/usr/bin/env bash
# How long after launch Reelview's list window reaches the screen, beside a
# bare Qt window of the same size, under Xvfb, in alternating runs. Target:
# the list window within 300 ms (median); the web engine starts only when a
# movie is chosen, so it is not part of this.
#
#   bash bench/reelview_launch_time.sh [RUNS]      (10 runs of each by default)
#
# Needs the viewer and the benchmarks built (BUILD_DIR, default build/). The
# viewer runs from a copy in a scratch folder that holds two groups of four
# movies with their pictures and description files, as a child would see it.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
build=${BUILD_DIR:-build}
viewer="$build/bin/videos/reelview"
bare="$build/bin/quilla_bare_window"
for exe in "$viewer" "$bare"; do
    [[ -x "$exe" ]] || { echo "$exe is missing: build with -DQUILLA_BUILD_BENCH=ON" >&2; exit 1; }
done
source bench/xvfb_session.sh
start_xvfb

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"; stop_xvfb' EXIT
mkdir -p "$scratch/videos"
cp "$viewer" "$scratch/videos/reelview"
# A one-frame Flash movie (the list looks at names only); pictures are 96 x 72 BMPs.
write_movie() {
    printf 'FWS\x0a\x19\x00\x00\x00\x78\x00\x05\x5f\x00\x00\x0f\xa0\x00\x00\x0c\x01\x00\x40\x00\x00\x00' >"$1"
}
for group in art maths; do
    mkdir -p "$scratch/videos/$group"
    for name in 01.One 02.Two p03a 04.Four; do
        write_movie "$scratch/videos/$group/$name.swf"
        printf '"%s","A movie about %s"\r\n' "$name" "$group" >"$scratch/videos/$group/$name.zqk"
        convert -size 96x72 xc:'#3090e0' "BMP3:$scratch/videos/$group/$name.bmp"
    done
done
viewer="$scratch/videos/reelview"

# A first launch of each fills the disk cache; it is not counted.
launch "$bare" 531x434 >/dev/null
launch "$viewer" >/dev/null

bare_total=() bare_own=() bare_cpu=() viewer_total=() viewer_own=() viewer_cpu=()
printf '%-4s %12s %14s\n' run "bare (ms)" "reelview (ms)"
for ((i = 1; i <= runs; ++i)); do
    read -r total own cpu < <(launch "$bare" 531x434)
    bare_total+=("$total") bare_own+=("$own") bare_cpu+=("$cpu")
    read -r vtotal vown vcpu < <(launch "$viewer")
    viewer_total+=("$vtotal") viewer_own+=("$vown") viewer_cpu+=("$vcpu")
    printf '%-4d %12s %14s\n' "$i" "$total" "$vtotal"
done

viewer_median=$(median "${viewer_total[@]}")
echo
echo "medians of $runs runs         bare Qt window   Reelview list window"
printf '%-30s %11s ms %18s ms\n' "launch to first paint" "$(median "${bare_total[@]}")" "$viewer_median"
printf '%-30s %11s ms %18s ms\n' "application object to paint" "$(median "${bare_own[@]}")" "$(median "${viewer_own[@]}")"
printf '%-30s %11s ms %18s ms\n' "CPU time used by then" "$(median "${bare_cpu[@]}")" "$(median "${viewer_cpu[@]}")"
awk -v v="$viewer_median" 'BEGIN {
    printf "target 300 ms: %s\n", v <= 300 ? "met" : "MISSED"
    exit v <= 300 ? 0 : 1
}'
