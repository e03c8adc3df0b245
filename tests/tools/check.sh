#!/usr/bin/env bash
# probe check: the whole pipeline of one source in the probe's process, and the violations
# of every stage in source-line order. A C source whose header lacks its guard (first
# stage), with an #undef (first stage), an extern of its own (checker, 1111; the header's
# extern draws none) and main before another function (checker, 1317), each violation with
# the file that holds its line; a source with a stray '}', which the checker passes over
# and reads on after; --root (files relative to it); bad usage.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/checker/run"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "check: $*"; exit 1; }
tab="$(printf '\t')"

mkdir -p "$tmp/prog" "$tmp/src/sub"
for f in specinfo.txt met_val.xml sys_incl.txt; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
cp "$fixtures/later.c" "$fixtures/ext.h" "$fixtures/stray.c" "$tmp/src/"
cp "$fixtures/later.c" "$fixtures/ext.h" "$tmp/src/sub/"

"$probe" check --prog "$tmp/prog" "$tmp/src/later.c" > "$tmp/later.raw" || fail "later.c gave exit $?"
# Without a root the files stand as the run opened them.
grep -q "$tab$tmp/src/later.c$tab" "$tmp/later.raw" || fail "no violation names $tmp/src/later.c"
sed "s|$tab$tmp/src/|$tab|" "$tmp/later.raw" > "$tmp/later.out"
expect_same "$fixtures/later.expected" "$tmp/later.out" "check: later.c differs"
for suffix in .vio .ref .qk .fun .var .sys; do
  [ -f "$tmp/prog/auxfiles/later$suffix" ] || fail "later.c wrote no $suffix"
done

# Below a root the same source draws the same violations; its files lie below the root's name.
"$probe" check --prog "$tmp/prog" --root "$tmp/src" "$tmp/src/sub/later.c" > "$tmp/rooted.raw" \
  || fail "later.c below a root gave exit $?"
grep -q "${tab}sub/later.c$tab" "$tmp/rooted.raw" || fail "no violation names sub/later.c"
sed "s|${tab}sub/|$tab|" "$tmp/rooted.raw" > "$tmp/rooted.out"
expect_same "$fixtures/later.expected" "$tmp/rooted.out" "check: later.c below a root differs"
[ -f "$tmp/prog/src/auxfiles/sub/later.qk" ] || fail "no .qk below the root's name"

set +e
"$probe" check --prog "$tmp/prog" "$tmp/src/stray.c" > "$tmp/stray.raw"; stray=$?
"$probe" check > /dev/null 2>&1; none=$?
"$probe" check --prog > /dev/null 2>&1; noprog=$?
"$probe" check a.c b.c > /dev/null 2>&1; two=$?
set -e
[ "$stray" -eq 0 ] || fail "a stray '}' gave exit $stray"
sed "s|$tab$tmp/src/|$tab|" "$tmp/stray.raw" > "$tmp/stray.out"
expect_same "$fixtures/stray.expected" "$tmp/stray.out" "check: stray.c differs"
for suffix in .ref .fnm .qk .fun .var; do
  [ -e "$tmp/prog/auxfiles/stray$suffix" ] || fail "the run of stray.c wrote no $suffix"
done
[ "$none" -eq 2 ] && [ "$noprog" -eq 2 ] && [ "$two" -eq 2 ] || fail "usage errors gave $none $noprog $two"
echo "check: ok"
