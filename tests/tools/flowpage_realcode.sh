#!/usr/bin/env bash
# The flow page's control-flow graphs on real code: a sample of binutils' C files
# (bench/corpus_c.sh), and with KELVO_REALCODE_CXX=1 googletest's library sources, parsed
# by probe parse and analysed by probe metrics (which has pathwork write each file's .flo);
# then every function of the .flo drawn by probe flowpage. Per function the drawing must be
# the .flo graph reached from the start line (the smallest line above 0):
#   - one node per line reached, the start line's first;
#   - the links in groups, one per expanded line, each its successors in stored order (an
#     only successor that is the exit draws none), every expanded line once;
#   - links - nodes + 2, the end nodes taken as one, equal to probe flow's CYCLO, and the
#     .flo's edges equal to probe flow's edges from the start line.
# Prints the functions drawn and the largest drawing. KELVO_REALCODE_SAMPLE widens the
# sample (default 4; "all" for every file).
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/realcode.sh"
source "$(dirname "$0")/lib/cxx_corpus.sh"
probe="$1"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-4}"
realcode_setup flowpage_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT
fail() { echo "flowpage_realcode: $*"; exit 1; }
tab="$(printf '\t')"

realcode_parse flowpage_realcode
if [ "${KELVO_REALCODE_CXX:-0}" = 1 ]; then
  gtest_corpus_parse "$probe" "$prog" "$tmp/parsed" library
fi

# quiet NAME ARGS...: a probe run that must exit 0 and print nothing on standard error.
quiet() {
  local out="$1"
  shift
  set +e
  "$probe" "$@" > "$out" 2> "$tmp/err"
  local code=$?
  set -e
  [ "$code" -eq 0 ] || fail "probe $*: exit $code: $(head -n 5 "$tmp/err")"
  [ ! -s "$tmp/err" ] || fail "probe $*: $(head -n 5 "$tmp/err")"
}

files=0 functions=0 largest=0 largest_name=""
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  quiet "$tmp/metrics" metrics --prog "$prog" "$src"
  # probe load names the intermediate files it did not find; only a crash or a sanitizer
  # report fails here.
  set +e
  "$probe" load "$base" flo > "$tmp/flo" 2> "$tmp/err"
  code=$?
  set -e
  [ "$code" -le 1 ] && ! grep -E "Sanitizer|runtime error" "$tmp/err" > /dev/null || fail "probe load $base: exit $code: $(head -n 5 "$tmp/err")"
  quiet "$tmp/flow" flow "$base"
  quiet "$tmp/page" flowpage --prog "$prog" "$src"
  awk -F'\t' -v src="$src" '
    function list(text, out,    n) { gsub(/[\[\]]/, "", text); if (text == "") return 0; return split(text, out, ",") }
    FILENAME ~ /flo$/ {
      f = $2; key = f SUBSEP $3
      n = list($4, to); list($5, code)
      count[key] = n
      for (i = 1; i <= n; i++) { succ[key, i] = to[i]; kind[key, i] = code[i] }
      if ($3 > 0 && (!(f in start) || $3 < start[f])) start[f] = $3
      funs[f] = 1
      next
    }
    FILENAME ~ /flow$/ {
      if ($1 == "fun") { cyclo[$2] = $9; fname[$2] = $3 }
      if ($1 == "edge") { pedge[$2, $3, $4, $5] = 1; pcount[$2, $3]++ }
      next
    }
    $1 == "select" { fun = $2; next }
    $1 == "node" { nodeline[fun, $2] = $8; nodes[fun]++; if ($5 == 1) ends[fun]++; next }
    $1 == "link" { k = ++links[fun]; lfrom[fun, k] = $2; lto[fun, k] = $3; lstyle[fun, k] = $4; next }
    END {
      bad = 0; done = 0
      for (f in funs) {
        if (!(f in start)) { if (nodes[f] > 0) { print src ": function " f ": a drawing without a start line"; bad++ } continue }
        done++
        # The designed graph from the start line: lines reached and lines expanded.
        delete reach; delete expanded; delete seen_group
        top = 0; stack[++top] = start[f]; reach[start[f]] = 1; want_groups = 0; want_nodes = 1
        while (top > 0) {
          l = stack[top--]; key = f SUBSEP l
          if (!(key in count) || (l in expanded)) continue
          expanded[l] = 1; n = count[key]
          # probe flow must hold the same successors of an expanded line.
          if (pcount[f, l] != n) { print src ": function " f " line " l ": .flo has " n " successors, probe flow " pcount[f, l] + 0; bad++ }
          for (i = 1; i <= n; i++) if (!((f, l, succ[key, i], kind[key, i]) in pedge)) { print src ": function " f " edge " l ">" succ[key, i] " not in probe flow"; bad++ }
          if (n == 1 && succ[key, 1] < 0) continue
          if (n > 0) want_groups++
          for (i = 1; i <= n; i++) {
            s = succ[key, i]
            if (!(s in reach)) { reach[s] = 1; want_nodes++ }
            if (n > 1 || s > 0) stack[++top] = s
          }
        }
        if (nodes[f] != want_nodes) { print src ": function " f ": " nodes[f] + 0 " nodes drawn, " want_nodes " lines reached"; bad++ }
        if (nodeline[f, 1] != start[f]) { print src ": function " f ": the first node is not the start line"; bad++ }
        # The links: consecutive groups by source node, each an expanded line in stored order.
        groups = 0; k = 1
        while (k <= links[f]) {
          from = lfrom[f, k]; l = nodeline[f, from]; key = f SUBSEP l; n = count[key]
          if (!(l in expanded) || (l in seen_group)) { print src ": function " f ": links from line " l " out of turn"; bad++; break }
          seen_group[l] = 1; groups++
          for (i = 1; i <= n; i++) {
            if (lfrom[f, k] != from || nodeline[f, lto[f, k]] != succ[key, i] || lstyle[f, k] != (kind[key, i] == 2 ? 0 : 3)) {
              print src ": function " f ": link " k " is not line " l "s successor " i; bad++; k = links[f] + 1; break
            }
            k++
          }
        }
        if (groups != want_groups) { print src ": function " f ": " groups " lines linked, " want_groups " expanded"; bad++ }
        merged = nodes[f] - (ends[f] > 0 ? ends[f] - 1 : 0)
        if (links[f] - merged + 2 != cyclo[f]) { print src ": function " f " " fname[f] ": links - nodes + 2 = " links[f] - merged + 2 ", CYCLO " cyclo[f]; bad++ }
        if (nodes[f] > big) { big = nodes[f]; bigname = fname[f] }
      }
      printf "%d %d %d %s\n", bad, done, big + 0, bigname > "/dev/stderr"
      exit (bad > 0 ? 1 : 0)
    }' "$tmp/flo" "$tmp/flow" "$tmp/page" 2> "$tmp/figures" || { cat "$tmp/figures" >&2; fail "$src: the drawing differs from the .flo"; }
  read -r bad done big bigname < <(tail -n 1 "$tmp/figures")
  files=$((files + 1)) functions=$((functions + done))
  if [ "$big" -gt "$largest" ]; then largest=$big largest_name="$bigname in $src"; fi
done < <(grep "^/" "$tmp/parsed")
[ "$files" -gt 0 ] || fail "no file went through the pipeline"
echo "flowpage_realcode: $files files, $functions functions drawn as their .flo graph; largest: $largest nodes ($largest_name)"
echo "flowpage_realcode: ok"
