#!/usr/bin/env bash
# probe paths --to and probe cond on a function of two ifs in a row: every path from the
# start to the first if's join and to the return, in key order, with the branch conditions
# of each path in the form the path takes (negated on the else side); a line outside every
# function has no path; an aux base without intermediate files exits 1, bad usage 2.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "paths_to_line: $*"; exit 1; }
tab="$(printf '\t')"

prog="$tmp/prog"
mkdir -p "$prog"
for f in specinfo.txt met_val.xml sys_incl.txt; do cp "$(dirname "$probe")/$f" "$prog/"; done
cp "$2/paths/two_ifs.c" "$tmp/"
"$probe" parse --prog "$prog" "$tmp/two_ifs.c" > "$tmp/parsed" || fail "probe parse failed: $(cat "$tmp/parsed")"
base="$prog/auxfiles/two_ifs"
# The lines below are the formatted text's: the second if at 12, the return at 16.
[ "$(sed -n 12p "$base.ref")" = "if (b>a) " ] || fail "formatted text moved: $(sed -n 12p "$base.ref")"
[ "$(sed -n 16p "$base.ref")" = "return r;" ] || fail "formatted text moved: $(sed -n 16p "$base.ref")"

# The target line and its paths: both sides of the first if reach the second; the return is
# reached on all four combinations, each path ending on line 16.
for query in "--to 12:2" "--to 12 --ulti:2" "--to 16:4" "--to 16 --ulti:4"; do
  args="${query%%:*}" count="${query##*:}"
  # shellcheck disable=SC2086
  "$probe" paths "$base" $args > "$tmp/out" || fail "probe paths $args: exit $?"
  line="${args#--to }"
  line="${line%% *}"
  head -n 1 "$tmp/out" | grep -q "^target${tab}${line}${tab}1${tab}.*${tab}1${tab}${count}${tab}0\$" \
    || fail "probe paths $args: $(head -n 1 "$tmp/out")"
  [ "$(grep -c "^path$tab" "$tmp/out")" -eq "$count" ] || fail "probe paths $args: $(cat "$tmp/out")"
  awk -F'\t' -v want="$line" '$1 == "path" { n = split($4, nodes, ","); split(nodes[n], last, "/");
      if (last[1] != want || $3 != n) bad = 1 } END { exit bad }' "$tmp/out" \
    || fail "probe paths $args: a path does not end on $line: $(cat "$tmp/out")"
done

# The branch conditions of the paths to the return: each combination once.
"$probe" cond "$base" --to 16 > "$tmp/cond" || fail "probe cond: exit $?"
awk -F'\t' '$1 == "cond" && $4 == 8 { c[$2] = c[$2] "|" $5 } END { for (k in c) print c[k] }' "$tmp/cond" \
  | LC_ALL=C sort > "$tmp/combinations"
printf '%s\n' '|!(a>0)|!(b>a)' '|!(a>0)|b>a' '|a>0|!(b>a)' '|a>0|b>a' > "$tmp/combinations.expected"
expect_same "$tmp/combinations.expected" "$tmp/combinations" "paths_to_line: the conditions of the paths differ"

# A line in no function: no function, no path.
"$probe" paths "$base" --to 18 > "$tmp/out" || fail "line 18: exit $?"
[ "$(cat "$tmp/out")" = "target${tab}18${tab}0${tab}-1${tab}0${tab}0${tab}0${tab}0${tab}0" ] || fail "line 18: $(cat "$tmp/out")"

set +e
"$probe" paths "$prog/auxfiles/none" --to 3 > /dev/null 2>&1
[ $? -eq 1 ] || fail "a missing aux base does not exit 1"
"$probe" cond "$base" > /dev/null 2>&1
[ $? -eq 2 ] || fail "probe cond without --to does not exit 2"
set -e
exit 0
