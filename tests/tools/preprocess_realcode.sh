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
per_file_timeout="${KELVO_REALCODE_TIMEOUT:-60}"

source "$(dirname "$0")/lib/realcode.sh"
realcode_setup preprocess_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT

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
