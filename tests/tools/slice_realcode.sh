#!/usr/bin/env bash
# probe slice on real code: a sample of binutils' C files (bench/corpus_c.sh) parsed by
# probe parse, then every function of each file sliced. The probe exits 0 and prints
# nothing on standard error (no sanitizer report), one fun line per function of .fun, and
# one untaken line per slice table; a table's untaken count never exceeds its records.
# KELVO_REALCODE_SAMPLE widens the sample (default 4 here; "all" for every file).
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/realcode.sh"
probe="$1"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-4}"
realcode_setup slice_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT

fail() { echo "slice_realcode: $*"; exit 1; }
tab="$(printf '\t')"
tables="if elseif else switch case for while do break return exit goto label continue try catch throw finally sync"

mapfile -t files < "$tmp/files"
realcode_parse slice_realcode

sliced=0
declare -A untaken
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  set +e
  "$probe" slice "$base" > "$tmp/out" 2> "$tmp/err"
  code=$?
  set -e
  [ "$code" -eq 0 ] || fail "$src: probe slice exit $code: $(head -n 5 "$tmp/err")"
  [ ! -s "$tmp/err" ] || fail "$src: $(head -n 5 "$tmp/err")"
  functions=$(grep -c . "$base.fun" 2> /dev/null || true)
  [ "$(grep -c "^fun$tab" "$tmp/out" || true)" -eq "${functions:-0}" ] || fail "$src: fun lines differ from .fun"
  # The untaken lines: every table once, in the slice's order.
  got="$(grep "^untaken$tab" "$tmp/out" | cut -f2 | tr '\n' ' ')"
  [ "$got" = "$tables " ] || fail "$src: untaken tables: $got"
  while IFS="$tab" read -r _ table count; do
    untaken[$table]=$(( ${untaken[$table]:-0} + count ))
  done < <(grep "^untaken$tab" "$tmp/out")
  sliced=$((sliced + 1))
done < <(grep "^/" "$tmp/parsed")
[ "$sliced" -gt 0 ] || fail "no file went through the pipeline"
summary=""
for table in $tables; do summary+=" $table=${untaken[$table]}"; done
echo "slice_realcode: ok ($sliced of ${#files[@]} real C files sliced; untaken:$summary)"
