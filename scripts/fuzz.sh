#!/usr/bin/env bash
# Fuzzes one reader of outside input with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   bash scripts/fuzz.sh list            the names of the targets
#   bash scripts/fuzz.sh NAME SECONDS    builds (in build-fuzz/) and runs one target
#
# Each target starts from its seeds (the templates in assets/layouts and the
# files in tests/fixtures) and keeps what it learns in build-fuzz/corpus/NAME.
# A crashing input is written to build-fuzz/crashes/NAME/ and ends the run
# with a failure; add it to tests/fixtures/fuzz/NAME/ once its reader is
# mended, so the suite reads it on every run. JOBS=N limits the build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
targets=(layout settings translation stored_text rtf package document_layout document_open viewer_files)

usage() {
  echo "usage: $0 list | $0 NAME SECONDS" >&2
  exit 2
}

if [[ $# -eq 1 && "$1" == list ]]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
[[ $# -ge 2 ]] || usage
name=$1
seconds=$2
shift 2
[[ " ${targets[*]} " == *" $name "* ]] || { echo "no fuzz target named '$name' (try: $0 list)" >&2; exit 2; }
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

bash scripts/setup.sh
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUILLA_BUILD_FUZZ=ON -DQUILLA_BUILD_TESTS=OFF -DQUILLA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "fuzz_$name"

# The seeds each reader starts from.
seeds=()
case "$name" in
  layout) seeds=(assets/layouts) ;;
  settings) seeds=(tests/fixtures/settings) ;;
  translation) seeds=(fuzz/seeds/translation) ;;
  stored_text) seeds=(assets/layouts tests/fixtures/settings fuzz/seeds/translation) ;;
  rtf) seeds=(tests/fixtures/rtf) ;;
  package) seeds=(fuzz/seeds/package) ;;
  document_layout) seeds=(tests/fixtures/files/simple_layout.xml tests/fixtures/files/table_layout.xml fuzz/seeds/document_layout assets/layouts) ;;
  document_open) seeds=(tests/fixtures/files fuzz/seeds/package) ;;
  viewer_files) seeds=(fuzz/seeds/viewer_files) ;;
esac
[[ -d "tests/fixtures/fuzz/$name" ]] && seeds+=("tests/fixtures/fuzz/$name")

corpus="$build/corpus/$name"
crashes="$build/crashes/$name"
mkdir -p "$corpus" "$crashes"
# The seed folders hold sub-folders and pictures: give libFuzzer the text
# files and document packages only, each named by its content as libFuzzer
# names its own.
while IFS= read -r -d '' file; do
  cp "$file" "$corpus/$(sha1sum <"$file" | cut -c1-40)"
done < <(find "${seeds[@]}" -type f \( -name '*.xml' -o -name '*.ini' -o -name '*.txt' -o -name '*.rtf' \
  -o -name '*.qwp' -o -name '*.swf' -o -name '*.zqk' -o -path '*/fixtures/fuzz/*' \) -print0)

# Qt keeps some allocations to the end of the process on purpose: leaks are
# not what this looks for. Undefined behaviour stops the run like a crash.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd "$build"
exec "bin/fuzz_$name" "corpus/$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
  -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$root/$crashes/" "$@"
