#!/usr/bin/env bash
# probe project check: a project check run over a folder loaded by probe project load. Three
# C files: a variable used only through extern elsewhere, one never used, one used only at
# home, an extern declaration of another type, one without definition, external functions
# used only at home or nowhere, a static namesake (whose file's calls reach its own, not the
# external one), and a file of which nothing is used. The
# second run loads the stored violations, and so does a check after the analysis run's project
# run; unreadable project files exit 1, a single-file project and bad usage 2.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "project_check: $*"; exit 1; }

mkdir -p "$tmp/prog" "$tmp/proj"
for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat kelvo.ini forbiden.txt; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
cat > "$tmp/proj/main.c" <<'SRC'
extern int counter;
extern long limit;
extern int missing;
int helper(int v);
int main(void) { counter = helper(3); return counter + missing; }
SRC
cat > "$tmp/proj/lib.c" <<'SRC'
int counter;
int limit;
int lonely;
int local_only;
static int hidden;
int helper(int v) { local_only = v; return v + hidden; }
int unused_fn(void) { return 1; }
int self_used(void) { return 2; }
int caller(void) { return self_used(); }
SRC
cat > "$tmp/proj/other.c" <<'SRC'
static int caller(void) { return 0; }
int dead(void) { return caller(); }
SRC

"$probe" project load --prog "$tmp/prog" "$tmp/proj" > /dev/null || fail "load exit $?"
prj="$tmp/prog/proj/proj.prj"
"$probe" project check --messages "$prj" > "$tmp/first" || fail "first check exit $?"
p="$tmp/proj"
cat > "$tmp/expected" <<EXP
source	checked
vio	$p/lib.c	1376	0	0	变量名称:counter;\r\n定义所在文件:lib.c
vio	$p/lib.c	1374	0	0	变量名称:limit;\r\n定义所在文件:lib.c
vio	$p/lib.c	1374	0	0	变量名称:lonely;\r\n定义所在文件:lib.c
vio	$p/lib.c	1375	0	0	变量名称:local_only;\r\n定义所在文件:lib.c
vio	$p/lib.c	1378	19	9	函数名称:caller;\r\n所在文件:lib.c
vio	$p/lib.c	1379	15	8	函数名称:self_used;\r\n所在文件:lib.c
vio	$p/lib.c	1378	11	7	函数名称:unused_fn;\r\n所在文件:lib.c
vio	$p/lib.c	1382	19	9	函数名称:caller;\r\n所在文件:lib.c;\r\n        other.c
vio	$p/main.c	1404	2	2	$p/lib.c中的外部变量:limit 类型:long,int
vio	$p/main.c	1218	3	3	main.c中的变量:missing
vio	$p/other.c	1378	5	2	函数名称:dead;\r\n所在文件:other.c
vio	$p/other.c	1381	0	0	文件路径:$p/other.c
EXP
grep -v '^msg' "$tmp/first" | diff "$tmp/expected" - || fail "first run's violations"
# main.c defines main: its file-use step (7) is not posted; the file travels with 2 and 7.
grep -c $'^msg\t1912\t100\t7\t' "$tmp/first" | grep -x 2 > /dev/null || fail "file-use steps"
grep -x $'msg\t1912\t100\t2\t'"$p/main.c" "$tmp/first" > /dev/null || fail "current file of step 2"
grep -x $'msg\t1912\t100\t13' "$tmp/first" > /dev/null || fail "no end step"

"$probe" project check --messages "$prj" > "$tmp/second" || fail "second check exit $?"
sed 's/^source\tchecked$/source\tloaded/' "$tmp/expected" | diff - "$tmp/second" || fail "second run does not load the same"

# The analysis run's project run (probe anly -) checks the project and counts it and stores
# both: on a fresh load, the checks then load what it stored.
mkdir -p "$tmp/prog2"
cp "$tmp/prog/"*.txt "$tmp/prog/"*.xml "$tmp/prog/Cppclass.dat" "$tmp/prog/kelvo.ini" "$tmp/prog2/" 2> /dev/null || true
"$probe" project load --prog "$tmp/prog2" "$tmp/proj" > /dev/null || fail "second load exit $?"
"$probe" anly --prog "$tmp/prog2" --root "$tmp/proj" - > "$tmp/anly" || fail "project run exit $?"
grep -x $'END\tdone\t102' "$tmp/anly" > /dev/null || fail "project run not done: $(tail -n 3 "$tmp/anly")"
grep -x $'RESULT\tprojectViolations\t12' "$tmp/anly" > /dev/null || fail "project run's violations: $(grep projectViolations "$tmp/anly")"
"$probe" project check "$tmp/prog2/proj/proj.prj" > "$tmp/after_run" || fail "check after the run exit $?"
sed 's/^source\tchecked$/source\tloaded/' "$tmp/expected" | diff - "$tmp/after_run" || fail "the project run stored other violations"
"$probe" project metrics "$tmp/prog2/proj/proj.prj" | head -n 1 | grep -x $'source\tloaded' > /dev/null \
  || fail "the project run stored no metrics"

# Unreadable project files; a single-file project; bad usage.
for bad in "$tmp/missing.prj" "$tmp/noroot.prj"; do
  printf '<?xml version="1.0"?>\r\n' > "$tmp/noroot.prj"
  set +e; "$probe" project check "$bad" > /dev/null 2>&1; status=$?; set -e
  [ "$status" = 1 ] || fail "$bad: exit $status, expected 1"
done
"$probe" project load --prog "$tmp/prog" "$tmp/proj/lib.c" > /dev/null || fail "single load exit $?"
set +e; "$probe" project check "$tmp/prog/auxfiles/lib.prj" > /dev/null 2> "$tmp/err"; status=$?; set -e
[ "$status" = 2 ] || fail "single-file project: exit $status, expected 2"
grep "single-file" "$tmp/err" > /dev/null || fail "single-file project not named"
for args in "check" "check --kind" "check --bogus $prj"; do
  set +e
  # shellcheck disable=SC2086
  "$probe" project $args > /dev/null 2>&1; status=$?
  set -e
  [ "$status" = 2 ] || fail "probe project $args: exit $status, expected 2"
done
echo "project_check: ok"
