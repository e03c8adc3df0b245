#!/usr/bin/env bash
# probe metrics: the sections of a parsed C and a parsed C++ source in their order, the
# figures those sources make plain (lines, functions, classes, namespaces), the metric
# file's lines and their read-back through the loader, the progress messages, exit 1 for
# a source that was never parsed or a metric file that cannot be written, bad usage, and
# the export list of libmetrikon.so (the members of CAnlySta and nothing else).
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/metrics_fun_met.sh"
probe="$1"
fixtures="$2/metrics"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "metrics: $*"; exit 1; }
tab="$(printf '\t')"

prog="$tmp/prog"
mkdir -p "$prog"
for f in specinfo.txt met_val.xml sys_incl.txt; do cp "$(dirname "$probe")/$f" "$prog/"; done
cp "$fixtures/loops.c" "$fixtures/shapes.cpp" "$tmp/"
"$probe" parse --prog "$prog" "$tmp/loops.c" "$tmp/shapes.cpp" > "$tmp/parsed" || fail "probe parse failed: $(cat "$tmp/parsed")"

"$probe" metrics --prog "$prog" --messages "$tmp/loops.c" > "$tmp/loops.out" || fail "loops.c: exit $?"
# Sections in order: aux, file, the functions, the metric file, the messages, the result.
cut -f1 "$tmp/loops.out" | uniq > "$tmp/sections"
printf 'aux\nfile\nfun\nmet\nmsg\nresult\n' > "$tmp/sections.expected"
expect_same "$tmp/sections.expected" "$tmp/sections" "metrics: loops.c sections differ"
grep -qx "aux${tab}$prog/auxfiles/loops" "$tmp/loops.out" || fail "loops.c: aux base line"
# Fourteen figures: 25 source lines, two functions, and 0 last.
file_line="$(grep "^file$tab" "$tmp/loops.out")"
[ "$(echo "$file_line" | awk -F'\t' '{print NF}')" -eq 15 ] || fail "loops.c: file line has not 14 figures: $file_line"
[ "$(echo "$file_line" | cut -f2)" -eq 25 ] || fail "loops.c: source lines: $file_line"
[ "$(echo "$file_line" | cut -f7)" -eq 2 ] || fail "loops.c: function count: $file_line"
[ "$(echo "$file_line" | cut -f15)" -eq 0 ] || fail "loops.c: last figure: $file_line"
# The functions with their source declaration lines.
grep -q "^fun${tab}1${tab}sum${tab}.*${tab}2\$" "$tmp/loops.out" || fail "loops.c: fun sum: $(grep ^fun "$tmp/loops.out")"
grep -q "^fun${tab}2${tab}twice${tab}.*${tab}22\$" "$tmp/loops.out" || fail "loops.c: fun twice: $(grep ^fun "$tmp/loops.out")"
# The metric file: a line per code of the metric table for each function, in the table's
# order, read back equal by the loader; the messages of writing it come before the file
# query's.
met_lines="$(grep -c "^met$tab" "$tmp/loops.out")"
[ "$met_lines" -eq $((2 * $(fun_met_rows | wc -l))) ] || fail "loops.c: $met_lines met lines"
codes="$(awk -F'\t' '$1 == "met" && $2 == 1 { printf "%s ", $3 }' "$tmp/loops.out")"
[ "$codes" = "$(fun_met_codes)" ] || fail "loops.c: codes of function 1: $codes"
awk -F'\t' 'FNR == NR { average[$1] = 1; next } $1 == "met" && ($3 in average) { print $4 }' \
  <(fun_met_float_codes) "$tmp/loops.out" > "$tmp/averages"
