#!/usr/bin/env bash
# probe cond --ultimate and probe ulti --enter on a counted loop: the path through the loop
# body replays it until i < 10 fails, so the if after it reads s == 45 as (1.000000) and the
# text s as 45.000000; a do loop whose condition stays 1 replays up to the bound and notes
# it; an assignment entered as the walk enters it has its target in ultimate form, one put
# in raw does not.
set -euo pipefail
probe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "ulti_conditions: $*"; exit 1; }
tab="$(printf '\t')"

prog="$tmp/prog"
mkdir -p "$prog"
for f in specinfo.txt met_val.xml sys_incl.txt; do cp "$(dirname "$probe")/$f" "$prog/"; done
cp "$2/paths/counted_loop.c" "$tmp/"
"$probe" parse --prog "$prog" "$tmp/counted_loop.c" > "$tmp/parsed" || fail "probe parse failed: $(cat "$tmp/parsed")"
base="$prog/auxfiles/counted_loop"
# The lines below are the formatted text's: the loop condition at 7, the if at 12 (its
# branch node on 13), the return at 14, g's return at 31.
[ "$(sed -n 12p "$base.ref")" = "if (s==45)" ] || fail "formatted text moved: $(sed -n 12p "$base.ref")"
[ "$(sed -n 31p "$base.ref")" = "return n;" ] || fail "formatted text moved: $(sed -n 31p "$base.ref")"

"$probe" cond "$base" --to 14 --ultimate --text s > "$tmp/out" || fail "probe cond --ultimate: exit $?"
# The path into the loop body: the condition true once per pass listed, the if taken with
# s at 45; the path past the loop: the condition false, s still 0.
grep -q "^ucond${tab}[0-9]*${tab}7${tab}4${tab}(1.000000)\$" "$tmp/out" || fail "no pass through the loop: $(cat "$tmp/out")"
grep -q "^ucond${tab}[0-9]*${tab}13${tab}8${tab}(1.000000)\$" "$tmp/out" || fail "s == 45 does not hold: $(cat "$tmp/out")"
grep -q "^ucond${tab}[0-9]*${tab}14${tab}8${tab}45.000000\$" "$tmp/out" || fail "s is not 45: $(cat "$tmp/out")"
grep -q "^ucond${tab}[0-9]*${tab}7${tab}9${tab}!(1.000000)\$" "$tmp/out" || fail "no path past the loop: $(cat "$tmp/out")"
grep -q "^ucond${tab}[0-9]*${tab}13${tab}8${tab}(0.000000)\$" "$tmp/out" || fail "s is not 0 past the loop: $(cat "$tmp/out")"
! grep -q "^note" "$tmp/out" || fail "a counted loop met the replay bound: $(cat "$tmp/out")"

"$probe" cond "$base" --to 31 --ultimate --replay-limit 30 > "$tmp/out" || fail "probe cond --ultimate g: exit $?"
grep -q "^note${tab}[0-9]*${tab}loop replay bound of 30 met" "$tmp/out" || fail "no replay bound note: $(tail -n 3 "$tmp/out")"

# --enter converts the target: a[i] becomes a[2] once i is 2; --raw leaves it a[i].
while IFS='|' read -r mode expression expected; do
  # shellcheck disable=SC2086
  got="$("$probe" ulti "$base" $mode 1:i=1+1 $mode 3:'a[i]=5' "$expression")" || fail "probe ulti $mode: exit $?"
  [ "$got" = "ulti${tab}${expression}${tab}${expected}" ] || fail "probe ulti $mode $expression: $got"
done << 'CASES'
--enter|a[2]|5.000000	1
--raw|a[2]|a[2]	0
--enter|i*3|6.000000	1
--raw|a[i]|a[2]	0
CASES
set +e
"$probe" cond "$base" --to 14 --ultimate --replay-limit > /dev/null 2>&1
[ $? -eq 2 ] || fail "bad usage does not exit 2"
set -e
echo "ulti_conditions: ok"
