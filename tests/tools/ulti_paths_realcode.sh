#!/usr/bin/env bash
# probe usweep on real code: a sample of binutils' C files (bench/corpus_c.sh) parsed by
# probe parse, then for the start line of every if statement the paths to it (limit 3000)
# and the ultimate conditions of every stored path. Each run exits 0 and prints nothing on
# standard error (no crash, no sanitizer report) within its time bound. Prints the files,
# ifs and paths walked, the records and how many folded to a constant, the loop replays,
# the walks that met the replay bound, and the time.
#
# KELVO_REALCODE_SAMPLE widens the sample (default 3; "all" for every file);
# KELVO_REALCODE_CXX=1 adds the C++ corpus (googletest, JUCE's modules) where installed.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/realcode.sh"
source "$(dirname "$0")/lib/cxx_corpus.sh"
probe="$1"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-3}"
realcode_setup ulti_paths_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT
fail() { echo "ulti_paths_realcode: $*"; exit 1; }
tab="$(printf '\t')"

realcode_parse ulti_paths_realcode
if [ "${KELVO_REALCODE_CXX:-0}" = 1 ]; then
  cxx_corpus_parse "$probe" "$prog" "$tmp/parsed"
fi

declare -A files ifs paths records folded replays bounds millis
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  case "$src" in "$corpus"/*) c=C ;; *) c=C++ ;; esac
  set +e
  timeout 900 "$probe" usweep "$base" --limit 3000 > "$tmp/out" 2> "$tmp/err"
  code=$?
  set -e
  [ "$code" -eq 0 ] || fail "$src: probe usweep exit $code: $(head -n 5 "$tmp/err")"
  [ ! -s "$tmp/err" ] || fail "$src: probe usweep: $(head -n 5 "$tmp/err")"
  IFS="$tab" read -r _ n_ifs n_paths n_records n_folded n_replays n_bounds n_ms < <(grep "^total" "$tmp/out")
  files[$c]=$((${files[$c]:-0} + 1))
  ifs[$c]=$((${ifs[$c]:-0} + n_ifs))
  paths[$c]=$((${paths[$c]:-0} + n_paths))
  records[$c]=$((${records[$c]:-0} + n_records))
  folded[$c]=$((${folded[$c]:-0} + n_folded))
  replays[$c]=$((${replays[$c]:-0} + n_replays))
  bounds[$c]=$((${bounds[$c]:-0} + n_bounds))
  millis[$c]=$((${millis[$c]:-0} + n_ms))
done < <(grep "^/" "$tmp/parsed")

for c in C C++; do
  [ -n "${files[$c]:-}" ] || continue
  echo "ulti_paths_realcode: $c files ${files[$c]} ifs ${ifs[$c]} paths ${paths[$c]} records ${records[$c]}" \
       "folded ${folded[$c]} replays ${replays[$c]} bounds ${bounds[$c]} ms ${millis[$c]}"
done
[ -n "${files[C]:-}" ] || fail "no C file was parsed"
