#!/usr/bin/env bash
# probe xml: the element listing, the result log and byte-identical round trips.
set -euo pipefail
probe=$1
fixtures=$2/xml
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected='a
  b
<read encoding="UTF-8" length="10"/><unended_start_tag tagname="b" offset="3" offset2="8"/>'
[ "$("$probe" xml "$fixtures/unended.xml")" = "$expected" ] || fail "unended listing"
[ "$("$probe" xml "$fixtures/unended.xml" | grep -o '<unended_start_tag' | wc -l)" = 1 ] || fail "one unended record"

expected='met_val
  group name="limits"
    threshold id="1" header="name length" default="31"
      value = 40
    threshold id="2" header="parameters" default="8"
    threshold id="6" header="line & width" default="120"
      value = 0
<read encoding="UTF-8" length="328"/>'
[ "$("$probe" xml "$fixtures/met_val.xml")" = "$expected" ] || fail "met_val listing"

# The GB2312 file lists in UTF-8.
"$probe" xml "$fixtures/gb2312.xml" | grep 'Threshold id="1" header="名称长度" default="31"' >/dev/null || fail "gb2312 listing"
"$probe" xml "$fixtures/utf16le_bom.xml" | grep '  File Index="1" RelPath="main.c" = 入口 & 初始化' >/dev/null || fail "utf-16 listing"

for name in utf16le_bom.xml gb2312.xml plain_utf8.xml; do
    "$probe" xml --roundtrip "$fixtures/$name" "$out/$name" || fail "round trip of $name"
    cmp -s "$fixtures/$name" "$out/$name" || fail "$name changed on the round trip"
done

if "$probe" xml --roundtrip "$fixtures/missing.xml" "$out/x.xml" 2>/dev/null; then fail "missing file accepted"; fi
set +e
"$probe" xml 2>/dev/null
[ $? -eq 2 ] || fail "usage"
echo "xml probe: all checks passed"
