#!/usr/bin/env bash
# probe project show: the project database a folder load writes. Three sources: a C file
# defining a function and globals, a C file calling it and using one of them extern, and a
# C++ file whose namespace is opened twice and nests another. The file table and object
# tree, the file-use tree with its mark, and the abstract's records are checked line by
# line; a second load without reparse leaves the project file as it was; bad input exits
# 1 and bad usage 2.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "project_show: $*"; exit 1; }
tab="$(printf '\t')"
has() { grep -x "$1" "$2" > /dev/null || fail "missing line in $2: $1"; }
hasnt() { ! grep -x "$1" "$2" > /dev/null || fail "unexpected line in $2: $1"; }

mkdir -p "$tmp/prog" "$tmp/proj"
for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat kelvo.ini forbiden.txt; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
cat > "$tmp/proj/util.c" <<'SRC'
int total = 0;
static int hidden;

static int twice(int v)
{
    return v * 2;
}

int add(int v)
{
    total += twice(v);
    hidden++;
    return total;
}
SRC
cat > "$tmp/proj/main.c" <<'SRC'
extern int total;
int add(int v);

int main(void)
{
    add(3);
    return total;
}
SRC
cat > "$tmp/proj/geo.cpp" <<'SRC'
namespace geo {
int area(int w, int h)
{
    return w * h;
}
}

namespace geo {
class Box {
public:
    int size() const;
};

int Box::size() const
{
    return 1;
}

namespace inner {
int depth()
{
    return 2;
}
}
}
SRC

"$probe" project load --prog "$tmp/prog" --policy 1 "$tmp/proj" > "$tmp/load" || fail "load exit $?"
prj="$tmp/prog/proj/proj.prj"
abs="$tmp/prog/proj/proj.abs"
"$probe" project show "$prj" > "$tmp/prj" || fail "show prj exit $?"
"$probe" project show "$abs" > "$tmp/abs" || fail "show abs exit $?"

# File table: indexes in load order, paths below the folder.
has "file${tab}1${tab}geo.cpp${tab}$tmp/proj/geo.cpp" "$tmp/prj"
has "file${tab}2${tab}main.c${tab}$tmp/proj/main.c" "$tmp/prj"
has "file${tab}3${tab}util.c${tab}$tmp/proj/util.c" "$tmp/prj"
# Object tree: geo once though opened twice, inner inside it, the class and its member.
[ "$(grep -c "^obj${tab}1${tab}namespace${tab}[0-9]*${tab}geo${tab}file${tab}0$" "$tmp/prj")" = 1 ] || fail "geo not once"
geo="$(awk -F'\t' '$1 == "obj" && $5 == "geo" { print $4 }' "$tmp/prj")"
inner="$(awk -F'\t' '$1 == "obj" && $5 == "inner" { print $4 }' "$tmp/prj")"
box="$(awk -F'\t' '$1 == "obj" && $3 == "class" && $5 == "Box" { print $4 }' "$tmp/prj")"
grep "^obj${tab}1${tab}namespace${tab}${inner}${tab}inner${tab}namespace${tab}${geo}$" "$tmp/prj" > /dev/null || fail "inner not in geo"
grep "^obj${tab}1${tab}fun${tab}[0-9]*${tab}area${tab}namespace${tab}${geo}$" "$tmp/prj" > /dev/null || fail "area not in geo"
grep "^obj${tab}1${tab}fun${tab}[0-9]*${tab}depth${tab}namespace${tab}${inner}$" "$tmp/prj" > /dev/null || fail "depth not in inner"
grep "^obj${tab}1${tab}class${tab}${box}${tab}Box${tab}namespace${tab}${geo}$" "$tmp/prj" > /dev/null || fail "Box not in geo"
grep "^obj${tab}1${tab}fun${tab}[0-9]*${tab}size${tab}class${tab}${box}$" "$tmp/prj" > /dev/null || fail "size not in Box"
grep "^obj${tab}3${tab}fun${tab}[0-9]*${tab}twice${tab}file${tab}0$" "$tmp/prj" > /dev/null || fail "twice not in util.c"
# File-use tree: main.c calls add and uses total, both of util.c.
has "uses${tab}20001${tab}$tmp/proj/geo.cpp${tab}" "$tmp/prj"
has "uses${tab}20002${tab}$tmp/proj/main.c${tab}20003" "$tmp/prj"
has "uses${tab}20003${tab}$tmp/proj/util.c${tab}" "$tmp/prj"
has "complete${tab}1" "$tmp/prj"

# Abstract: definitions with their static flags, globals with extern flags and users, the
# namespaces' whole names, the call through a declaration.
grep "^fundef${tab}3${tab}[0-9]*${tab}twice${tab}1${tab}${tab}${tab}int$" "$tmp/abs" > /dev/null || fail "static twice"
grep "^fundef${tab}3${tab}[0-9]*${tab}add${tab}0${tab}${tab}${tab}int$" "$tmp/abs" > /dev/null || fail "add"
grep "^fundef${tab}1${tab}[0-9]*${tab}depth${tab}0${tab}${tab}geo::inner${tab}$" "$tmp/abs" > /dev/null || fail "depth's namespace"
grep "^fundef${tab}1${tab}[0-9]*${tab}size${tab}0${tab}Box${tab}geo${tab}$" "$tmp/abs" > /dev/null || fail "size's class"
grep "^var${tab}3${tab}[0-9]*${tab}hidden${tab}int${tab}1${tab}0${tab}${tab}[0-9]*$" "$tmp/abs" > /dev/null || fail "static hidden"
grep "^var${tab}2${tab}[0-9]*${tab}total${tab}int${tab}0${tab}1${tab}${tab}[0-9]*$" "$tmp/abs" > /dev/null || fail "extern total"
grep "^space${tab}1${tab}[0-9]*${tab}geo::inner$" "$tmp/abs" > /dev/null || fail "space geo::inner"
[ "$(grep -c "^space${tab}1${tab}[0-9]*${tab}geo$" "$tmp/abs")" = 1 ] || fail "space geo not once"
grep "^call${tab}2${tab}[0-9]*${tab}[0-9]*${tab}main${tab}-[0-9]*${tab}add$" "$tmp/abs" > /dev/null || fail "call of add"
hasnt "var${tab}2${tab}.*${tab}hidden${tab}.*" "$tmp/abs"

# Every file reused: the project file stays as it was.
cp "$prj" "$tmp/before.prj"
"$probe" project load --prog "$tmp/prog" --policy 1 "$tmp/proj" > "$tmp/again" || fail "second load exit $?"
[ "$(awk -F'\t' '$1 == "file" && $3 == "reused"' "$tmp/again" | wc -l)" = 3 ] || fail "not every file reused"
cmp -s "$prj" "$tmp/before.prj" || fail "a reusing run changed the project file"

# Bad input and usage.
printf '<Project' > "$tmp/broken.prj"
set +e
"$probe" project show "$tmp/broken.prj" > /dev/null 2>&1; broken=$?
"$probe" project show "$tmp/none.prj" > /dev/null 2>&1; missing=$?
"$probe" project show > /dev/null 2>&1; usage=$?
"$probe" project show "$prj" extra > /dev/null 2>&1; extra=$?
set -e
[ "$broken" = 1 ] || fail "damaged file: exit $broken"
[ "$missing" = 1 ] || fail "missing file: exit $missing"
[ "$usage" = 2 ] || fail "no file: exit $usage"
[ "$extra" = 2 ] || fail "two files: exit $extra"
echo "project_show: ok"
