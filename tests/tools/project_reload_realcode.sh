#!/usr/bin/env bash
# A binutils folder (gprofng's synprog test program: ten C files and the project headers
# they include) loaded twice with a file added between, the project checked and counted
# after each load, gives the same check results and metrics as one load of the final folder
# into a program folder of its own. The added file stands in the middle of the path order:
# the second load gives it the next free index where one load gives it its place in that
# order, and the results must not depend on it.
set -euo pipefail
source "$(dirname "$0")/lib/realcode.sh"
source "$(dirname "$0")/lib/check.sh"
probe="$1"
realcode_setup project_reload_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT

fail() { echo "project_reload_realcode: $*"; exit 1; }
tab="$(printf '\t')"

folder="$corpus/gprofng/testsuite/gprofng.display/synprog"
[ -d "$folder" ] || { echo "project_reload_realcode: skipped (no $folder)"; exit 0; }
root="$tmp/src/synprog"
mkdir -p "$root"
cp "$folder"/*.c "$folder"/*.h "$root/"
added="$(find "$root" -name '*.c' | LC_ALL=C sort | sed -n 3p)"
mv "$added" "$tmp/added.c"

# load PROG, then the project check and metrics into OUT.check and OUT.metrics.
load_and_check() {
  local program="$1" out="$2"
  "$probe" project load --prog "$program" "$root" > "$out.load" || fail "load into $program exit $?"
  "$probe" project check --prog "$program" "$program/synprog/synprog.prj" > "$out.check" \
    || fail "check exit $?"
  "$probe" project metrics --prog "$program" "$program/synprog/synprog.prj" > "$out.metrics" \
    || fail "metrics exit $?"
}

mkdir -p "$tmp/twice" "$tmp/once"
cp "$prog"/* "$tmp/twice/"
cp "$prog"/* "$tmp/once/"
load_and_check "$tmp/twice" "$tmp/before"
grep -x "source${tab}checked" "$tmp/before.check" > /dev/null || fail "the first check did not check"
mv "$tmp/added.c" "$added"
load_and_check "$tmp/twice" "$tmp/after"
grep "^file$tab$added${tab}parsed$tab" "$tmp/after.load" > /dev/null || fail "the added file was not parsed"
if grep "^file$tab.*${tab}parsed$tab" "$tmp/after.load" | grep -v "^file$tab$added$tab" > /dev/null; then
  fail "the second load parsed more than the added file"
fi
load_and_check "$tmp/once" "$tmp/fresh"

expect_same "$tmp/fresh.check" "$tmp/after.check" "check results differ from one load of the final folder"
expect_same "$tmp/fresh.metrics" "$tmp/after.metrics" "metrics differ from one load of the final folder"
grep -x "source${tab}checked" "$tmp/after.check" > /dev/null || fail "the check after the second load loaded old results"
grep "^vio$tab$added$tab" "$tmp/after.check" > /dev/null || fail "no violation of the added file"
echo "project_reload_realcode: ok ($(grep -c "^vio$tab" "$tmp/after.check") violations," \
  "$(grep "^SrcFileCount$tab" "$tmp/after.metrics" | cut -f2) files)"
