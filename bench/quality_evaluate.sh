#!/usr/bin/env bash
# bench_quality_evaluate on the largest C file of the binutils corpus and on googletest's
# gtest.cc, each with the include folders of its project (bench/lib/real_folder.sh), so that
# the file loads as it does in a folder project. Prints the bench's line per file.
#   bench/quality_evaluate.sh BENCH_QUALITY_EVALUATE [FILE...]
# e.g. taskset -c 7 bench/quality_evaluate.sh build/release/bin/bench_quality_evaluate
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BENCH_QUALITY_EVALUATE [FILE...]"; exit 2; }
bench="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# program_folder and include_folders.
. "$here/bench/lib/real_folder.sh"

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  files=("$(find "$here/bench/corpus/binutils" -name '*.c' -printf '%s %p\n' | sort -n | tail -n 1 | cut -d' ' -f2-)"
         /usr/src/googletest/googletest/src/gtest.cc)
fi

status=0
for file in "${files[@]}"; do
  # The project folder: the file's folder below the binutils corpus, else googletest's tree.
  case "$file" in
    */binutils/*) folder="$(dirname "$file")" ;;
    */googletest/*) folder="${file%%/googletest/*}/googletest" ;;
    *) folder="$(dirname "$file")" ;;
  esac
  includes="$(include_folders "$folder" | paste -sd:)"
  KELVO_EVALUATE_FILES="$file" KELVO_EVALUATE_INCLUDES="$includes" "$bench" 2> "$work/err" | grep -v '^$' || {
    status=1
    grep -v 'propagateSizeHints\|XDG_RUNTIME_DIR' "$work/err" | head -n 10
  }
done
exit $status
