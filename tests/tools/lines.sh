#!/usr/bin/env bash
# probe lines: logical lines of a fixture (continuation, comment lines, trigraph) and the
# violations of the line input; bad usage.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$probe" lines "$fixtures/preprocess/lines.c" > "$tmp/out"
expect_same "$fixtures/preprocess/lines.expected" "$tmp/out" "lines: output differs from lines.expected"

# The same file with CRLF line ends reads the same.
sed 's/$/\r/' "$fixtures/preprocess/lines.c" > "$tmp/crlf.c"
"$probe" lines "$tmp/crlf.c" > "$tmp/crlf.out"
expect_same "$fixtures/preprocess/lines.expected" "$tmp/crlf.out" "lines: CRLF file reads differently"

set +e
"$probe" lines > /dev/null 2>&1; usage=$?
"$probe" lines "$tmp/missing.c" > /dev/null 2>&1; missing=$?
set -e
[ "$usage" -eq 2 ] || { echo "lines: usage error gave $usage"; exit 1; }
[ "$missing" -ne 0 ] || { echo "lines: missing file gave 0"; exit 1; }
echo "lines: ok"
