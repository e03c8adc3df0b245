#!/usr/bin/env bash
# A rule catalogue that cannot be read (cut short by a disk error, emptied, missing, a
# folder, a document without a catalogue element) fails every run that needs it, naming the
# file and the reason: probe catalogue (exit 1, as its usage says), the rule check and the
# reports (probe rules, probe report), the tree of a project load (probe tree) and a
# selection in it (probe select), and the job (scripts/run.sh --headless, exit 2, no file
# analysed). They ran with no rule at all and reported every file clean (rule score 25.0).
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
fail() { echo "catalogue_damaged: $*"; exit 1; }
source "$(dirname "$0")/lib/ui_project.sh"
load_ui_project "$probe" "$2"
bin="$(dirname "$probe")"
flow="$project/core/flow.c"
catalogue="$prog/c_cpp_rules.xml"
cp "$catalogue" "$tmp/whole.xml"
size=$(wc -c < "$tmp/whole.xml")

# refused NAME REASON COMMAND...: the command exits 1 and says on standard error that it
# cannot read $catalogue, with the reason.
refused() {
  local name="$1" reason="$2" status
  shift 2
  set +e
  "$@" > "$tmp/out" 2> "$tmp/err"
  status=$?
  set -e
  [ "$status" = 1 ] || fail "$name: exit $status, expected 1: $(cat "$tmp/err")"
  grep -F "cannot read the rule catalogue $catalogue: $reason" "$tmp/err" > /dev/null ||
    fail "$name: the file and the reason are not named: $(cat "$tmp/err")"
}

# The whole catalogue: every command below succeeds, so what fails later is the damage.
"$probe" catalogue --prog "$prog" > /dev/null || fail "the whole catalogue does not read"
"$probe" rules --prog "$prog" --root "$project" "$flow" > /dev/null || fail "probe rules on the whole catalogue"
"$probe" tree --prog "$prog" --folder "$project" "$prj" > /dev/null || fail "probe tree on the whole catalogue"

# Each damage: how it is made and the reason given.
damages=(
  "cut|head -c $((size / 2)) \"\$tmp/whole.xml\" > \"\$catalogue\"|not a well-formed XML document"
  "empty|: > \"\$catalogue\"|not a well-formed XML document"
  "no catalogue element|printf '<rules/>' > \"\$catalogue\"|no catalogue element in the document"
  "missing|rm -f \"\$catalogue\"|No such file or directory"
  "a folder|rm -f \"\$catalogue\"; mkdir \"\$catalogue\"|Is a directory"
)
for damage in "${damages[@]}"; do
  IFS='|' read -r name make reason <<< "$damage"
  rm -rf "$catalogue"
  eval "$make"
  refused "catalogue, $name" "$reason" "$probe" catalogue --prog "$prog"
  refused "catalogue --rule-table, $name" "$reason" "$probe" catalogue --prog "$prog" --rule-table
done

# The runs that need it, with the catalogue cut short as a disk error leaves it.
rm -rf "$catalogue"
head -c $((size / 2)) "$tmp/whole.xml" > "$catalogue"
reason="not a well-formed XML document"
refused "rules" "$reason" "$probe" rules --prog "$prog" --root "$project" "$flow"
[ ! -s "$tmp/out" ] || fail "rules: a file was checked without rules: $(head -3 "$tmp/out")"
refused "report vrr" "$reason" "$probe" report vrr --prog "$prog" --root "$project" --summary "$flow" "$tmp/reports"
[ ! -e "$tmp/reports" ] || fail "report vrr: a report was written without rules"
refused "report all" "$reason" "$probe" report all --prog "$prog" --root "$project" "$prj" "$tmp/reports"
refused "tree" "$reason" "$probe" tree --prog "$prog" --folder "$project" "$prj"
refused "select" "$reason" "$probe" select --prog "$prog" --folder "$project" "$prj" 20001 30000
grep -F "message	<<$flow>>规则检查失败！cannot read the rule catalogue $catalogue: $reason" "$tmp/out" > /dev/null ||
  fail "select: the file's rule check does not say why it failed: $(cat "$tmp/out")"
! grep "^run	rulecheck" "$tmp/out" > /dev/null || fail "select: a rule check ran without rules"
rm -rf "$catalogue"

# The job: the binaries' own catalogue cut short ends it before any file (exit 2), named.
repo="$tmp/repo"
mkdir -p "$repo/scripts" "$tmp/bin"
cp "$(dirname "$0")/../../scripts/run.sh" "$(dirname "$0")/../../scripts/run_summary.awk" "$repo/scripts/"
for f in "$bin"/*; do ln -s "$f" "$tmp/bin/"; done
rm "$tmp/bin/c_cpp_rules.xml"
head -c $((size / 2)) "$tmp/whole.xml" > "$tmp/bin/c_cpp_rules.xml"
set +e
KELVO_BIN="$tmp/bin" "$repo/scripts/run.sh" --headless --out "$tmp/job" "$project" > "$tmp/job.out" 2> "$tmp/job.err"
status=$?
set -e
[ "$status" = 2 ] || fail "the job: exit $status, expected 2: $(tail -3 "$tmp/job.err")"
grep -F "cannot read the rule catalogue $tmp/job/prog/c_cpp_rules.xml: not a well-formed XML document" "$tmp/job.err" \
  > /dev/null || fail "the job does not name the catalogue and the reason: $(cat "$tmp/job.err")"
[ ! -e "$tmp/job/reports" ] || [ -z "$(ls -A "$tmp/job/reports")" ] || fail "the job analysed files without rules"
echo "catalogue_damaged: all checks passed"
