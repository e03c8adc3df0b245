#!/usr/bin/env bash
# probe load on real code: a sample of binutils' C files (bench/corpus_c.sh) parsed by
# probe parse, then every table of each file printed by probe load with the program
# folder's rule table. The load succeeds (exit 0), standard error names only files that
# the pipeline does not write, and the tables of the files that hold one record per
# entry print as many lines as their file has records. KELVO_REALCODE_SAMPLE widens the
# sample (default 4 here; "all" for every file).
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/realcode.sh"
probe="$1"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-4}"
realcode_setup load_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT

fail() { echo "load_realcode: $*"; exit 1; }
tab="$(printf '\t')"
cp "$(dirname "$probe")/crule.rul" "$prog/" 2>/dev/null || true

mapfile -t files < "$tmp/files"
set +e
"$probe" parse --prog "$prog" "${files[@]}" > "$tmp/parsed" 2> "$tmp/parse.err"
status=$?
set -e
[ "$status" -le 1 ] || fail "probe parse exit $status: $(head -n 5 "$tmp/parse.err")"

# The number of non-empty lines of a file (records start with a line break, so the first
# line of some files is empty).
records() { if [ -f "$1" ]; then grep -c . "$1" || true; else echo 0; fi; }
# The lines probe load printed for one table (the table name compared as a whole field: a
# pattern "vio.2" would also match the lines of table vio whose first number is 2).
printed() { awk -F'\t' -v t="$1" '$1 == t { n++ } END { print n + 0 }' "$2"; }

loaded=0
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  set +e
  "$probe" load --app "$prog/" "$base" > "$tmp/out" 2> "$tmp/err"
  code=$?
  set -e
  [ "$code" -eq 0 ] || fail "$src: probe load exit $code: $(head -n 5 "$tmp/err")"
  # Only files that no stage of the pipeline writes may be missing.
  if grep -v -E ': (missing file|empty file)$' "$tmp/err" > "$tmp/other"; then
    fail "$src: $(head -n 5 "$tmp/other")"
  fi
  for pair in fun:fun var:var vus:vus fnm:fnm lin:lin inc:inc fui:fui fde:fde ano:ano con:con lge:lge; do
    table="${pair%%:*}"; suffix="${pair##*:}"
    want="$(records "$base.$suffix")"
    got="$(printed "$table" "$tmp/out")"
    [ "$want" -eq "$got" ] || fail "$src: $table: $got lines printed, $want records in .$suffix"
  done
  [ "$(printed qk.000 "$tmp/out")" -eq 1 ] || fail "$src: no qk.000 line"
  [ "$(printed rul "$tmp/out")" -gt 0 ] || fail "$src: no rule table"
  # Every .vio record reaches one of the two violation tables.
  vio="$(records "$base.vio")"
  got=$(( $(printed vio "$tmp/out") + $(printed vio.2 "$tmp/out") ))
  [ "$vio" -eq "$got" ] || fail "$src: $got violations printed, $vio records in .vio"
  loaded=$((loaded + 1))
done < <(grep "^/" "$tmp/parsed")
[ "$loaded" -gt 0 ] || fail "no file went through the pipeline"
echo "load_realcode: ok ($loaded of ${#files[@]} real C files loaded)"
