#!/usr/bin/env bash
# Every violation names a place a programmer can open: parses the sample of binutils' C files
# that the real-code checks use (bench/corpus_c.sh; KELVO_REALCODE_SAMPLE files, default 40,
# "all" for every file) and googletest's library sources (lib/cxx_corpus.sh; with
# KELVO_GTEST_ALL=1 its tests and samples too), loads every violation
# of each passing file back (`probe load AUXBASE vio vio.2`) and checks that its file name is
# not empty, that the file exists (a relative name is looked for below the source's folder)
# and that its source line lies within the file. Prints the records checked, the count of
# each fault with up to ten examples, and fails when there is one.
set -euo pipefail
source "$(dirname "$0")/lib/realcode.sh"
source "$(dirname "$0")/lib/cxx_corpus.sh"
probe="$1"
realcode_setup vio_places_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT
realcode_parse vio_places_realcode
gtest_corpus_parse "$probe" "$prog" "$tmp/parsed" "$([ "${KELVO_GTEST_ALL:-0}" = 1 ] || echo library)"

# SOURCE, RULE, FILE and SOURCELINE of every violation of every passing file.
tab="$(printf '\t')"
: > "$tmp/places"
files=0
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  files=$((files + 1))
  "$probe" load "$base" vio vio.2 2> /dev/null |
    awk -F'\t' -v OFS='\t' -v src="$src" '{ print src, $4, $10, $7 }' >> "$tmp/places"
done < <(grep "^/" "$tmp/parsed")

awk -F'\t' -v files="$files" '
  function folder(path) { sub(/\/[^\/]*$/, "", path); return path }
  # The number of lines of a readable file (a last line without a line break counts), or
  # -1 when it cannot be read; kept per path.
  function line_count(path,    line, n, status) {
    if (path in counts) return counts[path]
    n = 0
    while ((status = (getline line < path)) > 0) n++
    if (status < 0) n = -1
    close(path)
    counts[path] = n
    return n
  }
  function fault(kind, text) {
    faults[kind]++
    if (shown[kind]++ < 10) examples[kind] = examples[kind] "  " text "\n"
  }
  {
    records++
    place = $2 " at " $3 ":" $4 " (" $1 ")"
    if ($3 == "") { fault("without file name", place); next }
    path = $3 ~ /^\// ? $3 : folder($1) "/" $3
    lines = line_count(path)
    if (lines < 0) { fault("file not found", place); next }
    if ($4 < 1 || $4 > lines) fault("line outside its file", place " of " lines " lines")
  }
  END {
    total = 0
    for (kind in faults) total += faults[kind]
    printf "vio_places_realcode: %d files, %d violations, %d at no place of their file\n", files, records, total
    for (kind in faults) printf "%s: %d\n%s", kind, faults[kind], examples[kind]
    exit total > 0
  }' "$tmp/places"
