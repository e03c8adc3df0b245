#!/usr/bin/env bash
# The flow page's speed on real code: parses binutils' C sources (bench/corpus_c.sh) and
# googletest's library sources, has probe metrics write each file's .flo, finds the
# function with the largest control-flow drawing (probe flowpage) and times its drawing, its
# drawing with the scene, the same with the view's first picture, and a later picture, with
# bench_flow_page (release build with KELVO_BENCH=ON).
#   bench/flow_page_speed.sh [BUILD_DIR [BENCHMARK_OPTIONS...]]    (default build/release)
# e.g. --benchmark_repetitions=5 for a median; run it under taskset -c N for steadier times.
# KELVO_BENCH_FILES limits the binutils files (default all).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
shift || true
probe="$build/bin/probe"
bench="$build/bin/bench_flow_page"
[ -x "$bench" ] || bench="$(find "$build" -name bench_flow_page -type f | head -n 1)"
[ -x "$probe" ] && [ -x "$bench" ] || { echo "flow_page_speed: build $build with KELVO_BENCH=ON first" >&2; exit 2; }
bash bench/corpus_c.sh > /dev/null
source tests/tools/lib/cxx_corpus.sh
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prog="$tmp/prog"
mkdir -p "$prog"
for f in specinfo.txt met_val.xml sys_incl.txt; do cp "$build/bin/$f" "$prog/" 2> /dev/null || true; done
printf '_max_file_len=100000\n' > "$prog/kelvo.ini"
find bench/corpus/binutils -name '*.c' | LC_ALL=C sort | head -n "${KELVO_BENCH_FILES:-100000}" > "$tmp/files"
xargs -a "$tmp/files" "$probe" parse --prog "$prog" > "$tmp/parsed" 2> /dev/null || true
gtest_corpus_parse "$probe" "$prog" "$tmp/parsed" library
functions=0
best=0 best_src="" best_fun=""
while IFS=$'\t' read -r src result base; do
  [ "$result" = 1 ] || continue
  "$probe" metrics --prog "$prog" "$src" > /dev/null 2>&1 || continue
  "$probe" flowpage --prog "$prog" "$src" > "$tmp/page" 2> /dev/null || continue
  read -r count fun nodes < <(awk -F'\t' '$1 == "select" { f = $2; n++ } $1 == "node" { c[f]++ }
    END { for (k in c) if (c[k] > m) { m = c[k]; b = k } print n + 0, b + 0, m + 0 }' "$tmp/page")
  functions=$((functions + count))
  if [ "$nodes" -gt "$best" ]; then best=$nodes best_src="$src" best_fun=$fun; fi
done < <(grep "^/" "$tmp/parsed")
echo "flow_page_speed: $functions functions drawn; the largest drawing: $best nodes, function $best_fun of $best_src"
KELVO_BENCH_PROG="$prog" KELVO_BENCH_SOURCE="$best_src" KELVO_BENCH_NODE="$best_fun" "$bench" --benchmark_min_time=0.5 "$@"
