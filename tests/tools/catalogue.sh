#!/usr/bin/env bash
# probe catalogue: the rules a run loads from the catalogue of a file kind, the thresholds,
# the registry listing and the rule table of a catalogue.
set -euo pipefail
probe=$1
fixtures=$2/catalogue
fail() { echo "FAIL: $*" >&2; exit 1; }
tab=$(printf '\t')

# Selected rules in use, ascending by id (the tab of a header shown as \t), then the thresholds.
expected="RULE${tab}1008${tab}103${tab}4${tab}语句${tab}kelvo 语句检查${tab}goto\\t语句
RULE${tab}1110${tab}100${tab}2${tab}C only${tab}kelvo 声明检查${tab}C++ in C
RULE${tab}1282${tab}103${tab}4${tab}语句${tab}kelvo 语句检查${tab}行太长
THRESHOLD${tab}9${tab}15
THRESHOLD${tab}21${tab}50"
[ "$("$probe" catalogue --prog "$fixtures")" = "$expected" ] || fail "C catalogue: $("$probe" catalogue --prog "$fixtures")"
[ "$("$probe" catalogue --prog "$fixtures" --kind 101)" = "$expected" ] || fail "C++ reads the C and C++ catalogue"
"$probe" catalogue --prog "$fixtures" --kind 103 | grep "^RULE${tab}3042${tab}103${tab}3${tab}方法${tab}" >/dev/null || fail "Java catalogue"
[ "$("$probe" catalogue --prog "$fixtures" --kind 103 | grep -c '^RULE')" = 1 ] || fail "Java catalogue alone"
[ -z "$("$probe" catalogue --prog "$fixtures/missing")" ] || fail "missing folder gives nothing"

# The registry: four fields a row, ascending ids, languages and stages from their lists.
"$probe" catalogue --registry > /dev/null
"$probe" catalogue --registry | awk -F'\t' '
  NF != 4 { print "fields: " $0; bad = 1 }
  $1 + 0 < last { print "order: " $0; bad = 1 }
  { last = $1 + 0 }
  $2 !~ /^(c|cpp|java)(,(cpp|java))*$/ { print "languages: " $0; bad = 1 }
  $3 !~ /^(first-stage|reformatter|checker|function-rules|file-rules|class-rules|project-checks)(,[a-z-]+)*$/ { print "stages: " $0; bad = 1 }
  $4 !~ /^(预处理检查|源码规整检查|声明检查|表达式检查|语句检查|工程检查|模型规则检查)$/ { print "origin: " $0; bad = 1 }
  END { exit bad }' || fail "registry listing"
"$probe" catalogue --registry | grep "^1282${tab}c,cpp${tab}checker${tab}语句检查$" >/dev/null || fail "registry row of 1282"
"$probe" catalogue --registry | grep "^1001${tab}java${tab}class-rules${tab}模型规则检查$" >/dev/null || fail "Java's row of 1001"

# The rule table: every rule of the catalogue, selected or not, in catalogue order.
table=$("$probe" catalogue --prog "$fixtures" --rule-table)
[ "$(printf '%s\n' "$table" | wc -l)" = 5 ] || fail "rule table rows: $table"
sed -n 1p <<<"$table" | grep '^    1 1282    1    4 1 行太长' >/dev/null || fail "first rule table row"
printf '%s\n' "$table" | sed -n 4p | grep '^    4 1017    1    4 0 deselected' >/dev/null || fail "deselected row"

set +e
"$probe" catalogue --registry --rule-table > /dev/null 2>&1
[ $? -eq 2 ] || fail "usage"
echo "catalogue probe: all checks passed"
