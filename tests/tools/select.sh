#!/usr/bin/env bash
# probe select: the fixture project loaded and its tree built, then clicks as a user makes
# them: the build's own root selection runs nothing, the first leaf its file's rule check; a
# second function of the file runs nothing more, the file node its call tree, a namespace of
# another file that file's rule check and the namespace's tree; the root the project run,
# once. The quality page's rows equal `probe rules`' entries with a definition, in order; with
# the code page on top a project selection refreshes nothing; bad usage and unknown ids.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fail() { echo "select: $*"; exit 1; }
source "$(dirname "$0")/lib/ui_project.sh"
load_ui_project "$probe" "$2"
flow="$project/core/flow.c"
main="$project/core/main.c"
shapes="$project/shapes.cpp"

# flow.c is 20001, main.c 20002, shapes.cpp 20003 with namespace 40001 and class 50002.
"$probe" select --prog "$prog" --folder "$project" "$prj" 20001/2 20001 40001 50002 40000 40000 > "$tmp/out" ||
  fail "probe select: exit $?"
grep -v -e '^row' -e '^text' "$tmp/out" > "$tmp/events"
# The build's own root selection shows the page on top without a file's results first.
printf '%s\n' \
  "refresh	quality" \
  "select	1	0	$flow" "run	rulecheck	$flow	1	1	ok" "refresh	quality" \
  "select	2	0	$flow" "refresh	quality" \
  "select	20001	0	$flow" "run	calltree	$flow	20001	4	ok" "refresh	quality" \
  "select	40001	0	$shapes" "run	rulecheck	$shapes	40001	1	ok" "run	nscalltree	$shapes	40001	4	ok" \
  "refresh	quality" \
  "select	50002	0	$shapes" "refresh	quality" \
  "run	project		40000	3	ok" "select	40000	0	$shapes" "refresh	quality" \
  "select	40000	0	$shapes" "refresh	quality" > "$tmp/events.expected"
expect_same "$tmp/events.expected" "$tmp/events" "select: the selections ran other analyses"
# The project's rows are counted under the heading.
rows=$(grep -c '^row' "$tmp/out" || true)
grep -x "text	 *共发现《$rows》条工程级违规信息" "$tmp/out" > /dev/null || fail "the project heading does not count $rows rows"

# main()'s rows: probe rules' function entries with a definition, in order (line, rule).
"$probe" select --prog "$prog" --folder "$project" --page quality "$prj" 20002/1 > "$tmp/main"
awk -F'\t' '$1 == "row" { print $3 "\t" $6 }' "$tmp/main" > "$tmp/main.rows"
"$probe" rules --prog "$prog" --root "$project" "$main" |
  awk -F'\t' '$2 == "function" && $3 == 1 && $8 != "-" { print $6 "\t" $7 }' > "$tmp/main.expected"
[ -s "$tmp/main.expected" ] || fail "main() has no violations to compare"
expect_same "$tmp/main.expected" "$tmp/main.rows" "select: main()'s rows differ from probe rules"
grep -x "text	 *共发现《$(wc -l < "$tmp/main.rows")》条函数级违规信息" "$tmp/main" > /dev/null ||
  fail "main()'s heading does not count its rows"

# flow.c's file rows name every file in full and normalised, the header it includes as
# "../util.v2/helpers.h" (a record of the first stage) among them.
"$probe" select --prog "$prog" --folder "$project" --page quality "$prj" 20001 |
  awk -F'\t' '$1 == "row" { sub(/^位于《/, "", $8); sub(/》，.*$/, "", $8); print $8 }' | sort -u > "$tmp/flow.files"
grep -x "$project/util.v2/helpers.h" "$tmp/flow.files" > /dev/null || fail "flow.c's rows do not name $project/util.v2/helpers.h"
while read -r named; do
  [ "$(realpath -m "$named")" = "$named" ] || fail "flow.c's row names $named, not a full normalised path"
done < "$tmp/flow.files"

# The code page on top: the project selection refreshes nothing.
"$probe" select --prog "$prog" --folder "$project" --tab 1 "$prj" 40000 | grep -v '^text' > "$tmp/code"
tail -n 2 "$tmp/code" | head -n 1 | grep -x "run	project		40000	3	ok" > /dev/null ||
  fail "the project run is not the last event but one with the code page on top"
tail -n 1 "$tmp/code" | grep -x "select	40000	1	$flow" > /dev/null || fail "a page was refreshed"

set +e
"$probe" select --prog "$prog" --folder "$project" > /dev/null 2>&1; noPrj=$?
"$probe" select --prog "$prog" --tab 9 --folder "$project" "$prj" > /dev/null 2>&1; badTab=$?
"$probe" select --prog "$prog" --folder "$project" "$prj" x > /dev/null 2>&1; badId=$?
"$probe" select --prog "$prog" --folder "$project" "$prj" 29999 > /dev/null 2>&1; noItem=$?
"$probe" select --prog "$prog" --folder "$project" "$tmp/missing.prj" > /dev/null 2>&1; noDocument=$?
set -e
[ "$noPrj $badTab $badId" = "2 2 2" ] || fail "bad usage exits $noPrj $badTab $badId, not 2"
[ "$noItem $noDocument" = "1 1" ] || fail "an unknown id and a missing document exit $noItem $noDocument, not 1"
echo "select: ok"
