#!/usr/bin/env bash
# probe tokens: the raw tokens of a CRLF fixture with their start lines; bad usage.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$probe" tokens "$fixtures/tokens/sample.c" > "$tmp/out"
expect_same "$fixtures/tokens/sample.tokens" "$tmp/out" "tokens: output differs from sample.tokens"

# An empty file has no tokens.
: > "$tmp/empty.c"
[ -z "$("$probe" tokens "$tmp/empty.c")" ] || { echo "tokens: empty file printed tokens"; exit 1; }

# Wrong usage is refused with 2; an unreadable file fails.
set +e
"$probe" tokens > /dev/null 2>&1; usage=$?
"$probe" tokens "$tmp/missing.c" > /dev/null 2>&1; missing=$?
set -e
[ "$usage" -eq 2 ] || { echo "tokens: usage error gave $usage"; exit 1; }
[ "$missing" -ne 0 ] || { echo "tokens: missing file gave 0"; exit 1; }
echo "tokens: ok"
