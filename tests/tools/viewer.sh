#!/usr/bin/env bash
# probe viewer: the texts of the report viewer (leading empty lines skipped, later ones kept,
# CRLF read as line ends, a last line without its line end) and of the source viewer
# (numbered lines), escaped as probe load escapes texts; a missing file is not created;
# bad usage.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/ui/viewer"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "viewer: $*"; exit 1; }

printf 'line\t%s\n' "  规则检查分析报告" "" "规则号  严重程度\\tx\\\\y" "1001    3" "last line" > "$tmp/report.expected"
"$probe" viewer report "$fixtures/a_vrr_rep.txt" > "$tmp/report"
expect_same "$tmp/report.expected" "$tmp/report" "viewer: the report text differs"

printf 'line\t%s\n' "1\\t" "2\\t" "3\\t  规则检查分析报告" "4\\t" "5\\t规则号  严重程度\\tx\\\\y" "6\\t1001    3" \
  "7\\tlast line" > "$tmp/source.expected"
"$probe" viewer source "$fixtures/a_vrr_rep.txt" > "$tmp/source"
expect_same "$tmp/source.expected" "$tmp/source" "viewer: the source text differs"

: > "$tmp/empty.txt"
[ -z "$("$probe" viewer report "$tmp/empty.txt")" ] || fail "an empty report shows lines"

set +e
"$probe" viewer report "$tmp/missing_rep.txt" > "$tmp/out" 2>&1; missing=$?
"$probe" viewer source "$tmp/no/such.ref" > /dev/null 2>&1; missingSource=$?
"$probe" viewer report > /dev/null 2>&1; noPath=$?
"$probe" viewer flow "$fixtures/a_vrr_rep.txt" > /dev/null 2>&1; badKind=$?
set -e
[ "$missing" -eq 1 ] && [ "$missingSource" -eq 1 ] || fail "missing files gave $missing $missingSource"
[ ! -e "$tmp/missing_rep.txt" ] && [ ! -e "$tmp/no" ] || fail "a missing file was created"
[ "$noPath" -eq 2 ] && [ "$badKind" -eq 2 ] || fail "usage errors gave $noPath $badKind"
echo "viewer: ok"
