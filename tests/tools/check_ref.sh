#!/usr/bin/env bash
# probe check-ref: the violations and result of the rule checker on hand-written .ref
# texts (rule 1317, the keyword rules of a C file, a stray '}', function names made by
# macros), a program folder given with --prog, and bad usage.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/checker"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$probe" check-ref "$fixtures/main_not_last.c.ref" > "$tmp/main.out"
expect_same "$fixtures/main_not_last.expected" "$tmp/main.out" "check-ref: main_not_last differs"

"$probe" check-ref --prog "$tmp/prog" "$fixtures/external.c.ref" > "$tmp/external.out"
expect_same "$fixtures/external.c.expected" "$tmp/external.out" "check-ref: external.c differs"
[ -f "$tmp/prog/auxfiles/external.ref" ] || { echo "check-ref: no .ref below --prog"; exit 1; }

# Names made by unexpanded macros and a typeof return type: every definition is read as
# one, and the walk reaches the last.
"$probe" check-ref "$fixtures/macro_heads.c.ref" > "$tmp/heads.out"
expect_same "$fixtures/macro_heads.expected" "$tmp/heads.out" "check-ref: macro_heads differs"

set +e
"$probe" check-ref "$fixtures/stray_brace.c.ref" > "$tmp/stray.out"; stray=$?
"$probe" check-ref > /dev/null 2>&1; usage=$?
"$probe" check-ref "$tmp/missing.c.ref" > /dev/null 2>&1; missing=$?
"$probe" check-ref "$fixtures/main_not_last.expected" > /dev/null 2>&1; notref=$?
set -e
[ "$stray" -eq 0 ] || { echo "check-ref: stray '}' gave $stray"; exit 1; }
expect_same "$fixtures/stray_brace.expected" "$tmp/stray.out" "check-ref: stray_brace differs"
[ "$usage" -eq 2 ] || { echo "check-ref: usage error gave $usage"; exit 1; }
[ "$missing" -eq 1 ] || { echo "check-ref: missing file gave $missing"; exit 1; }
[ "$notref" -eq 2 ] || { echo "check-ref: a name without .ref gave $notref"; exit 1; }
echo "check-ref: ok"
