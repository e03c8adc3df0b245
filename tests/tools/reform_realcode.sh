#!/usr/bin/env bash
# probe reform on real C code nobody here wrote: the C sources of Debian's binutils
# (fetched by bench/corpus_c.sh into bench/corpus/). Every file that preprocesses must
# reformat without a crash, a hang or a sanitizer report; every function record whose
# name the source defines (at the start of a line, in the GNU style of binutils) must have
# that definition at its head line or one of the two after it, and end on a line with a '}'. A deterministic sample keeps the test short;
# KELVO_REALCODE_SAMPLE=all (or a number) widens it, and KELVO_REALCODE_REPORT=FILE keeps
# one line per file (STATUS<TAB>FILE) for a summary. Skipped, with a message, only when the
# corpus cannot be installed.
#
# The C++ sources of binutils (gold, gprofng; bench/corpus_cxx.sh) are checked the same way:
# a sample of KELVO_REALCODE_CXX_SAMPLE files (default 8, or "all"); left out, with a
# message, when that corpus cannot be installed.
#
# Usage: reform_realcode.sh PROBE FIXTURES_DIR
set -uo pipefail
probe="$1"
per_file_timeout="${KELVO_REALCODE_TIMEOUT:-120}"

source "$(dirname "$0")/lib/realcode.sh"
realcode_setup reform_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT

export ASAN_OPTIONS="detect_leaks=1:exitcode=86"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
export probe corpus per_file_timeout prog

# One file in its own program folder. Prints STATUS<TAB>FILE (ok, failed: result 0,
# unpreprocessed) and, for a fault, a FAIL line with the details.
check_one() {
  src="$1"
  work="$(mktemp -d)"
  cp "$prog"/*.txt "$prog"/*.xml "$prog"/*.ini "$work/" 2> /dev/null
  rel="${src#"$corpus"/}"
  timeout "$per_file_timeout" "$probe" reform --prog "$work" "$src" > "$work/out" 2> "$work/err"
  status=$?
  if [ "$status" -eq 124 ]; then
    echo "FAIL $rel: no result within ${per_file_timeout}s"
  elif grep -q 'preprocessing failed' "$work/err"; then
    printf 'unpreprocessed\t%s\n' "$rel"
  elif [ -s "$work/err" ]; then
    echo "FAIL $rel: exit $status, messages:"; head -n 20 "$work/err"
  elif [ "$status" -gt 1 ]; then
    echo "FAIL $rel: exit $status"
  else
    # Binutils writes the name of a function definition at the start of a line, the
    # return type on the line before: a record whose name is defined so in the source must
    # have that line among its first three and end on a line with a '}'. One awk pass per
    # file reads the source once instead of a grep and a sed per record.
    awk -F '\t' -v rel="$rel" '
      FILENAME == ARGV[1] {
        text[FNR] = $0
        if (match($0, /^[A-Za-z0-9_]+/) && substr($0, RLENGTH + 1) ~ /^[[:space:]]*\(/)
          starts_a_line[substr($0, 1, RLENGTH)] = 1
        next
      }
      FNR == 1 || $1 == "result" || $1 == "brace" { next }
      {
        name = $2; head = $4 + 0; endl = $5 + 0
        if (name == "" || name ~ /[^A-Za-z0-9_]/ || !(name in starts_a_line)) next
        # An explicit specialisation names its template arguments: "f<0, 0>(int)".
        definition = "^" name "[[:space:]]*(<[^;]*>)?[[:space:]]*\\("
        written = 0; semicolon = 0
        for (i = head; i <= head + 2; i++) {
          if ((i in text) && text[i] ~ definition) written = 1
          if ((i in text) && index(text[i], ";")) semicolon = 1
        }
        if (!written) {
          # The name may be defined twice (#if branches): only a head that is no definition fails.
          if ((head in text) && text[head] ~ ("(^|[^A-Za-z0-9_])" name "[[:space:]]*\\(") && !semicolon)
            next
          print "FAIL " rel ": function " name " is not written at line " head
        } else if (!((endl in text) && index(text[endl], "}"))) {
          print "FAIL " rel ": function " name " does not end at line " endl
        }
      }' "$src" "$work/out"
    if [ "$status" -eq 0 ]; then printf 'ok\t%s\n' "$rel"; else printf 'failed\t%s\n' "$rel"; fi
  fi
  rm -rf "$work"
}
export -f check_one

jobs="${KELVO_REALCODE_JOBS:-$(nproc)}"
tr '\n' '\0' < "$tmp/files" | xargs -0 -n 1 -P "$jobs" bash -c 'check_one "$1"' _ > "$tmp/report"

if bash "$source_dir/bench/corpus_cxx.sh" > /dev/null 2>&1; then
  corpus="$source_dir/bench/corpus/binutils-cxx"
  export corpus
  find "$corpus" -name '*.cc' | LC_ALL=C sort > "$tmp/all_cxx"
  cxx_sample="${KELVO_REALCODE_CXX_SAMPLE:-8}"
  cxx_total=$(wc -l < "$tmp/all_cxx")
  if [ "$cxx_sample" = "all" ] || [ "$cxx_sample" -ge "$cxx_total" ]; then
    cp "$tmp/all_cxx" "$tmp/files_cxx"
  else
    awk -v s="$(( cxx_total / cxx_sample ))" -v n="$cxx_sample" 'NR % s == 1 && c < n { print; c++ }' \
      "$tmp/all_cxx" > "$tmp/files_cxx"
  fi
  tr '\n' '\0' < "$tmp/files_cxx" | xargs -0 -n 1 -P "$jobs" bash -c 'check_one "$1"' _ >> "$tmp/report"
  cat "$tmp/files_cxx" >> "$tmp/files"
else
  echo "reform_realcode: C++ sample left out (the binutils-source C++ corpus cannot be installed)"
fi
[ -n "${KELVO_REALCODE_REPORT:-}" ] && grep -v '^FAIL' "$tmp/report" > "$KELVO_REALCODE_REPORT"
checked=$(wc -l < "$tmp/files")
faults=$(grep -c '^FAIL' "$tmp/report")
ok=$(grep -c '^ok' "$tmp/report")
failed=$(grep -c '^failed' "$tmp/report")
unpre=$(grep -c '^unpreprocessed' "$tmp/report")
grep '^FAIL' "$tmp/report"
echo "reform_realcode: $checked files: $ok reformatted, $failed with result 0, $unpre not preprocessed; $faults faults"
[ "$faults" -eq 0 ]
