#!/usr/bin/env bash
# probe preprocess on real C code nobody here wrote: the C sources of Debian's binutils
# (fetched by bench/corpus_c.sh into bench/corpus/). Every file must preprocess without a
# crash, a hang or a sanitizer report, succeed, and give a .pre with exactly as many lines
# as the source (an empty source fails by design). A deterministic sample keeps the test short; KELVO_REALCODE_SAMPLE=all (or
# a number) widens it. Skipped, with a message, only when the corpus cannot be installed.
#
# Usage: preprocess_realcode.sh PROBE FIXTURES_DIR
set -uo pipefail
probe="$1"
source_dir="$(cd "$2/../.." && pwd)"
sample="${KELVO_REALCODE_SAMPLE:-40}"
per_file_timeout="${KELVO_REALCODE_TIMEOUT:-60}"

if ! bash "$source_dir/bench/corpus_c.sh" > /dev/null 2>&1; then
  echo "preprocess_realcode: skipped (the binutils-source corpus cannot be installed)"
  exit 0
fi
corpus="$source_dir/bench/corpus/binutils"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prog="$tmp/prog"
mkdir -p "$prog"
probe_dir="$(dirname "$probe")"
for f in specinfo.txt met_val.xml sys_incl.txt; do
  [ -f "$probe_dir/$f" ] && cp "$probe_dir/$f" "$prog/"
done
# The largest line limit the settings allow: a few generated sources pass the default.
printf '_max_file_len=100000\n' > "$prog/kelvo.ini"

# Every n-th file of the sorted list, so the sample spreads over the whole tree.
find "$corpus" -name '*.c' | LC_ALL=C sort > "$tmp/all"
total=$(wc -l < "$tmp/all")
if [ "$sample" = "all" ] || [ "$sample" -ge "$total" ]; then
  cp "$tmp/all" "$tmp/files"
else
  step=$(( total / sample ))
  awk -v s="$step" -v n="$sample" 'NR % s == 1 && c < n { print; c++ }' "$tmp/all" > "$tmp/files"
fi

export ASAN_OPTIONS="detect_leaks=1:exitcode=86"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
export probe corpus per_file_timeout

# One file in its own program folder; prints one FAIL line (and messages) when it fails.
check_one() {
  src="$1"
  work="$(mktemp -d)"
  cp "$prog"/*.txt "$prog"/*.xml "$prog"/*.ini "$work/" 2> /dev/null
  rel="${src#"$corpus"/}"
  timeout "$per_file_timeout" "$probe" preprocess --prog "$work" "$src" > "$work/out" 2> "$work/err"
  status=$?
  if [ "$status" -eq 124 ]; then
    echo "FAIL $rel: no result within ${per_file_timeout}s"
  elif [ -s "$work/err" ]; then
    echo "FAIL $rel: exit $status, messages:"; head -n 20 "$work/err"
  elif [ ! -s "$src" ]; then
    # An empty source fails by design, with an empty .pre.
    [ "$status" -eq 1 ] && [ ! -s "$(sed -n 1p "$work/out")" ] || echo "FAIL $rel: empty source gave exit $status"
  elif [ "$status" -ne 0 ]; then
    echo "FAIL $rel: preprocessing failed (exit $status)"
  else
    want=$(awk 'END { print NR }' "$src")
    got=$(awk 'END { print NR }' "$(sed -n 1p "$work/out")")
    [ "$want" -eq "$got" ] || echo "FAIL $rel: $got lines in .pre, $want in the source"
  fi
  rm -rf "$work"
}
export -f check_one
export prog

jobs="${KELVO_REALCODE_JOBS:-$(nproc)}"
tr '\n' '\0' < "$tmp/files" | xargs -0 -n 1 -P "$jobs" bash -c 'check_one "$1"' _ > "$tmp/report"
checked=$(wc -l < "$tmp/files")
failed=$(grep -c '^FAIL' "$tmp/report")
cat "$tmp/report"
echo "preprocess_realcode: $((checked - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
