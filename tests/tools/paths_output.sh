#!/usr/bin/env bash
# probe paths prints what the metric file holds and prints as it goes: a function without a
# path (an endless loop) has the density its _fun.met gives it (0), not "nan"; the paths of a
# function of 200 ifs in a row under a limit of two thousand million come out as they are
# printed, where they were once built into one text that ran out of memory.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "paths_output: $*"; exit 1; }

prog="$tmp/prog"
mkdir -p "$prog"
for f in specinfo.txt met_val.xml sys_incl.txt; do cp "$(dirname "$probe")/$f" "$prog/"; done
cp "$2/paths/no_path.c" "$tmp/"
"$probe" parse --prog "$prog" "$tmp/no_path.c" > /dev/null || fail "probe parse no_path.c failed"
"$probe" paths "$prog/auxfiles/no_path" 0 > "$tmp/paths" || fail "probe paths: exit $?"
"$probe" metrics --prog "$prog" "$tmp/no_path.c" > "$tmp/metrics" || fail "probe metrics: exit $?"
# The density of each function against code 23 (average path density) of its _fun.met.
awk -F'\t' 'FILENAME == ARGV[1] && $1 == "met" && $3 == 23 { met[$2] = $4; next }
    FILENAME == ARGV[2] && $1 == "fun" { id = $2; if ($5 == 0) pathless++ }
    FILENAME == ARGV[2] && $1 == "density" {
      if (!(id in met)) { print "function " id " has no density in _fun.met"; bad = 1 }
      else if ($2 !~ /^[0-9.]+$/ || sprintf("%.1f", $2) != sprintf("%.1f", met[id])) {
        print "function " id ": density " $2 ", _fun.met " met[id]; bad = 1 }
    }
    END { if (pathless < 2) { print "expected two functions without a path"; bad = 1 } exit bad }' \
  "$tmp/metrics" "$tmp/paths" || fail "densities differ from the metric file"

# 200 ifs in a row: far more paths than the store keeps; the first megabyte of their text
# comes out while the rest is still being printed.
{
  printf 'int many(int x)\n{\n    int y = 0;\n'
  for i in $(seq 200); do printf '    if (x > %d) {\n        y++;\n    }\n' "$i"; done
  printf '    return y;\n}\n'
} > "$tmp/many_ifs.c"
"$probe" parse --prog "$prog" "$tmp/many_ifs.c" > /dev/null || fail "probe parse many_ifs.c failed"
# GNU time tells the peak memory: the stored paths take some hundred megabytes, their text
# as one string several thousand.
timer=()
[ -x /usr/bin/time ] && timer=(/usr/bin/time -f "peak %M" -o "$tmp/time")
set +o pipefail
${timer[@]+"${timer[@]}"} timeout 300 "$probe" paths "$prog/auxfiles/many_ifs" 1 --limit 2000000000 2> "$tmp/err" |
  head -c 1000000 > "$tmp/first"
statuses=("${PIPESTATUS[@]}")
set -o pipefail
# The probe ends when its reader has gone: by SIGPIPE, not by the time limit or memory.
if [ ${#timer[@]} -gt 0 ]; then
  grep "signal 13" "$tmp/time" > /dev/null || fail "probe paths --limit 2000000000: $(head -c 300 "$tmp/err") $(cat "$tmp/time")"
  peak=$(awk '$1 == "peak" { print $2 }' "$tmp/time")
  [ "$peak" -lt 1000000 ] || fail "probe paths --limit 2000000000 held $peak KB"
else
  [ "${statuses[0]}" = 141 ] || fail "probe paths --limit 2000000000 ended with ${statuses[0]}: $(head -c 300 "$tmp/err")"
fi
[ "$(wc -c < "$tmp/first")" = 1000000 ] || fail "less than a megabyte of paths came out"
head -1 "$tmp/first" | grep "^fun	1	" > /dev/null || fail "the output does not begin with the fun line"
echo "paths_output: ok"
