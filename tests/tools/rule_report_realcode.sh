#!/usr/bin/env bash
# probe rules and probe report vrr on real code after a project load: binutils' libctf/ (the
# C corpus, bench/corpus_c.sh) and three of googletest's samples (the C++ corpus,
# /usr/src/googletest). Every step must return 1 and write its report; every report is read
# back by app_tests' RuleReportReadBack test, which compares it with the probe's entries.
# Parser violations that reach no section (UNPLACED) are counted and shown: only those inside
# functions of included headers (ids of 70000 or more) are expected. A corpus that is missing
# is skipped with a message.
set -euo pipefail
source "$(dirname "$0")/lib/report_project.sh"
probe="$1"
source_dir="$(cd "$2/../.." && pwd)"
bin="$(dirname "$probe")"
failures=0
note() { echo "rule_report_realcode: $*"; failures=$((failures + 1)); }

# check NAME FOLDER [FILE...]: loads FOLDER (or only its FILEs) as a project into a program
# folder of its own, then runs both probes over the project's files and reads the reports back.
check() {
  local name="$1" folder="$2" tmp
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' RETURN
  report_project_load "$probe" "$tmp" "$folder" "${@:3}"
  local prj
  prj="$(awk -F'\t' '$1 == "prj" && $3 == "saved" { print $2 }' "$tmp/load.txt" | head -1)"
  [ -n "$prj" ] || { note "$name: the load saved no project file"; return; }
  # The project's files in index order, with the root the project names.
  "$probe" rules --prog "$tmp/prog" "$prj" > "$tmp/rules.txt" || note "$name: a rule-check step failed"
  "$probe" report vrr --prog "$tmp/prog" "$prj" "$tmp/reports" > "$tmp/vrr.txt" || note "$name: a report is missing"
  local unplaced
  unplaced="$(grep -c '^UNPLACED' "$tmp/rules.txt" || true)"
  [ "$unplaced" = 0 ] || echo "rule_report_realcode: $name: $unplaced parser violations reached no section"
  KELVO_RULE_REPORT_DIR="$tmp" "$bin/app_tests" --gtest_filter='RuleReportReadBack.*' --gtest_brief=1 > "$tmp/readback.txt" 2>&1 \
    || { note "$name: read-back failed"; tail -20 "$tmp/readback.txt"; }
  echo "rule_report_realcode: $name: $(grep -c '^TOTAL' "$tmp/rules.txt") files, $(wc -l < "$tmp/vrr.txt") reports"
}

if bash "$source_dir/bench/corpus_c.sh" > /dev/null 2>&1; then
  check libctf "$source_dir/bench/corpus/binutils/libctf"
else
  echo "rule_report_realcode: C skipped (the binutils-source corpus cannot be installed)"
fi
if [ -d /usr/src/googletest/googletest ]; then
  include="/usr/src/googletest/googletest/include:/usr/src/googletest/googletest" check googletest-samples /usr/src/googletest/googletest/samples \
    sample1.cc sample1.h sample1_unittest.cc sample2.cc sample2.h sample2_unittest.cc sample4.cc sample4.h sample4_unittest.cc
else
  echo "rule_report_realcode: C++ skipped (googletest sources missing)"
fi
[ "$failures" = 0 ]
