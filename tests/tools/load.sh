#!/usr/bin/env bash
# probe load: the tables of a hand-made .qk and .for in the writer's layout; the named
# tables only; CRLF line ends; a damaged file (exit 1, the bad lines named on standard
# error, the good records still printed); a missing file; bad usage; the side and result
# files with the rule table of a program folder given by --app, and none without it.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/loader"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$probe" load "$fixtures/sample" > "$tmp/out"
expect_same "$fixtures/sample.expected" "$tmp/out" "load: output differs from sample.expected"

"$probe" load "$fixtures/sample" qk.029 qk.000 > "$tmp/named"
grep -E '^(qk\.000|qk\.029)	' "$fixtures/sample.expected" > "$tmp/named.expected"
expect_same "$tmp/named.expected" "$tmp/named" "load: named tables differ"

sed 's/$/\r/' "$fixtures/sample.qk" > "$tmp/crlf.qk"
sed 's/$/\r/' "$fixtures/sample.for" > "$tmp/crlf.for"
"$probe" load "$tmp/crlf" > "$tmp/crlf.out"
expect_same "$fixtures/sample.expected" "$tmp/crlf.out" "load: CRLF files read differently"

set +e
"$probe" load "$fixtures/damaged" > "$tmp/damaged.out" 2> "$tmp/damaged.err"; damaged=$?
"$probe" load "$tmp/none" > "$tmp/none.out" 2> "$tmp/none.err"; missing=$?
"$probe" load > /dev/null 2>&1; usage=$?
"$probe" load "$fixtures/sample" qk.999 > /dev/null 2>&1; unknown=$?
set -e
[ "$damaged" -eq 1 ] || { echo "load: damaged file gave $damaged"; exit 1; }
expect_same "$fixtures/damaged.expected" "$tmp/damaged.out" "load: damaged file output differs"
for line in 4 5 6; do
  grep -q "damaged.qk:$line: " "$tmp/damaged.err" || { echo "load: bad line $line not named"; cat "$tmp/damaged.err"; exit 1; }
done
[ "$missing" -eq 1 ] || { echo "load: missing file gave $missing"; exit 1; }
grep -q "none.qk: missing file" "$tmp/none.err" || { echo "load: missing file not named"; exit 1; }
[ "$usage" -eq 2 ] || { echo "load: usage error gave $usage"; exit 1; }
[ "$unknown" -eq 2 ] || { echo "load: unknown table gave $unknown"; exit 1; }
# The side files, the result files and, with --app, the rule table of a program folder.
"$probe" load --app "$fixtures/app" "$fixtures/lines" > "$tmp/lines.out" 2> "$tmp/lines.err" \
  || { echo "load: side files failed"; cat "$tmp/lines.err"; exit 1; }
expect_same "$fixtures/lines.expected" "$tmp/lines.out" "load: side files output differs from lines.expected"
"$probe" load "$fixtures/lines" rul > "$tmp/norul.out"
[ ! -s "$tmp/norul.out" ] || { echo "load: rule table read without --app"; exit 1; }
echo "load: ok"
