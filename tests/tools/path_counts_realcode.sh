#!/usr/bin/env bash
# probe paths --count against an independent counter on real code: a sample of binutils' C
# files (bench/corpus_c.sh) parsed by probe parse; for every function the path count of the
# counting enumeration (path limit 3000) equals what tests/tools/lib/count_paths.py counts
# on the graph that probe flow prints. A function that either side leaves uncounted (a walk
# cut by its step budget) is counted apart and named; every difference is printed and fails
# the check.
#
# KELVO_REALCODE_SAMPLE widens the sample (default 4; "all" for every file). Prints the
# files, the functions compared, those at the limit (3001 paths) and those left uncounted.
set -euo pipefail
source "$(dirname "$0")/lib/realcode.sh"
probe="$1"
counter="$(cd "$(dirname "$0")" && pwd)/lib/count_paths.py"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-4}"
if ! command -v python3 > /dev/null; then
  echo "path_counts_realcode: skipped (no python3)"
  exit 0
fi
realcode_setup path_counts_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT
tab="$(printf '\t')"
realcode_parse path_counts_realcode

files=0 compared=0 at_limit=0 uncounted=0 differ=0
: > "$tmp/differences"
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  files=$((files + 1))
  "$probe" flow "$base" > "$tmp/flow" 2> /dev/null || { echo "path_counts_realcode: $src: probe flow exit $?"; exit 1; }
  "$probe" paths "$base" 0 --count > "$tmp/counted" 2> /dev/null \
    || { echo "path_counts_realcode: $src: probe paths exit $?"; exit 1; }
  python3 "$counter" --limit 3000 < "$tmp/flow" > "$tmp/theirs"
  awk -F'\t' '$1 == "fun" { count[$2] = $5 } $1 == "cut" { count[$2] = "cut" }
              END { for (id in count) print id "\t" count[id] }' "$tmp/counted" | sort -n > "$tmp/ours"
  join -t "$tab" "$tmp/ours" <(sort -n "$tmp/theirs") > "$tmp/joined"
  [ "$(wc -l < "$tmp/joined")" -eq "$(wc -l < "$tmp/ours")" ] \
    || { echo "path_counts_realcode: $src: the counter and probe paths list other functions"; exit 1; }
  read -r n lim unc dif < <(awk -F'\t' -v src="$src" -v out="$tmp/differences" '
    { n++ }
    $2 == "cut" || $3 == "uncounted" { unc++; printf "%s\tfunction %s\tuncounted: probe %s, counter %s\n", src, $1, $2, $3 >> out; next }
    $2 == 3001 && $3 == 3001 { lim++ }
    $2 != $3 { dif++; printf "%s\tfunction %s\tprobe %s, counter %s\n", src, $1, $2, $3 >> out }
    END { print n + 0, lim + 0, unc + 0, dif + 0 }' "$tmp/joined")
  compared=$((compared + n)) at_limit=$((at_limit + lim)) uncounted=$((uncounted + unc)) differ=$((differ + dif))
done < <(grep "^/" "$tmp/parsed")
[ "$files" -gt 0 ] || { echo "path_counts_realcode: no C file went through the pipeline"; exit 1; }
cat "$tmp/differences"
echo "path_counts_realcode: $files files, $compared functions, $at_limit at the limit, $uncounted uncounted," \
  "$differ counted otherwise"
[ "$differ" -eq 0 ] || exit 1
echo "path_counts_realcode: ok"
