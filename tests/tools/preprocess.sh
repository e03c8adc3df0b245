#!/usr/bin/env bash
# probe preprocess on the mainrun fixture: main.c with a guarded "a.h", <stdio.h>, a missing
# "nope.h" inside an #ifndef without #endif, a #pragma, a // comment and an #if/#elif chain.
# Policy 1 goes on (exit 0), policy 0 fails (exit 1); the output paths, violations and
# messages; .pre keeps main.c's lines, _full.pre has a.h's lines in place; bad usage.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/mainrun"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/prog" "$tmp/src"
for f in specinfo.txt met_val.xml sys_incl.txt; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
cp "$fixtures/main.c" "$fixtures/a.h" "$tmp/src/"

fail() { echo "preprocess: $*"; exit 1; }

"$probe" preprocess --prog "$tmp/prog" "$tmp/src/main.c" > "$tmp/out" || fail "policy 1 failed"
base="$tmp/prog/auxfiles/main"
printf '%s\n' "$base.pre" "$base""_full.pre" > "$tmp/expected"
printf '1393\t2\tA_H\n1151\t5\t#include <stdio.h>\n1045\t6\t\n1136\t7\t// a comment line\n1251\t11\t#if\n1468\t1\t0\n' >> "$tmp/expected"
expect_same "$tmp/expected" "$tmp/out" "preprocess: policy 1 output differs"
[ "$(cat "$tmp/prog/linclude.err")" = "nope.h" ] || fail "linclude.err does not name nope.h"
lines() { awk 'END { print NR }' "$1"; }
[ "$(lines "$base.pre")" -eq "$(lines "$tmp/src/main.c")" ] || fail ".pre line count differs"
want=$(( $(lines "$tmp/src/main.c") - 1 + $(lines "$tmp/src/a.h") ))
[ "$(lines "$base""_full.pre")" -eq "$want" ] || fail "_full.pre line count differs"
[ "$(sed -n 1p "$base.pre")" = '#include "a.h"' ] || fail ".pre line 1 differs"
grep -q '^int two = 7;$' "$base.pre" || fail "the #if branch is missing"
if grep -q 'int more' "$base.pre"; then fail "the #elif branch was written too"; fi

rm -f "$tmp/prog/linclude.err"
set +e
"$probe" preprocess --policy 0 --prog "$tmp/prog" "$tmp/src/main.c" > "$tmp/out0"; policy0=$?
"$probe" preprocess > /dev/null 2>&1; usage=$?
"$probe" preprocess --policy x a.c > /dev/null 2>&1; badpolicy=$?
"$probe" preprocess a.c b.c > /dev/null 2>&1; two=$?
set -e
[ "$policy0" -eq 1 ] || fail "policy 0 gave exit $policy0"
grep -q "$(printf '^1468\t1\t0$')" "$tmp/out0" || fail "policy 0: no WM_ANLY_ERROR 1"
[ "$(cat "$tmp/prog/linclude.err")" = "nope.h" ] || fail "policy 0: linclude.err does not name nope.h"
[ "$usage" -eq 2 ] && [ "$badpolicy" -eq 2 ] && [ "$two" -eq 2 ] || fail "usage errors gave $usage $badpolicy $two"
echo "preprocess: ok"
