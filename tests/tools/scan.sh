#!/usr/bin/env bash
# probe scan: the five lists of a small header's _full.pre, one record a line; bad usage.
set -euo pipefail
probe="$1"
fixtures="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "scan: $1"; cat "$tmp/out" 2>/dev/null || true; exit 1; }

"$probe" scan --prog "$tmp" "$fixtures/declscan/sample_full.pre" > "$tmp/out"

# Each list starts with its name and count, in this order.
[ "$(grep -E '^(variants|typedefs|structs|enums|unions) ' "$tmp/out" | tr '\n' ' ')" = \
  "variants 7 typedefs 2 structs 1 enums 1 unions 1 " ] || fail "list counts"

# Records carry their fields in record order.
grep -q '^id=10001 .* isExtern=1 .* typeText="int" .* name="a" ' "$tmp/out" || fail "variable a"
grep -q '^id=10002 .* name="b" ' "$tmp/out" || fail "variable b"
grep -q '^id=10003 .* kind=11 .* ownerTypeId=1 .* name="x" ' "$tmp/out" || fail "member x"
grep -q 'typeText="struct quillmar_noname_struct_1" prefix="" name="point"' "$tmp/out" || fail "variable point"
grep -q '^intCol12=6 .* name="unsigned int" .* secondText="U" fixedText=""' "$tmp/out" || fail "typedef U"
grep -q '^intCol12=6 .* secondText="PU" fixedText="\*"' "$tmp/out" || fail "typedef PU"
grep -q '^typeNumber=1 .* typeName="quillmar_noname_struct_1" .* startLine=3 endLine=6' "$tmp/out" || fail "struct"
grep -q 'name="enum quillmar_noname_enum_1" intCol6=1 enumNames=\["A","B","X","D"\] enumValues=\[5,6,10,11\]' "$tmp/out" \
  || fail "enum"
grep -q 'typeName="Value"' "$tmp/out" || fail "union"

# Wrong usage is refused with 2; an unreadable file fails.
set +e
"$probe" scan > /dev/null 2>&1; usage=$?
"$probe" scan --prog > /dev/null 2>&1; usage2=$?
"$probe" scan "$tmp/missing_full.pre" > /dev/null 2>&1; missing=$?
set -e
[ "$usage" -eq 2 ] || fail "usage error gave $usage"
[ "$usage2" -eq 2 ] || fail "usage error gave $usage2"
[ "$missing" -ne 0 ] || fail "missing file gave 0"
echo "scan: ok"
