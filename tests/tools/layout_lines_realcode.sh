#!/usr/bin/env bash
# Every finding of a rule about how the source is written holds at the source line it names:
# parses a sample of binutils' C files (bench/corpus_c.sh; KELVO_REALCODE_SAMPLE files,
# default 40, "all" for every file) and, with KELVO_LAYOUT_CXX=1, the C++ corpus
# (lib/cxx_corpus.sh), loads every violation of each passing file back (`probe load AUXBASE
# vio vio.2`) and judges its source line with the rule's source-text test (`probe
# layout-judge`). Prints per rule the records, how many hold, miss or could not be read, and
# the share that holds; then the records without a source line per rule, the counts of the
# statement rules and the ten most frequent rules. Fails when a layout rule with at least 20
# judged records holds at fewer than 98% of them, when a layout finding carries no source
# line, or when the source line of one could not be read (no file, or no such line).
set -euo pipefail
source "$(dirname "$0")/lib/realcode.sh"
source "$(dirname "$0")/lib/cxx_corpus.sh"
probe="$1"
realcode_setup layout_lines_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT
realcode_parse layout_lines_realcode
if [ "${KELVO_LAYOUT_CXX:-0}" = 1 ]; then
  cxx_corpus_parse "$probe" "$prog" "$tmp/parsed"
fi

# RULE, FILE, SOURCELINE and TEXT of every violation of every passing file, each file's own
# folder the first to look a relative name up in.
tab="$(printf '\t')"
: > "$tmp/judged"
files=0
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  files=$((files + 1))
  "$probe" load "$base" vio vio.2 2> /dev/null |
    awk -F'\t' -v OFS='\t' '{ print $4, $10, $7, $9 }' |
    "$probe" layout-judge --folders "$(dirname "$src"):$corpus" >> "$tmp/judged"
done < <(grep "^/" "$tmp/parsed")

awk -F'\t' -v files="$files" '
  $5 != "-" { total[$1]++; verdict[$1, $5]++ }
  $3 == -1 { unplaced[$1]++ }
  { all[$1]++ }
  END {
    printf "layout_lines_realcode: %d files\n", files
    printf "%-6s %8s %8s %8s %8s %7s\n", "rule", "records", "holds", "misses", "unread", "share"
    for (rule in total) {
      judged = verdict[rule, "holds"] + verdict[rule, "misses"]
      share = judged ? 100 * verdict[rule, "holds"] / judged : 100
      printf "%-6s %8d %8d %8d %8d %6.1f%%\n", rule, total[rule], verdict[rule, "holds"], verdict[rule, "misses"],
             verdict[rule, "unread"], share
      if (judged >= 20 && share < 98) failed = 1
    }
    for (rule in unplaced) {
      printf "without source line: rule %s, %d records\n", rule, unplaced[rule]
      if (rule in total) failed = 1
    }
    unread = 0
    for (rule in total) unread += verdict[rule, "unread"]
    printf "could not read: %d findings\n", unread
    if (unread > 0) failed = 1
    split("1008 1017 1033 1044 1012 1180 1181", statement, " ")
    line = "statement rules:"
    for (i = 1; i in statement; i++) line = line " " statement[i] "=" (all[statement[i]] + 0)
    print line
    for (rule in all) printf "%d\t%s\n", all[rule], rule > frequent
    exit failed
  }' frequent="$tmp/frequent" "$tmp/judged" || status=$?
echo "most frequent rules: $(sort -rn "$tmp/frequent" | head -n 10 | awk -F'\t' '{ printf "%s%s=%s", sep, $2, $1; sep = " " }')"
exit "${status:-0}"
