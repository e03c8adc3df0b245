#!/usr/bin/env bash
# probe lines: logical lines of a fixture (continuation, comment lines, trigraph) and the
# violations of the line input; bad usage.
set -euo pipefail
probe="$1"
fixtures="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$probe" lines "$fixtures/preprocess/lines.c" > "$tmp/out"
if ! cmp -s "$tmp/out" "$fixtures/preprocess/lines.expected"; then
  echo "lines: output differs from lines.expected"
  diff "$fixtures/preprocess/lines.expected" "$tmp/out" || true
  exit 1
fi

# The same file with CRLF line ends reads the same.
sed 's/$/\r/' "$fixtures/preprocess/lines.c" > "$tmp/crlf.c"
"$probe" lines "$tmp/crlf.c" > "$tmp/crlf.out"
cmp -s "$tmp/crlf.out" "$fixtures/preprocess/lines.expected" || { echo "lines: CRLF file reads differently"; diff "$fixtures/preprocess/lines.expected" "$tmp/crlf.out" || true; exit 1; }

set +e
"$probe" lines > /dev/null 2>&1; usage=$?
"$probe" lines "$tmp/missing.c" > /dev/null 2>&1; missing=$?
set -e
[ "$usage" -eq 2 ] || { echo "lines: usage error gave $usage"; exit 1; }
[ "$missing" -ne 0 ] || { echo "lines: missing file gave 0"; exit 1; }
echo "lines: ok"
