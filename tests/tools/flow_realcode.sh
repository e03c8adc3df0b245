#!/usr/bin/env bash
# probe flow on real code: a sample of binutils' C files (bench/corpus_c.sh) parsed by probe
# parse, then every function's graph built by the analysis builder and by the exported one in
# both modes. Each run exits 0 and prints nothing on standard error (no sanitizer report),
# one fun line per function of .fun.
#
# The analysis graph's cyclomatic number (CYCLO) is compared with pmccabe's traditional
# figure (each case a branch) on the file's .ref, less the graph's designed differences
# (the adjust line: && || ? kept inside one condition, switches without default, for loops
# without condition). Also counted: break, continue and goto lines whose target was not
# found, and edges that end on a positive line with no node other than the function's end.
#
# KELVO_REALCODE_SAMPLE widens the sample (default 4; "all" for every file);
# KELVO_REALCODE_CXX=1 adds the C++ corpus (googletest, JUCE's modules) where installed;
# KELVO_FLOW_REPORT=1 lists every function whose figures differ. The check fails on a
# failed or noisy run, and when fewer than KELVO_FLOW_AGREEMENT percent (default 90) of
# the functions agree with pmccabe.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/realcode.sh"
source "$(dirname "$0")/lib/cxx_corpus.sh"
probe="$1"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-4}"
realcode_setup flow_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT
fail() { echo "flow_realcode: $*"; exit 1; }
tab="$(printf '\t')"

if ! command -v pmccabe > /dev/null; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq pmccabe; } > /dev/null 2>&1 || true
fi
command -v pmccabe > /dev/null || fail "pmccabe cannot be installed"

realcode_parse flow_realcode
if [ "${KELVO_REALCODE_CXX:-0}" = 1 ]; then
  cxx_corpus_parse "$probe" "$prog" "$tmp/parsed"
fi

# run_flow BASE OUT ARGS...: one probe flow run that must exit 0 and stay silent.
run_flow() {
  local base="$1" out="$2"
  shift 2
  set +e
  "$probe" flow "$base" "$@" > "$out" 2> "$tmp/err"
  local code=$?
  set -e
  [ "$code" -eq 0 ] || fail "$base: probe flow $* exit $code: $(head -n 5 "$tmp/err")"
  [ ! -s "$tmp/err" ] || fail "$base: probe flow $*: $(head -n 5 "$tmp/err")"
}

declare -A files_done functions agree jumps_lost dangling notes
: > "$tmp/differ"
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  case "$src" in "$corpus"/*) c=C ;; *) c=C++ ;; esac
  run_flow "$base" "$tmp/analysis"
  run_flow "$base" "$tmp/full" --builder export
  run_flow "$base" "$tmp/essential" --builder export --mode 1
  count=$(grep -c . "$base.fun" 2> /dev/null || true)
  for out in analysis full essential; do
    [ "$(grep -c "^fun$tab" "$tmp/$out" || true)" -eq "${count:-0}" ] || fail "$src: $out: fun lines differ from .fun"
  done
  files_done[$c]=$((${files_done[$c]:-0} + 1))
  notes[$c]=$((${notes[$c]:-0} + $(cat "$tmp/analysis" "$tmp/full" "$tmp/essential" | grep -c "^note$tab" || true)))
  pmccabe "$base.ref" 2> /dev/null > "$tmp/pmccabe" || true
  "$probe" slice "$base" > "$tmp/slice" 2> /dev/null || true
  # Per function: figures against pmccabe's (matched by first line), jumps without a
  # target, edges into lines without a node.
  awk -F'\t' -v src="$src" -v differ="$tmp/differ" '
    FILENAME ~ /pmccabe$/ { split($0, p, /[ \t]+/); m++; pfirst[m] = p[4]; plast[m] = p[4] + p[5] - 1; ptrad[m] = p[2]; next }
    FILENAME ~ /slice$/ {
      if ($1 == "fun") fid = $2
      if ($1 == "continue" || $1 == "goto") want[fid, $2] = ($1 == "continue" ? 31 : 29)
      next
    }
    $1 == "fun" { id = $2; name[id] = $3; body[id] = $5; end[id] = $6; cyclo[id] = $9; ids[++n] = id }
    $1 == "node" { node[id, $3] = $4; if ($4 == 28 && $6 == 0) lost++ }
    $1 == "edge" { edges[++e] = id SUBSEP $4 }
    $1 == "adjust" { adjust[id] = $3 + $4 + $5 }
    END {
      for (k in want) { split(k, kk, SUBSEP); if (node[kk[1], kk[2]] != want[k]) lost++ }
      for (i = 1; i <= e; i++) {
        split(edges[i], x, SUBSEP)
        if (x[2] > 0 && !((x[1], x[2]) in node) && x[2] != end[x[1]]) dangling++
      }
      for (i = 1; i <= n; i++) {
        id = ids[i]
        # The pmccabe function whose lines hold the body start.
        trad = ""
        for (j = 1; j <= m; j++) if (pfirst[j] <= body[id] && body[id] <= plast[j]) { trad = ptrad[j]; break }
        if (trad == "") {
          missing++
          printf "%s\t%s\t%s\tcyclo %s\tpmccabe none at line %s\n", src, id, name[id], cyclo[id], body[id] >> differ
          continue
        }
        if (cyclo[id] == trad - adjust[id]) same++
        else printf "%s\t%s\t%s\tcyclo %s\tpmccabe %s\tadjust %s\n", src, id, name[id], cyclo[id], trad, adjust[id] >> differ
      }
      printf "%d %d %d %d %d\n", n, same + 0, lost + 0, dangling + 0, missing + 0
    }' "$tmp/pmccabe" "$tmp/slice" "$tmp/analysis" > "$tmp/figures"
  read -r n same lost dang missing < "$tmp/figures"
  functions[$c]=$((${functions[$c]:-0} + n)) agree[$c]=$((${agree[$c]:-0} + same))
  jumps_lost[$c]=$((${jumps_lost[$c]:-0} + lost)) dangling[$c]=$((${dangling[$c]:-0} + dang))
done < <(grep "^/" "$tmp/parsed")
[ "${files_done[C]:-0}" -gt 0 ] || fail "no C file went through the pipeline"
if [ "${KELVO_FLOW_REPORT:-0}" = 1 ]; then cat "$tmp/differ"; fi
for c in "${!files_done[@]}"; do
  echo "flow_realcode: $c: ${files_done[$c]} files, ${functions[$c]} functions, 3 builds each;" \
    "CYCLO as pmccabe less the adjustments: ${agree[$c]} of ${functions[$c]};" \
    "jumps without target: ${jumps_lost[$c]}; edges into lines without node: ${dangling[$c]}; notes: ${notes[$c]}"
  [ $((agree[$c] * 100)) -ge $((functions[$c] * ${KELVO_FLOW_AGREEMENT:-90})) ] ||
    fail "$c: only ${agree[$c]} of ${functions[$c]} functions agree with pmccabe"
done
echo "flow_realcode: ok"
