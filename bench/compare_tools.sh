#!/usr/bin/env bash
# The whole pipeline against two other C checkers on one real C code base: binutils'
# libctf/ (its 19 C files; with its 8 headers about 20,000 lines), each tool as one process
# over all the files, with the same include folders:
#   pipeline    `probe parse` over every file, as the loading worker runs them
#   analysis    the whole analysis of each file: the pipeline run above, then for each file
#               the file run of all six reports (`probe report all`: the flow graphs and
#               paths, the metrics, the rule engine and the six reports)
#   clang-tidy  -checks=-*,readability-*,bugprone-*
#   cppcheck    --enable=style
# Each tool runs ROUNDS times (default 3), the three in turn; the script prints each run's
# wall and processor time, each tool's medians, and the pipeline's medians as fractions of
# the others'.
#
# Usage: bench/compare_tools.sh [BIN]   (BIN: a program folder holding probe and
# libsrcparse.so, default build/release/bin). KELVO_BENCH_ROUNDS sets the rounds,
# KELVO_BENCH_TOOLS the tools to run (default "pipeline clang-tidy cppcheck"; "analysis" is
# the fourth). Pin the whole script to chosen processors with taskset to keep other work out
# of the figures. With KELVO_BENCH_PREPARE=DIR the script only sets the comparison up in
# DIR and leaves one script a tool there (pipeline.sh, analysis.sh, clang-tidy.sh,
# cppcheck.sh), for a profiler or a timer of one's own.
#
# The folders every tool sees: the source's own, binutils' include/ and bfd/, and a folder
# of empty stand-ins for the generated headers that the tarball lacks (config.h, bfd.h),
# found with `gcc -M -MG`. The pipeline gets them through the `include` variable, followed
# by the system compiler's default folders.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="$(realpath "${1:-build/release/bin}")"
rounds="${KELVO_BENCH_ROUNDS:-3}"
tools="${KELVO_BENCH_TOOLS:-pipeline clang-tidy cppcheck}"
bench/corpus_c.sh > /dev/null
corpus="$PWD/bench/corpus/binutils"
code_base="$corpus/libctf"

if [ -n "${KELVO_BENCH_PREPARE:-}" ]; then
  tmp="$(realpath -m "$KELVO_BENCH_PREPARE")"
  rm -rf "$tmp" && mkdir -p "$tmp"
else
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
fi
mkdir -p "$tmp/prog" "$tmp/stubs" "$tmp/reports"
for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat crule.rul; do cp "$bin/$f" "$tmp/prog/"; done
printf '_max_file_len=100000\n' > "$tmp/prog/kelvo.ini"

mapfile -t files < <(find "$code_base" -maxdepth 1 -name '*.c' | LC_ALL=C sort)
folders=("$code_base" "$tmp/stubs" "$corpus/include" "$corpus/bfd")
include_flags=()
for f in "${folders[@]}"; do include_flags+=("-I$f"); done

# Empty stand-ins for the headers that no folder holds.
for src in "${files[@]}"; do
  (cd "$code_base" && gcc -M -MG -w "${include_flags[@]}" "$src" 2> /dev/null) || true
done | tr ' ' '\n' | grep -vE '^(/|\\$|$)|:$' | LC_ALL=C sort -u |
  while IFS= read -r name; do
    case "$name" in *..*) continue ;; esac
    [ -e "$code_base/$name" ] && continue
    mkdir -p "$tmp/stubs/$(dirname "$name")" && : > "$tmp/stubs/$name"
  done
system_folders="$(echo | gcc -E -Wp,-v - 2>&1 > /dev/null | sed -n 's/^ \(\/.*\)/\1/p' | paste -sd: -)"
pipeline_include="$(IFS=:; echo "${folders[*]}"):$system_folders"
lines=$(cat "${files[@]}" "$code_base"/*.h | wc -l)
# What the script wrote gets a modification time an hour back, as the files of a code base
# that is not being edited: the pipeline keeps no header that changed moments before it
# was read.
find "$tmp" -exec touch -d '1 hour ago' {} +

run_tool() {
  case "$1" in
    pipeline)
      include="$pipeline_include" "$bin/probe" parse --policy 1 --root "$code_base" --prog "$tmp/prog" "${files[@]}" ;;
    analysis)
      # Each command's status is its verdict on the code (findings), not a failure of the run.
      run_tool pipeline || true
      local source
      for source in "${files[@]}"; do
        "$bin/probe" report all --root "$code_base" --prog "$tmp/prog" "$source" "$tmp/reports" || true
      done ;;
    clang-tidy)
      clang-tidy --quiet -checks='-*,readability-*,bugprone-*' "${files[@]}" -- -w "${include_flags[@]}" ;;
    cppcheck)
      cppcheck --enable=style --quiet "${include_flags[@]}" "${files[@]}" ;;
  esac
}

if [ -n "${KELVO_BENCH_PREPARE:-}" ]; then
  for tool in pipeline analysis clang-tidy cppcheck; do
    {
      echo '#!/usr/bin/env bash'
      declare -p bin code_base tmp files include_flags pipeline_include
      declare -f run_tool
      echo "run_tool $tool"
    } > "$tmp/$tool.sh"
    chmod +x "$tmp/$tool.sh"
  done
  echo "${#files[@]} files, $lines lines: $tmp/pipeline.sh, $tmp/analysis.sh, $tmp/clang-tidy.sh, $tmp/cppcheck.sh"
  exit 0
fi

# Each run's wall time and its processor time (user and system, the tool's child
# processes included): on a loaded machine the processor time is the steadier figure.
TIMEFORMAT='%R %U %S'
declare -A wall cpu
for ((r = 1; r <= rounds; r++)); do
  line="round $r:"
  for tool in $tools; do
    { time run_tool "$tool" > /dev/null 2>&1; } 2> "$tmp/time" || true  # a tool's findings may fail it
    read -r real user system < "$tmp/time"
    wall[$tool]+="$real "
    cpu[$tool]+="$(echo "$user + $system" | bc) "
    line+=$(printf ' %s %.2f s (cpu %.2f s)' "$tool" "$real" "$(echo "$user + $system" | bc)")
  done
  echo "$line"
done

median() { tr ' ' '\n' | grep -v '^$' | LC_ALL=C sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "libctf: ${#files[@]} C files, $lines lines with its headers; medians of $rounds rounds:"
declare -A wall_median cpu_median
for tool in $tools; do
  wall_median[$tool]=$(echo "${wall[$tool]}" | median)
  cpu_median[$tool]=$(echo "${cpu[$tool]}" | median)
  printf '  %-10s wall %.2f s, cpu %.2f s\n' "$tool" "${wall_median[$tool]}" "${cpu_median[$tool]}"
done
for ours in pipeline analysis; do
  [ -n "${wall_median[$ours]:-}" ] || continue
  for other in clang-tidy cppcheck; do
    [ -n "${wall_median[$other]:-}" ] || continue
    printf '  %s / %s: wall %.3f (1/%.1f), cpu %.3f (1/%.1f)\n' "$ours" "$other" \
      "$(echo "${wall_median[$ours]} / ${wall_median[$other]}" | bc -l)" \
      "$(echo "${wall_median[$other]} / ${wall_median[$ours]}" | bc -l)" \
      "$(echo "${cpu_median[$ours]} / ${cpu_median[$other]}" | bc -l)" \
      "$(echo "${cpu_median[$other]} / ${cpu_median[$ours]}" | bc -l)"
  done
done
