#!/usr/bin/env bash
# No violation points past the end of the file it names: `probe check` over a sample of
# binutils' C files (bench/corpus_c.sh; KELVO_REALCODE_SAMPLE files, default 6, "all" for
# every file), each below the corpus as its root. A file named relative to the root, or by
# its full path, is looked up; a header named only as its #include wrote it is looked for in
# the folder of the source. Every violation whose source line lies past the last line of its
# file is printed; the check fails when there is one.
set -euo pipefail
source "$(dirname "$0")/lib/realcode.sh"
probe="$1"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-6}"
realcode_setup vio_lines_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT
tab="$(printf '\t')"
declare -A line_counts
past=0
records=0
checked=0
while read -r src; do
  "$probe" check --prog "$prog" --root "$corpus" "$src" > "$tmp/out" 2> /dev/null || true
  checked=$((checked + 1))
  while IFS="$tab" read -r rule file line kind text; do
    [ "$rule" = result ] && continue
    case "$file" in
      /*) path="$file" ;;
      *) path="$corpus/$file"; [ -f "$path" ] || path="$(dirname "$src")/$file" ;;
    esac
    [ -f "$path" ] || continue
    records=$((records + 1))
    [ -n "${line_counts[$path]:-}" ] || line_counts[$path]=$(awk 'END { print NR }' "$path")
    lines=${line_counts[$path]}
    if [ "$line" -gt "$lines" ]; then
      echo "vio_lines_realcode: ${src#"$corpus"/}: rule $rule at $file:$line, past its $lines lines ($text)"
      past=$((past + 1))
    fi
  done < "$tmp/out"
done < "$tmp/files"
echo "vio_lines_realcode: $checked files, $records violations placed, $past past the end of their file"
[ "$past" -eq 0 ]
