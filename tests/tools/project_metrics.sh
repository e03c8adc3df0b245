#!/usr/bin/env bash
# probe project metrics and the project-wide rules of probe project check over a folder
# loaded by probe project load. Three C files share one header (counted once), one includes
# a header of its own; a function defined in two files, a static function, static and
# extern globals, types used and unused. The line counts are taken from the files with wc
# and grep. The second metric run loads the stored counts, also after a check run saved its
# violations into the same .prj.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "project_metrics: $*"; exit 1; }

mkdir -p "$tmp/prog" "$tmp/proj"
for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat kelvo.ini forbiden.txt; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
cat > "$tmp/proj/shared.h" <<'SRC'
#ifndef SHARED_H
#define SHARED_H

struct point { int x; int y; };
typedef struct point Point;
union value { int i; float f; };
enum colour { RED, GREEN };
extern int counter;
extern int twice(int v);

#endif
SRC
cat > "$tmp/proj/local.h" <<'SRC'
/* only b.c */

typedef int count_t;
SRC
cat > "$tmp/proj/a.c" <<'SRC'
#include "shared.h"

int counter;
static int hidden;
int table[4];

int twice(int v) { return v * 2; }
static int helper(void) { return hidden; }
int common(void) { return 1; }

int main(void) { Point p; p.x = twice(counter); return p.x + helper() + common(); }
SRC
cat > "$tmp/proj/b.c" <<'SRC'
#include "shared.h"
#include "local.h"

struct point origin;
struct local_only { int z; };

int common(void) { return 2; }

int use(void) { return twice(origin.x); }
SRC
cat > "$tmp/proj/c.c" <<'SRC'
#include "shared.h"
union value last;
int other(void) { return 3; }
SRC

"$probe" project load --prog "$tmp/prog" "$tmp/proj" > /dev/null || fail "load exit $?"
prj="$tmp/prog/proj/proj.prj"
p="$tmp/proj"
lines() { cat "$@" | wc -l; }
blanks() { cat "$@" | grep -c '^[[:space:]]*$'; }

"$probe" project metrics --messages "$prj" > "$tmp/first" || fail "first metrics exit $?"
# Without scope records every file is a scope of its own: the header's struct, union, enum
# and typedef count once per file that includes it.
cat > "$tmp/expected" <<EXP
source	computed
SrcFileCount	3
SrcLineWholeCount	$(lines "$p/a.c" "$p/b.c" "$p/c.c")
SrcBlankLineWholeCount	$(blanks "$p/a.c" "$p/b.c" "$p/c.c")
Unsaved1	0
Unsaved2	0
InclFileCount	2
WholeLineCountInInclFile	$(lines "$p/shared.h" "$p/local.h")
BlankLineInInclFile	$(blanks "$p/shared.h" "$p/local.h")
FunDefWholeCount	7
StaticFunDefCount	1
ExternFunDefCount	6
GVarWholeCount	5
ExternGVarWholeCount	0
StaticGVarWholeCount	1
WholeStructDefCount	4
WholeUnionDefCount	3
WholeEnumDefCount	3
WholeTypedefDefCount	4
msg	1912	101	2	$p/a.c
msg	1912	101	2	$p/b.c
msg	1912	101	2	$p/c.c
msg	1912	101	3
EXP
expect_same "$tmp/expected" "$tmp/first" "project_metrics: first run"

# The project-wide rules: common defined twice (1380, both files), local_only, count_t and
# enum colour unused (1387), an include file no source includes (1386); local.h is included.
# The enum's line is the one its data set records (the parser's, not this run's), so it is
# not compared.
"$probe" project check --include-file "$p/local.h" --include-file "$p/unused.h" "$prj" > "$tmp/check" ||
  fail "check exit $?"
cat > "$tmp/expected_rules" <<EXP
vio	$p/a.c	1380	32	9	函数名称:common;\r\n所在文件:a.c;\r\n        b.c
vio	$p/b.c	1380	28	7	函数名称:common;\r\n所在文件:b.c;\r\n        a.c
vio	$p/b.c	1387	0	5	类型名称:struct local_only;\r\n定义所在文件:$p/b.c
vio	$p/local.h	1387	0	3	类型名称:count_t;\r\n定义所在文件:$p/local.h
vio	$p/shared.h	1387	0	LINE	类型名称:enum colour;\r\n定义所在文件:$p/shared.h
vio	$p/unused.h	1386	0	0	文件路径:$p/unused.h
EXP
grep -E $'\t(138[0-8])\t' "$tmp/check" | grep -vE $'\t138[1-2]\t' |
  sed -E $'s/^(vio\t[^\t]*shared.h\t1387\t0\t)[0-9]+/\\1LINE/' | diff "$tmp/expected_rules" - || fail "project-wide rules"

"$probe" project metrics --messages "$prj" > "$tmp/second" || fail "second metrics exit $?"
grep -v '^msg' "$tmp/expected" | sed 's/^source\tcomputed$/source\tloaded/' | diff - "$tmp/second" ||
  fail "second run does not load the same counts"
"$probe" project check "$prj" | head -1 | grep -x $'source\tloaded' > /dev/null || fail "second check does not load"

# Unreadable project files; a single-file project; bad usage.
printf '<?xml version="1.0"?>\r\n' > "$tmp/noroot.prj"
for bad in "$tmp/missing.prj" "$tmp/noroot.prj"; do
  set +e; "$probe" project metrics "$bad" > /dev/null 2>&1; status=$?; set -e
  [ "$status" = 1 ] || fail "$bad: exit $status, expected 1"
done
"$probe" project load --prog "$tmp/prog" "$p/c.c" > /dev/null || fail "single load exit $?"
set +e; "$probe" project metrics "$tmp/prog/auxfiles/c.prj" > /dev/null 2>&1; status=$?; set -e
[ "$status" = 2 ] || fail "single-file project: exit $status, expected 2"
for args in "metrics" "metrics --bogus $prj"; do
  set +e
  # shellcheck disable=SC2086
  "$probe" project $args > /dev/null 2>&1; status=$?
  set -e
  [ "$status" = 2 ] || fail "probe project $args: exit $status, expected 2"
done
echo "project_metrics: ok"
