#!/usr/bin/env bash
# probe open and probe tree: the open command's walk (byte order, the extensions and prefixes
# it takes, a link to a parent), the include folders of incl_path.txt (around, inside and
# outside the project, a short real path, a missing one, a blank line), CWE_result.xml; then
# the fixture project loaded and its tree built: per file the items equal the document's obj
# records, a damaged document gives the root alone, bad usage.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$(cd "$2" && pwd)/ui"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "open_tree: $*"; exit 1; }
prog="$tmp/prog"
mkdir -p "$prog"
for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat c_cpp_rules.xml java_rules.xml; do
  [ -f "$(dirname "$probe")/$f" ] && cp "$(dirname "$probe")/$f" "$prog/"
done

# The walk: names in byte order; c.cxx in, d.Cpp out; a link to the parent ends.
proj="$tmp/src/proj"
mkdir -p "$proj/sub" "$tmp/src/proj2/inc" "$tmp/out"
for name in d.Cpp c.cxx isolate_f.cpp b.CPP inszt_e.c .c a.c sub/z.c; do : > "$proj/$name"; done
: > "$tmp/src/proj2/inc/i.c"
: > "$tmp/out/o.c"
ln -s .. "$proj/sub/up"
printf '%s\n' "$tmp/src/proj2/inc" "$proj/sub" "" "$tmp/missing" "$tmp/src" > "$prog/incl_path.txt"
"$probe" open --prog "$prog" --folder "$proj" > "$tmp/open"
printf '%s\n' "source	1	$proj/a.c" "source	2	$proj/b.CPP" "source	3	$proj/c.cxx" "source	4	$proj/sub/z.c" \
  "source	5	$tmp/src/proj2/inc/i.c" > "$tmp/open.expected"
printf '%s\n' "include	$tmp/src/proj2/inc	walked" "include	$proj/sub	inside" "include		ignored" \
  "include	$tmp/missing	missing" "include	$tmp/src	walked" "cwe	proj" >> "$tmp/open.expected"
expect_same "$tmp/open.expected" "$tmp/open" "open_tree: the open's sources and include folders differ"
# A second open of another folder of the same name adds no testset; the numbers go on.
mkdir -p "$tmp/other/proj"
: > "$prog/incl_path.txt"
"$probe" open --prog "$prog" --folder "$tmp/other/proj" | grep -c '^cwe' | grep -x 1 > /dev/null ||
  fail "CWE_result.xml holds a name twice"

set +e
"$probe" open --prog "$prog" "$proj" > /dev/null 2>&1; noMode=$?
"$probe" tree --prog "$prog" --folder "$proj" > /dev/null 2>&1; noPrj=$?
set -e
[ "$noMode" = 2 ] && [ "$noPrj" = 2 ] || fail "bad usage exits $noMode and $noPrj, not 2"

# The fixture project, loaded as the report checks load it.
project="$fixtures/project"
"$probe" project load --prog "$prog" --all-files "$project" > "$tmp/load" || fail "the fixture does not load"
prj="$prog/project/project.prj"
"$probe" tree --prog "$prog" --folder "$project" "$prj" > "$tmp/tree" || fail "probe tree: exit $?"
"$probe" project show "$prj" > "$tmp/show"
grep -x 'item	1	30002	4	5	0	util.v2' "$tmp/tree" > /dev/null || fail "the folder util.v2 is not shown by its whole name"
grep -x 'complete	1' "$tmp/tree" > /dev/null || fail "the loaded project is not complete"
# The objects below each file item, as the document's obj records list them.
awk -F'\t' '
  $1 == "item" { depth = $2; id[depth] = $3
                 if ($3 > 20000 && $3 <= 30000) { file = $3 - 20000; fileDepth = depth; next }
                 if (file == "" || depth <= fileDepth) next
                 parent = id[depth - 1]
                 if (depth - 1 == fileDepth) { pk = "file"; pid = 0 }
                 else if (parent >= 50000) { pk = "class"; pid = parent - 50000 }
                 else { pk = "namespace"; pid = parent - 40000 }
                 if ($3 >= 50000) { k = "class"; own = $3 - 50000 } else if ($3 >= 40000) { k = "namespace"; own = $3 - 40000 } else { k = "fun"; own = $3 }
                 print "obj\t" file "\t" k "\t" own "\t" $7 "\t" pk "\t" pid }' "$tmp/tree" | LC_ALL=C sort > "$tmp/items"
grep '^obj' "$tmp/show" | LC_ALL=C sort > "$tmp/objs"
[ -s "$tmp/objs" ] || fail "the document lists no objects"
expect_same "$tmp/objs" "$tmp/items" "open_tree: the tree's items differ from the document's objects"

# A damaged document: the root alone, exit 1.
printf '<Project Name="p1"><FileInfo>' > "$tmp/damaged.prj"
set +e
"$probe" tree --prog "$prog" --folder "$project" "$tmp/damaged.prj" > "$tmp/damaged" 2> /dev/null; damaged=$?
set -e
[ "$damaged" = 1 ] || fail "a damaged document exits $damaged"
[ "$(grep -c '^item' "$tmp/damaged")" = 1 ] || fail "a damaged document shows more than the root"
echo "open_tree: ok"
