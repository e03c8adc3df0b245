#!/usr/bin/env bash
# scripts/run.sh --headless, the job a user runs, over fixture projects: its summary and exit
# status. A project whose sources include "mylib/env.h" from its include/ folder loads with
# -I include and with the default include folders, and fails by name without them; 120 small
# files are all analysed; one file given directly is a project of its own; unreadable, binary
# and over-long files, a folder that cannot be listed and a path past the system's limit are
# each named with their reason (exit 1), a link to a file of the project is loaded once; an
# empty folder has no source files (exit 2); two projects keep two result folders, a later
# run replaces only its own, and a folder the job did not write is not replaced; a crashed
# analysis costs only the file it crashed on.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/run_job_env.sh" run_job "$1" "$2"
trap 'chmod -R u+rwx "$tmp"; [ -n "${KEEP:-}" ] || rm -rf "$tmp"' EXIT

# Every summary ends naming the reports' language.
check_summary() {
  [ ! -s "$tmp/$1.out" ] || tail -1 "$tmp/$1.out" | grep "written in Chinese" > /dev/null \
    || fail "$1: the last line does not name the reports' language"
}
summary_line() { grep -E "^  $2 +$3" "$tmp/$1.out" > /dev/null || fail "$1: no line \"$2 $3\" in:$(printf '\n')$(cat "$tmp/$1.out")"; }

# The include project: with -I include, then with the default include folders (its root and
# include/), then with an include folder that does not hold the header.
cp -r "$fixtures/run_job/incl_project" "$tmp/incl_project"
job with_include 0 -I "$tmp/incl_project/include" "$tmp/incl_project"
summary_line with_include found "2 source files"
summary_line with_include analysed "2 of 2 parsed files"
has with_include out "violations by severity 1 to 5, as the reports word it: 最严重 "
has with_include out "total "
[ -d "$repo/build/run/incl_project/reports/src/lib" ] || fail "no reports in build/run/incl_project"

# 120 small files, all analysed; progress names each as it is loaded and as it is analysed.
mkdir -p "$tmp/many"
for i in $(seq -w 120); do
  printf 'int unit_%s(int x)\n{\n    if (x > %s) {\n        return x - 1;\n    }\n    return x + 1;\n}\n' "$i" "$i" > "$tmp/many/u$i.c"
done
job many 0 "$tmp/many"
summary_line many found "120 source files"
summary_line many analysed "120 of 120 parsed files"
[ "$(grep -c '^\[120/120\] u120.c$' "$tmp/many.err")" = 2 ] || fail "many: no progress line for the last file: $(tail -3 "$tmp/many.err")"
[ "$(find "$repo/build/run/many/reports" -name '*_vrr_rep.txt' | wc -l)" = 120 ] || fail "many: not 120 rule reports"

# Two projects, two result folders; a later run of one replaces its own and no other.
[ -d "$repo/build/run/incl_project/reports" ] || fail "the second project's run removed the first's results"
job default_include 0 "$tmp/incl_project"
has default_include err "replacing the results of the earlier run in $repo/build/run/incl_project"
summary_line default_include analysed "2 of 2 parsed files"
[ "$(cat "$repo/build/run/incl_project/prog/incl_path.txt")" = "$(printf '%s\n%s' "$tmp/incl_project" "$tmp/incl_project/include")" ] \
  || fail "default include folders: $(cat "$repo/build/run/incl_project/prog/incl_path.txt")"
[ -d "$repo/build/run/many/reports" ] || fail "a run of one project removed another's results"

mkdir -p "$tmp/elsewhere"
job without_include 2 -I "$tmp/elsewhere" --out "$tmp/without_include" "$tmp/incl_project"
has without_include out "src/main.cpp: missing include file mylib/env.h"
has without_include out "src/lib/env.cpp: missing include file mylib/env.h"
summary_line without_include analysed "0 of 0 parsed files"

