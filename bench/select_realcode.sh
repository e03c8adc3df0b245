#!/usr/bin/env bash
# The selection on real code, headless (probe select): a folder is loaded as the report
# checks load it, then per source file a click on the file node and one on its first function,
# each in a probe of its own so that the file's first selection runs its analyses. Checks that
# every run ends with its done message ("ok") and that the quality page's rows equal
# `probe rules`' entries with a definition, per section (the file's file-level entries, the
# function's), in order; prints per file the first selection's time and the rows.
# The include folders are those bench/tree_realcode.sh gives (without them most of a real
# folder's files fail to load and have no node). Ends with the totals per section.
# usage: bench/select_realcode.sh [--probe PROBE] FOLDER
set -euo pipefail
probe="build/release/bin/probe"
if [ "${1:-}" = "--probe" ]; then probe="$2"; shift 2; fi
[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: bench/select_realcode.sh [--probe PROBE] FOLDER" >&2; exit 2; }
root="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
work="$tmp"
trap 'rm -rf "$tmp"' EXIT
prog="$tmp/prog"
# program_folder and include_folders.
. "$here/bench/lib/real_folder.sh"
program_folder "$prog"
include_folders "$root" > "$prog/incl_path.txt"
# Files that fail to parse are named by the load and have no node.
"$probe" project load --prog "$prog" --all-files "$root" > /dev/null || true
prj="$(ls "$prog"/*/*.prj | head -n 1)"
# file node, path and first function id, from the tree.
"$probe" tree --prog "$prog" --folder "$root" "$prj" > "$tmp/tree"
awk -F'\t' '$1 == "path" { path[$2] = $3 }
            $1 == "item" && $3 > 20000 && $3 <= 30000 { file = $3; depth = $2; first[file] = ""; order[++n] = file; next }
            $1 == "item" && file != "" && $2 > depth && $3 >= 1 && $3 <= 9999 && first[file] == "" { first[file] = $3 }
            $1 == "item" && $2 <= depth { file = "" }
            END { for (i = 1; i <= n; ++i) print order[i] "\t" path[order[i]] "\t" first[order[i]] }' "$tmp/tree" > "$tmp/files"
failures=0
files=0 fileRows=0 fileDiffer=0 functions=0 functionRows=0 functionDiffer=0
printf 'file\tseconds\tfile_rows\tfunction_rows\n'
while IFS=$'\t' read -r node path function; do
  clicks=("$node")
  [ -n "$function" ] && clicks+=("$node/$function")
  start=$(date +%s.%N)
  "$probe" select --prog "$prog" --folder "$root" --page quality "$prj" "$node" > "$tmp/file.out" || failures=$((failures + 1))
  end=$(date +%s.%N)
  grep '^run' "$tmp/file.out" | grep -v '	ok$' && failures=$((failures + 1))
  "$probe" rules --prog "$prog" --root "$root" "$path" > "$tmp/rules" || true
  awk -F'\t' '$1 == "row" { print $3 "\t" $6 }' "$tmp/file.out" > "$tmp/file.rows"
  awk -F'\t' '$2 == "file" && $8 != "-" { print $6 "\t" $7 }' "$tmp/rules" > "$tmp/file.expected"
  cmp -s "$tmp/file.rows" "$tmp/file.expected" ||
    { echo "DIFFER file rows: $path"; failures=$((failures + 1)); fileDiffer=$((fileDiffer + 1)); }
  files=$((files + 1))
  fileRows=$((fileRows + $(wc -l < "$tmp/file.rows")))
  rows=-
  if [ -n "$function" ]; then
    "$probe" select --prog "$prog" --folder "$root" --page quality "$prj" "$node/$function" > "$tmp/fun.out" ||
      failures=$((failures + 1))
    awk -F'\t' '$1 == "row" { print $3 "\t" $6 }' "$tmp/fun.out" > "$tmp/fun.rows"
    awk -F'\t' -v f="$function" '$2 == "function" && $3 == f && $8 != "-" { print $6 "\t" $7 }' "$tmp/rules" \
      > "$tmp/fun.expected"
    cmp -s "$tmp/fun.rows" "$tmp/fun.expected" ||
      { echo "DIFFER function rows: $path $function"; failures=$((failures + 1)); functionDiffer=$((functionDiffer + 1)); }
    rows=$(wc -l < "$tmp/fun.rows")
    functions=$((functions + 1))
    functionRows=$((functionRows + rows))
  fi
  printf '%s\t%.2f\t%d\t%s\n' "${path#$root/}" "$(echo "$end - $start" | bc)" "$(wc -l < "$tmp/file.rows")" "$rows"
done < "$tmp/files"
echo "file sections: $files files, $fileRows rows, $fileDiffer differ from probe rules;" \
     "function sections: $functions functions, $functionRows rows, $functionDiffer differ"
echo "failures: $failures"
[ "$failures" -eq 0 ]
