#!/usr/bin/env bash
# probe project load: a whole loading run headless. A folder of C and C++ sources (the
# pipeline fixtures) is walked and loaded with the receiver on its own thread: every parsed
# file has a positive unit number and the documents go where the project name says; a
# single source is a single-file project; a damaged .prj is kept aside; bad usage exits 2.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "project_load: $*"; exit 1; }
tab="$(printf '\t')"

mkdir -p "$tmp/prog"
for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat kelvo.ini forbiden.txt; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
cp -r "$fixtures/pipeline" "$tmp/proj"

"$probe" project load --prog "$tmp/prog" --policy 1 --log "$tmp/proj" > "$tmp/out" || fail "folder run exit $?"
files="$(grep -c "^file$tab" "$tmp/out")"
[ "$files" = 3 ] || fail "expected 3 sources walked, got $files"
awk -F'\t' '$1 == "file" && ($3 != "parsed" || $4 != 1 || $5 <= 0) { bad = 1; print } END { exit bad }' "$tmp/out" \
  || fail "a file not parsed with a positive unit number"
grep -x "prj${tab}$tmp/prog/proj/proj.prj${tab}saved" "$tmp/out" > /dev/null || fail "prj line"
grep -x "count${tab}3" "$tmp/out" > /dev/null || fail "analysed-file count"
[ -f "$tmp/prog/proj/proj_prj_aux_incl.h" ] || fail "no project include header"
grep -x "log${tab}文件调用关系提取完成！" "$tmp/out" > /dev/null || fail "no file-use entry in the log"

# A single source; a damaged project file beside its results is kept aside.
mkdir -p "$tmp/prog/auxfiles"
printf '<Project Name="count"' > "$tmp/prog/auxfiles/count.prj"
"$probe" project load --prog "$tmp/prog" --policy 1 --log "$tmp/proj/count.c" > "$tmp/single" || fail "single run exit $?"
grep -x "damaged${tab}$tmp/prog/auxfiles/count.prj.damaged" "$tmp/single" > /dev/null || fail "damaged .prj not named"
[ "$(cat "$tmp/prog/auxfiles/count.prj.damaged")" = '<Project Name="count"' ] || fail "damaged .prj not kept"
grep -x "current${tab}count.c" "$tmp/single" > /dev/null || fail "single-file current file"

# Bad usage.
for args in "load /" "load $tmp/missing" "load" "unload $tmp/proj"; do
  set +e
  # shellcheck disable=SC2086
  "$probe" project $args > /dev/null 2>&1; status=$?
  set -e
  [ "$status" = 2 ] || fail "probe project $args: exit $status, expected 2"
done
echo "project_load: ok"