# A folder that holds files the job did not write is not replaced.
mkdir -p "$tmp/mine"
echo kept > "$tmp/mine/notes.txt"
job foreign_out 2 --out "$tmp/mine" "$tmp/incl_project"
has foreign_out err "$tmp/mine holds files that no run of this job wrote"
[ "$(cat "$tmp/mine/notes.txt")" = kept ] || fail "a folder the job did not write was replaced"

# One source file given directly; a file that takes long is named while it is worked on.
{
  printf 'int long_one(int x)\n{\n'
  for i in $(seq 6000); do printf '    x = x * 3 + %d;\n' "$i"; done
  printf '    return x;\n}\n'
} > "$tmp/long_one.c"
KELVO_PROGRESS_SECONDS=1 job single 0 "$tmp/long_one.c"
has single out "kelvo: file $tmp/long_one.c"
summary_line single found "1 source file$"
summary_line single analysed "1 of 1 parsed files"
has single err "still working on long_one.c"
[ -f "$repo/build/run/long_one/reports/long_one.c_vrr_rep.txt" ] || fail "single: no rule report"

# Files that cannot be parsed, entries the walk cannot take, a second name of a file. Root
# reads every file: the job then runs without that privilege.
as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search)
fi
mixed="$tmp/mixed"
mkdir -p "$mixed/closed"
printf 'int good(void)\n{\n    return 1;\n}\n' > "$mixed/good.c"
ln -s good.c "$mixed/link.c"
printf '\177ELF\002\001\001\000\000\000int\n' > "$mixed/x.c"
for i in $(seq 60); do echo "int v$i;"; done > "$mixed/long.c"
printf 'int locked;\n' > "$mixed/locked.c"
printf 'int hidden;\n' > "$mixed/closed/hidden.c"
chmod 000 "$mixed/locked.c" "$mixed/closed"
deep_name=$(printf 'd%.0s' $(seq 200))
(
  cd "$mixed"
  for _ in $(seq 22); do mkdir "$deep_name"; cd "$deep_name"; done
  printf 'int deep;\n' > deep.c
)
job mixed 1 --max-lines 50 "$mixed"
summary_line mixed found "4 source files"
summary_line mixed parsed "1"
has mixed out "locked.c: unreadable: Permission denied"
has mixed out "x.c: not text: the file holds a zero byte"
has mixed out "long.c: over the line limit: 60 lines, the limit is 50 (_max_file_len)"
summary_line mixed skipped "2"
has mixed out "closed: Permission denied"
has mixed out "path longer than the system's limit of 4096 bytes"
summary_line mixed "loaded once" "1"
has mixed out "link.c (the same file as good.c)"
summary_line mixed analysed "1 of 1 parsed files"
as_user=()

# An empty folder.
mkdir -p "$tmp/empty"
job empty 2 --out "$tmp/empty_out" "$tmp/empty"
has empty out "no source files"

# The analysis of the whole project ends by a signal: the files it left run one by one, and
# the one that crashes again is named.
wrapper="$tmp/crashing_bin"
mkdir -p "$wrapper"
for f in "$KELVO_BIN"/*; do [ -f "$f" ] && ln -s "$f" "$wrapper/"; done
rm "$wrapper/probe"
cat > "$wrapper/probe" <<EOF
#!/usr/bin/env bash
if [ "\$1" = report ] && [[ "\${*: -2:1}" == *.prj || "\${*: -2:1}" == */main.cpp ]]; then kill -SEGV \$\$; fi
exec "$probe" "\$@"
EOF
chmod +x "$wrapper/probe"
KELVO_BIN="$wrapper" job crash 1 --out "$tmp/crash_out" "$tmp/incl_project"
has crash err "the analysis ended with status 139; the files it left run one by one"
has crash out "src/main.cpp: the analysis ended with status 139"
summary_line crash analysed "1 of 2 parsed files"

echo "run_job: ok"
