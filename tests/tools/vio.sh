#!/usr/bin/env bash
# probe vio: the records of a violation file in file order (first-stage, reformatter and
# checker records; an escaped line break; a tab and a backslash in a message), the same
# file with Windows line ends, an empty file, and bad usage.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$probe" vio "$fixtures/writer/demo" > "$tmp/out"
expect_same "$fixtures/writer/demo.vio.expected" "$tmp/out" "vio: output differs from demo.vio.expected"

sed 's/$/\r/' "$fixtures/writer/demo.vio" > "$tmp/crlf.vio"
"$probe" vio "$tmp/crlf" > "$tmp/crlf.out"
expect_same "$fixtures/writer/demo.vio.expected" "$tmp/crlf.out" "vio: CRLF file reads differently"

: > "$tmp/empty.vio"
"$probe" vio "$tmp/empty" > "$tmp/empty.out"
[ ! -s "$tmp/empty.out" ] || { echo "vio: empty file printed records"; exit 1; }

set +e
"$probe" vio > /dev/null 2>&1; usage=$?
"$probe" vio "$tmp/missing" > /dev/null 2>&1; missing=$?
set -e
[ "$usage" -eq 2 ] || { echo "vio: usage error gave $usage"; exit 1; }
[ "$missing" -eq 1 ] || { echo "vio: missing file gave $missing"; exit 1; }
echo "vio: ok"