[ -s "$tmp/averages" ] || fail "loops.c: no averages"
[ "$(grep -cvx '[0-9]*\.[0-9]' "$tmp/averages")" -eq 0 ] || fail "loops.c: averages $(tr '\n' ' ' < "$tmp/averages")"
# sum holds four loops nested three deep; twice none.
grep -qx "met${tab}1${tab}14${tab}4" "$tmp/loops.out" || fail "loops.c: sum's loop count"
grep -qx "met${tab}1${tab}15${tab}3" "$tmp/loops.out" || fail "loops.c: sum's loop nesting"
grep -qx "met${tab}2${tab}14${tab}0" "$tmp/loops.out" || fail "loops.c: twice's loop count"
# On pathwork's graphs: sum's four loops are four decisions, twice has none; one path
# through twice.
grep -qx "met${tab}1${tab}13${tab}5" "$tmp/loops.out" || fail "loops.c: sum's cyclomatic complexity"
grep -qx "met${tab}2${tab}13${tab}1" "$tmp/loops.out" || fail "loops.c: twice's cyclomatic complexity"
grep -qx "met${tab}2${tab}21${tab}1" "$tmp/loops.out" || fail "loops.c: twice's path count"
"$probe" load "$prog/auxfiles/loops" fun.met > "$tmp/loaded" 2> /dev/null || fail "probe load fun.met failed"
fun_met_readback "$tmp/loops.out" "$tmp/loaded" || fail "loops.c: _fun.met does not read back as written"
grep "^met$tab" "$tmp/loops.out" > "$tmp/met.first"
"$probe" metrics --prog "$prog" "$tmp/loops.c" | grep "^met$tab" > "$tmp/met.again"
expect_same "$tmp/met.first" "$tmp/met.again" "metrics: a second run wrote another file"
# A path limit that sum's paths reach: its path figures are 0, its graph figures stay.
"$probe" metrics --prog "$prog" --paths 5 "$tmp/loops.c" | grep "^met$tab" > "$tmp/met.cut"
grep -qx "met${tab}1${tab}21${tab}0" "$tmp/met.cut" || fail "loops.c: sum's path count at the limit"
grep -qx "met${tab}1${tab}13${tab}5" "$tmp/met.cut" || fail "loops.c: sum's cyclomatic complexity at the limit"
grep -v "^met${tab}1${tab}\(21\|22\|23\|32\|34\)${tab}" "$tmp/met.first" > "$tmp/met.graph"
grep -v "^met${tab}1${tab}\(21\|22\|23\|32\|34\)${tab}" "$tmp/met.cut" > "$tmp/met.cut.graph"
expect_same "$tmp/met.graph" "$tmp/met.cut.graph" "metrics: the path limit changed more than the path figures"
printf '%s\n' "$(cat "$prog/auxfiles/loops_fun.met")" | cmp -s - "$prog/auxfiles/loops_fun.met" \
  && fail "loops.c: _fun.met ends with a line break"
grep -qx "result${tab}1" "$tmp/loops.out" || fail "loops.c: result"
msgs="$(awk -F'\t' '$1 == "msg" { printf "%s,%s ", $3, $4 }' "$tmp/loops.out")"
[ "$msgs" = "8,1 8,-1 8,-2 8,1 8,-1 8,-2 8,2 7,0 " ] || fail "loops.c: progress messages $msgs"

"$probe" metrics --prog "$prog" "$tmp/shapes.cpp" > "$tmp/shapes.out" || fail "shapes.cpp: exit $?"
cut -f1 "$tmp/shapes.out" | uniq > "$tmp/sections"
printf 'aux\nfile\nfun\nmet\nclass\nnamespace\nresult\n' > "$tmp/sections.expected"
expect_same "$tmp/sections.expected" "$tmp/sections" "metrics: shapes.cpp sections differ"
# class ID NAME attributes methods parents children depth attributes+ methods+. The
# methods are the member declarations of .fde: Root declares area, Leaf size.
class_row() { grep "^class$tab[0-9]*$tab$1$tab" "$tmp/shapes.out" | cut -f4-; }
[ "$(class_row Root)" = "2${tab}1${tab}0${tab}1${tab}0${tab}2${tab}1" ] || fail "Root: $(class_row Root)"
[ "$(class_row Mid)" = "1${tab}0${tab}1${tab}1${tab}1${tab}3${tab}1" ] || fail "Mid: $(class_row Mid)"
[ "$(class_row Leaf)" = "1${tab}1${tab}1${tab}0${tab}2${tab}4${tab}2" ] || fail "Leaf: $(class_row Leaf)"
# namespace ID NAME sub-namespaces depth classes variables functions: geo is opened twice
# and holds detail and the three classes; helper is detail's function. (.fun gives a
# member function such as Leaf::size no namespace, and .var a data member none.)
ns_row() { grep "^namespace$tab[0-9]*$tab$1$tab" "$tmp/shapes.out" | cut -f4-; }
[ "$(ns_row geo)" = "1${tab}1${tab}3${tab}0${tab}0" ] || fail "geo: $(ns_row geo)"
[ "$(ns_row 'geo::detail')" = "0${tab}0${tab}0${tab}0${tab}1" ] || fail "geo::detail: $(ns_row 'geo::detail')"
[ "$(grep -c "^namespace$tab" "$tmp/shapes.out")" -eq 2 ] || fail "namespaces: $(grep ^namespace "$tmp/shapes.out")"

