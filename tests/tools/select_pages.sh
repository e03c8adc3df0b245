#!/usr/bin/env bash
# probe select --page code|metric|flow: what each page shows after the clicks. The code page
# of a function numbers the file's own lines under a header naming the file; the metric page
# shows the function's, the file's and the project's texts; the flow page draws what
# `probe flowpage` draws from the file's data set for the same node (a function's control
# flow, a file's, a class's and a namespace's call graph) on a page of the given width; the
# code page keeps the file selected before the project root.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fail() { echo "select_pages: $*"; exit 1; }
source "$(dirname "$0")/lib/ui_project.sh"
load_ui_project "$probe" "$2"
flow="$project/core/flow.c"
shapes="$project/shapes.cpp"
choose() { "$probe" select --prog "$prog" --folder "$project" "$@" || fail "probe select $*: exit $?"; }
page() { grep -e '^text' -e '^node' -e '^link' -e '^note' || true; }

# flow.c is 20001 (function 2 in it), shapes.cpp 20003 with namespace 40001 and class 50002.
# The code page: the header, then each numbered line as the file has it.
choose --page code "$prj" 20001/2 | page > "$tmp/code"
head -n 1 "$tmp/code" | grep -F "《$flow》" > /dev/null || fail "the code header does not name $flow"
numbered=$(grep -cE '^text	[0-9]+ ' "$tmp/code" || true)
[ "$numbered" -gt 1 ] || fail "function 2 of flow.c shows $numbered numbered lines"
grep -E '^text	[0-9]+ ' "$tmp/code" | while IFS= read -r line; do
  body="${line#text	}"
  number="${body%% *}"
  [ "${body#* }" = "$(sed -n "${number}p" "$flow" | tr -d '\r')" ] || fail "line $number is not the file's: $body"
done
# The code page on top when the root is clicked keeps showing the file's function.
choose --tab 1 "$prj" 20001/2 40000 | page > "$tmp/code.root"
expect_same "$tmp/code" "$tmp/code.root" "select_pages: the root selection changed the code page"

# The metric page: the function's sections, the file's figures, the project's.
choose --page metric "$prj" 20001/2 | page > "$tmp/fun.metric"
grep -F "《代码指标(格式化后)》" "$tmp/fun.metric" > /dev/null || fail "no function metrics"
grep -F "《复杂度信息》" "$tmp/fun.metric" > /dev/null || fail "no complexity section"
choose --page metric "$prj" 20001 | page > "$tmp/file.metric"
grep -F "《Halstead指标》" "$tmp/file.metric" > /dev/null || fail "no file metrics"
choose --page metric "$prj" 20001 40000 | page > "$tmp/project.metric"
grep -F "《工程总体指标》" "$tmp/project.metric" > /dev/null || fail "no project metrics"

# The flow page equals probe flowpage's drawing of the same node, on the same width.
for case in "$flow 20001/2 2 1000" "$flow 20001 20001 1000" "$shapes 50002 50002 1000" \
            "$shapes 40001 40001 1000" "$flow 20001/2 2 500"; do
  read -r source click node width <<< "$case"
  choose --page flow --width "$width" "$prj" "$click" | page > "$tmp/flow"
  "$probe" flowpage --prog "$prog" --root "$project" --width "$width" "$source" "$node" | grep -v '^select' > "$tmp/flow.expected"
  [ -s "$tmp/flow.expected" ] || fail "flowpage draws nothing for $node of $source"
  expect_same "$tmp/flow.expected" "$tmp/flow" "select_pages: the flow page of $click at $width differs from probe flowpage"
done
# The start node stands at the middle of the page: W x 20 / 2.
choose --page flow --width 500 "$prj" 20001/2 | grep -E '^node	1	' | cut -f 3 | grep -x 5000 > /dev/null ||
  fail "the start node is not at 5000 on a page 500 wide"
# The project root draws the file-use graph: every file below the root.
choose --page flow "$prj" 20001 40000 | page > "$tmp/uses"
for name in core/flow.c core/main.c shapes.cpp; do
  grep -F "$name" "$tmp/uses" > /dev/null || fail "the file-use graph misses $name"
done
# --each prints the pages asked for after every click, each after its click and page lines:
# the same lines as one process a click and page. A click on an id no item has is named and
# shows no page.
clicks=(20001/2 20003/50002 20001 20003/40001)
choose --each --page code --page metric --page quality "$prj" "${clicks[@]}" > "$tmp/each"
[ "$(grep -c '^clicked' "$tmp/each")" = 4 ] || fail "--each did not name each of the 4 clicks"
for click in "${clicks[@]}"; do
  for kind in code metric quality; do
    choose --page "$kind" "$prj" "$click" | grep -e '^text' -e '^row' > "$tmp/one" || true
    awk -F'\t' -v c="$click" -v p="$kind" '
      $1 == "clicked" { on = (($2 == -1 ? "" : $2 "/") $3 == c); shown = 0; next }
      $1 == "page" { shown = ($2 == p); next }
      on && shown && ($1 == "text" || $1 == "row")' "$tmp/each" > "$tmp/each.page"
    [ -s "$tmp/one" ] || fail "the $kind page of $click shows nothing"
    expect_same "$tmp/one" "$tmp/each.page" "select_pages: --each shows another $kind page for $click"
  done
done
set +e
"$probe" select --prog "$prog" --folder "$project" --each --page code "$prj" 20001/2 20001/9999 > "$tmp/each.missing" 2> /dev/null
missing=$?
set -e
[ "$missing" = 1 ] || fail "a click on no item exits $missing with --each, not 1"
tail -n 1 "$tmp/each.missing" | grep -x "clicked	20001	9999" > /dev/null || fail "--each does not name the click on no item last"
set +e
"$probe" select --prog "$prog" --folder "$project" --width 0 "$prj" 1 > /dev/null 2>&1; badWidth=$?
set -e
[ "$badWidth" = 2 ] || fail "a width of 0 exits $badWidth, not 2"
echo "select_pages: ok"
