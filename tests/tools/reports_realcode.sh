#!/usr/bin/env bash
# probe report all on real code after a project load: binutils' libctf/ (the C corpus,
# bench/corpus_c.sh) and three of googletest's samples (the C++ corpus). Every run must end
# with its done message and write its six reports; app_tests' ReportsReadBack test reads
# every report back and computes its figures again: the metric report's from metrikon and
# _fun.met, every threshold row from the same by the tables' formulas, every evaluation score
# from the rule report's rows and the run's violation list sizes. A corpus that is missing
# is skipped with a message.
set -euo pipefail
source "$(dirname "$0")/lib/report_project.sh"
probe="$1"
source_dir="$(cd "$2/../.." && pwd)"
bin="$(dirname "$probe")"
failures=0
note() { echo "reports_realcode: $*"; failures=$((failures + 1)); }

# check NAME FOLDER [FILE...]: loads FOLDER (or only its FILEs) as a project into a program
# folder of its own, runs every report of every parsed file and reads the reports back.
check() {
  local name="$1" folder="$2" tmp
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' RETURN
  report_project_load "$probe" "$tmp" "$folder" "${@:3}"
  awk -F'\t' '$1 == "file" && $4 == 1 { print $2 }' "$tmp/load.txt" > "$tmp/parsed.txt"
  [ -s "$tmp/parsed.txt" ] || { note "$name: the load parsed no file"; return; }
  local source
  while IFS= read -r source; do
    "$probe" report all --items --prog "$tmp/prog" --root "$tmp/src" "$source" "$tmp/reports" >> "$tmp/probe.txt" \
      || note "$name: a step failed or a report is missing for $source"
  done < "$tmp/parsed.txt"
  KELVO_REPORTS_DIR="$tmp" "$bin/app_tests" --gtest_filter='ReportsReadBack.*' --gtest_brief=1 > "$tmp/readback.txt" 2>&1 \
    || { note "$name: read-back failed"; tail -30 "$tmp/readback.txt"; }
  echo "reports_realcode: $name: $(grep -m1 '^read back' "$tmp/readback.txt" || echo 'nothing read back')"
}

if bash "$source_dir/bench/corpus_c.sh" > /dev/null 2>&1; then
  check libctf "$source_dir/bench/corpus/binutils/libctf"
else
  echo "reports_realcode: C skipped (the binutils-source corpus cannot be installed)"
fi
if [ -d /usr/src/googletest/googletest ]; then
  include="/usr/src/googletest/googletest/include:/usr/src/googletest/googletest" check googletest-samples /usr/src/googletest/googletest/samples \
    sample1.cc sample1.h sample1_unittest.cc sample2.cc sample2.h sample2_unittest.cc sample4.cc sample4.h sample4_unittest.cc
else
  echo "reports_realcode: C++ skipped (googletest sources missing)"
fi
[ "$failures" = 0 ]
