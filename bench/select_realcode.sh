#!/usr/bin/env bash
# The selection on real code, headless (probe select): a folder is loaded as the report
# checks load it, then per source file a click on the file node and one on its first function,
# each in a probe of its own so that the file's first selection runs its analyses. Checks that
# every run ends with its done message ("ok") and that the quality page's rows equal
# `probe rules`' entries with a definition, per section (the file's file-level entries, the
# function's), in order; prints per file the first selection's time and the rows.
# usage: bench/select_realcode.sh [--probe PROBE] FOLDER
set -euo pipefail
probe="build/release/bin/probe"
if [ "${1:-}" = "--probe" ]; then probe="$2"; shift 2; fi
[ $# -eq 1 ] && [ -d "$1" ] || { echo "usage: bench/select_realcode.sh [--probe PROBE] FOLDER" >&2; exit 2; }
root="$(cd "$1" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prog="$tmp/prog"
mkdir -p "$prog"
for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat c_cpp_rules.xml java_rules.xml kelvo.ini; do
  [ -f "$(dirname "$probe")/$f" ] && cp "$(dirname "$probe")/$f" "$prog/"
done
# Files that fail to parse are named by the load and have no node.
"$probe" project load --prog "$prog" --all-files "$root" > /dev/null || true
prj="$(ls "$prog"/*/*.prj | head -n 1)"
# file node, path and first function id, from the tree.
"$probe" tree --prog "$prog" --folder "$root" "$prj" > "$tmp/tree"
awk -F'\t' '$1 == "path" { path[$2] = $3 }
            $1 == "item" && $3 > 20000 && $3 < 30000 { file = $3; depth = $2; first[file] = ""; order[++n] = file; next }
            $1 == "item" && file != "" && $2 > depth && $3 >= 1 && $3 <= 9999 && first[file] == "" { first[file] = $3 }
            $1 == "item" && $2 <= depth { file = "" }
            END { for (i = 1; i <= n; ++i) print order[i] "\t" path[order[i]] "\t" first[order[i]] }' "$tmp/tree" > "$tmp/files"
failures=0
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
  cmp -s "$tmp/file.rows" "$tmp/file.expected" || { echo "DIFFER file rows: $path"; failures=$((failures + 1)); }
  functionRows=-
  if [ -n "$function" ]; then
    "$probe" select --prog "$prog" --folder "$root" --page quality "$prj" "$node/$function" > "$tmp/fun.out" ||
      failures=$((failures + 1))
    awk -F'\t' '$1 == "row" { print $3 "\t" $6 }' "$tmp/fun.out" > "$tmp/fun.rows"
    awk -F'\t' -v f="$function" '$2 == "function" && $3 == f && $8 != "-" { print $6 "\t" $7 }' "$tmp/rules" \
      > "$tmp/fun.expected"
    cmp -s "$tmp/fun.rows" "$tmp/fun.expected" || { echo "DIFFER function rows: $path $function"; failures=$((failures + 1)); }
    functionRows=$(wc -l < "$tmp/fun.rows")
  fi
  printf '%s\t%.2f\t%d\t%s\n' "${path#$root/}" "$(echo "$end - $start" | bc)" "$(wc -l < "$tmp/file.rows")" "$functionRows"
done < "$tmp/files"
echo "failures: $failures"
[ "$failures" -eq 0 ]