set +e
"$probe" metrics --prog "$prog" "$tmp/never.c" > "$tmp/never.out" 2>&1; never=$?
"$probe" metrics > /dev/null 2>&1; usage=$?
"$probe" metrics --prog > /dev/null 2>&1; usage2=$?
"$probe" metrics a.c b.c > /dev/null 2>&1; usage3=$?
"$probe" metrics --paths x "$tmp/loops.c" > /dev/null 2>&1; usage4=$?
# A metric file that cannot be written (its name taken by a folder that is not empty).
rm -f "$prog/auxfiles/loops_fun.met"
mkdir -p "$prog/auxfiles/loops_fun.met/x"
"$probe" metrics --prog "$prog" "$tmp/loops.c" > "$tmp/blocked.out" 2>&1; blocked=$?
set -e
[ "$blocked" -eq 1 ] || fail "an unwritable metric file gave exit $blocked"
grep -qx "result${tab}0" "$tmp/blocked.out" || fail "an unwritable metric file: $(grep ^result "$tmp/blocked.out")"
[ "$never" -eq 1 ] || fail "a source never parsed gave $never"
grep -q "^file${tab}0${tab}0${tab}0${tab}" "$tmp/never.out" || fail "a source never parsed: $(cat "$tmp/never.out")"
[ "$usage" -eq 2 ] && [ "$usage2" -eq 2 ] && [ "$usage3" -eq 2 ] && [ "$usage4" -eq 2 ] \
  || fail "bad usage gave $usage $usage2 $usage3 $usage4"

library="$(dirname "$probe")/libmetrikon.so"
[ -f "$library" ] || fail "no $library"
nm -D --defined-only -C "$library" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' > "$tmp/exports"
[ -s "$tmp/exports" ] || fail "libmetrikon.so exports nothing"
if grep -v '^CAnlySta::' "$tmp/exports" > "$tmp/other"; then fail "libmetrikon.so exports more: $(head -n 5 "$tmp/other")"; fi
for member in 'CAnlySta::CAnlySta()' 'CAnlySta::~CAnlySta()' 'CAnlySta::GetFileBaseMet(' 'CAnlySta::GetClassBaseMet(' \
  'CAnlySta::GetNamespaceBaseMet(' 'CAnlySta::Init()' 'CAnlySta::SetMaxPathCount(int)' 'CAnlySta::operator=' \
  'CAnlySta::GetAllFunMetric(' 'CAnlySta::GetFunctionMet('; do
  grep -qF "$member" "$tmp/exports" || fail "libmetrikon.so does not export $member"
done
# The probe reaches CAnlySta through the shared library. ldd's list goes to a file first:
# piped into grep -q under pipefail, ldd is killed by SIGPIPE when grep stops reading
# before ldd has written its last line, and the check fails at random.
ldd "$probe" > "$tmp/ldd"
grep -q 'libmetrikon\.so' "$tmp/ldd" || fail "the probe does not link libmetrikon.so"
echo "metrics: ok"
