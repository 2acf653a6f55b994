# Sourced by the bench scripts that need a real X display: starts a private
# Xvfb (1024 x 768, 24 bits) on a free display, exports DISPLAY, and stops it
# when the script ends.

xvfb_pid=
session_runtime_dir=

start_xvfb() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    trap stop_xvfb EXIT
    for _ in $(seq 100); do
        [[ -s "$display_file" ]] && break
        sleep 0.05
    done
    [[ -s "$display_file" ]] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$display_file")"
    rm -f "$display_file"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    # Qt wants a private runtime folder; the session gets its own.
    session_runtime_dir=$(mktemp -d)
    chmod 700 "$session_runtime_dir"
    export XDG_RUNTIME_DIR=$session_runtime_dir
}

stop_xvfb() {
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if [[ -n "${session_runtime_dir:-}" ]]; then
        rm -rf "$session_runtime_dir"
    fi
}

# Microseconds since the epoch, without starting a process.
now_us() {
    local t=$EPOCHREALTIME
    echo "${t//[.,]/}"
}

# Median of the numbers given (one decimal).
median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) m = v[(NR + 1) / 2]; else m = (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m }'
}

# One launch of a program (its arguments follow it) with the launch probe,
# in milliseconds: launch to first paint, application object to first paint,
# and the CPU time used by then.
launch() {
    local exe=$1 t0 out
    shift
    t0=$(now_us)
    out=$(QUILLA_LAUNCH_PROBE=1 "$exe" "$@")
    grep -q '^shown ' <<<"$out" || { echo "$exe showed no window" >&2; exit 1; }
    awk -v t0="$t0" '{ v[$1] = $2 } END {
        printf "%.1f %.1f %.1f\n", (v["shown"] - t0) / 1000, (v["shown"] - v["app"]) / 1000, v["cpu"] / 1000 }' <<<"$out"
}

# The id of the visible window named $1 (the whole name), waiting up to 20 s;
# the script ends when none appears.
window_named() {
    local id
    for _ in $(seq 400); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [[ -n "$id" ]] && { echo "$id"; return; }
        sleep 0.05
    done
    echo "no window named $1 appeared" >&2
    exit 1
}

# Nanoseconds process $1 has spent on a CPU, all threads together.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'
}

# Sets quilla (QUILLA, else the program of BUILD_DIR, default build/) and bare
# (the bare Qt window there) and ends the script when either is not built.
programs_to_time() {
    local build=${BUILD_DIR:-build} exe
    quilla=${QUILLA:-$build/bin/quilla}
    bare="$build/bin/quilla_bare_window"
    for exe in "$quilla" "$bare"; do
        [[ -x "$exe" ]] || { echo "$exe is missing: build with -DQUILLA_BUILD_BENCH=ON" >&2; exit 1; }
    done
}

# Runs the commands $2 (the bare yardstick) and $3 (the program), each
# printing one time in milliseconds, in turn $1 times; prints each pair and
# leaves the medians in bare_median and quilla_median.
alternate_runs() {
    local runs=$1 bare_cmd=$2 quilla_cmd=$3 i b q bare_list=() quilla_list=()
    printf '%-4s %12s %14s\n' run "bare (ms)" "quilla (ms)"
    for ((i = 1; i <= runs; ++i)); do
        b=$($bare_cmd)
        q=$($quilla_cmd)
        bare_list+=("$b") quilla_list+=("$q")
        printf '%-4d %12s %14s\n' "$i" "$b" "$q"
    done
    bare_median=$(median "${bare_list[@]}")
    quilla_median=$(median "${quilla_list[@]}")
}

# Prints the ratio of $1 to $2 beside the target $3 ($4, when given, says
# what the ratio is of) and fails when it is above the target.
ratio_verdict() {
    awk -v q="$1" -v b="$2" -v t="$3" -v of="${4:-}" 'BEGIN {
        r = q / b
        printf "ratio %.2f%s (target %.2f): %s\n", r, of, t, r <= t ? "within the target" : "ABOVE THE TARGET"
        exit r <= t ? 0 : 1
    }'
}

# Starts Xvfb and a scratch folder, $out, for the paint probes' reports.
# Programs whose ids the script keeps in the array pids are stopped when it
# ends.
start_probed_session() {
    start_xvfb
    out=$(mktemp -d)
    pids=()
    trap 'kill "${pids[@]}" 2>/dev/null || true; wait "${pids[@]}" 2>/dev/null || true; rm -rf "$out"; stop_xvfb' EXIT
}

# Waits up to 10 s for the first "painted" line of the paint probe in file $1
# whose class matches the pattern $2 (any class when not given) and prints
# its time (microseconds); the script ends when none comes.
painted_time() {
    local file=$1 class=${2:-[^ ]*} line
    for _ in $(seq 1000); do
        line=$(grep "^painted $class " "$file" | head -n1 || true)
        [[ -n "$line" ]] && { awk '{ print $3 }' <<<"$line"; return; }
        sleep 0.01
    done
    echo "no paint of $class came in $file: $(tr "\n" " " <"$file")" >&2
    exit 1
}

# Moves the pointer to offset $2 $3 of the window named $1 and lets it rest.
point_at() {
    local id
    id=$(window_named "$1")
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + $2)) $((Y + $3))
    sleep 0.3
}
