#!/usr/bin/env bash
# probe ulti --conditions on real code: a sample of binutils' C files (bench/corpus_c.sh)
# parsed by probe parse, then the condition text of every if, while, do and for record goes
# through the ultimate-value walk with an empty ultimate value table. Each run exits 0 and
# prints nothing on standard error (no crash, no sanitizer report) within its time bound;
# lib/fold_check.py checks that no result holds a name its condition does not hold and that
# a condition of constants only folds to the value the fold table gives. Prints the counts.
#
# KELVO_REALCODE_SAMPLE widens the sample (default 4; "all" for every file);
# KELVO_REALCODE_CXX=1 adds the C++ corpus (googletest, JUCE's modules) where installed.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/realcode.sh"
source "$(dirname "$0")/lib/cxx_corpus.sh"
probe="$1"
checker="$(dirname "$0")/lib/fold_check.py"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-4}"
realcode_setup ulti_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT
fail() { echo "ulti_realcode: $*"; exit 1; }
tab="$(printf '\t')"

realcode_parse ulti_realcode
if [ "${KELVO_REALCODE_CXX:-0}" = 1 ]; then
  cxx_corpus_parse "$probe" "$prog" "$tmp/parsed"
fi

declare -A files_done
: > "$tmp/all_conditions"
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  case "$src" in "$corpus"/*) c=C ;; *) c=C++ ;; esac
  set +e
  timeout 600 "$probe" ulti "$base" --conditions > "$tmp/out" 2> "$tmp/err"
  code=$?
  set -e
  [ "$code" -eq 0 ] || fail "$src: probe ulti exit $code: $(head -n 5 "$tmp/err")"
  [ ! -s "$tmp/err" ] || fail "$src: probe ulti: $(head -n 5 "$tmp/err")"
  cat "$tmp/out" >> "$tmp/all_conditions"
  files_done[$c]=$((${files_done[$c]:-0} + 1))
done < <(grep "^/" "$tmp/parsed")

for c in C C++; do
  [ -n "${files_done[$c]:-}" ] && echo "ulti_realcode: $c files ${files_done[$c]}"
done
python3 "$checker" < "$tmp/all_conditions" | sed 's/^/ulti_realcode: /' || fail "conditions that do not hold"
