#!/usr/bin/env bash
# probe rules on a Java file: the writer's files of the hand-made Java fixture (no parser
# reads Java) in a program folder with the shipped data files. The file, class and function
# sections show the Java rules, each entry with its definition from java_rules.xml.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/java_rules"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$tmp/out" >&2 || true; exit 1; }

program="$(dirname "$probe")"
for data in java_rules.xml java_rule.rul kelvo.ini met_val.xml Cppclass.dat; do
  [ -f "$program/$data" ] && cp "$program/$data" "$tmp/"
done
mkdir -p "$tmp/auxfiles"
cp "$fixtures"/auxfiles/Shapes.* "$tmp/auxfiles/"

"$probe" rules --prog "$tmp" "$tmp/Shapes.java" > "$tmp/out" || fail "probe rules exited $?"
tab=$(printf '\t')
row() {  # SECTION OWNER LINE RULE TEXT: one entry of the engine with a severity
  grep -q "^$tmp/Shapes.java${tab}$1${tab}$2${tab}$3${tab}[^${tab}]*${tab}[0-9-]*${tab}$4${tab}[0-9]${tab}engine${tab}$5\$" "$tmp/out" ||
    fail "no $1 entry $4 at line $3: $5"
}
row file 0 0 3040 "超过了3000行"
row file 0 62 1130 Square
row file 0 70 1142 area
row class 1 32 1195 equals
row class 1 4 1244 count
row function 2 22 1132 "参数scale"
row function 1 10 1009 width
row function 6 80 3042 "总行数超过了200行"
row function 7 433 1209 open
# Every entry has its definition in the Java catalogue.
total=$(grep "^TOTAL${tab}" "$tmp/out")
entries=$(echo "$total" | cut -f3)
rows=$(echo "$total" | cut -f4)
[ "$entries" -gt 0 ] && [ "$entries" = "$rows" ] || fail "entries without a definition: $total"
[ "$(grep -c "^CLASS${tab}" "$tmp/out")" = 3 ] || fail "three classes"
