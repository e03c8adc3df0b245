#!/usr/bin/env bash
# probe paths on real code: a sample of binutils' C files (bench/corpus_c.sh) parsed by probe
# parse, then the paths of every function at path limit 3000, stored and counted. Each run
# exits 0 and prints nothing on standard error (no sanitizer report); the counting run gives
# the same fun and density lines as the storing run; in the functions that stay below the
# limit, the switches whose every case label lies on a path are counted. The walk follows
# a back edge once and never leaves a re-entered loop head through its only successor, so
# a switch inside an endless loop whose one exit lies before the switch (for (;;) { if (x)
# break; switch ... }) has no path through its cases: the check fails when fewer than
# KELVO_PATHS_CASES percent (default 90) of the switches are covered.
#
# KELVO_REALCODE_SAMPLE widens the sample (default 4; "all" for every file);
# KELVO_REALCODE_CXX=1 adds the C++ corpus where installed; KELVO_PATHS_REPORT=1 lists the
# case labels on no path. Prints per language the files, functions, functions at the limit
# (3001 paths), the longest path and the switch count.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/realcode.sh"
source "$(dirname "$0")/lib/cxx_corpus.sh"
probe="$1"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-4}"
realcode_setup paths_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT
fail() { echo "paths_realcode: $*"; exit 1; }
tab="$(printf '\t')"

realcode_parse paths_realcode
if [ "${KELVO_REALCODE_CXX:-0}" = 1 ]; then
  cxx_corpus_parse "$probe" "$prog" "$tmp/parsed"
fi

# run_paths BASE OUT ARGS...: one probe paths run that must exit 0 and stay silent.
run_paths() {
  local base="$1" out="$2"
  shift 2
  set +e
  "$probe" paths "$base" 0 "$@" > "$out" 2> "$tmp/err"
  local code=$?
  set -e
  [ "$code" -eq 0 ] || fail "$base: probe paths $* exit $code: $(head -n 5 "$tmp/err")"
  [ ! -s "$tmp/err" ] || fail "$base: probe paths $*: $(head -n 5 "$tmp/err")"
}

declare -A files_done functions at_limit longest switches covered
: > "$tmp/missed"
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  case "$src" in "$corpus"/*) c=C ;; *) c=C++ ;; esac
  run_paths "$base" "$tmp/stored"
  run_paths "$base" "$tmp/counted" --count
  grep -E "^(fun|density)$tab" "$tmp/stored" > "$tmp/stored.figures" || true
  cmp -s "$tmp/stored.figures" "$tmp/counted" || fail "$src: counting differs from storing: $(diff "$tmp/stored.figures" "$tmp/counted" | head -n 4)"
  count=$(grep -c . "$base.fun" 2> /dev/null || true)
  [ "$(grep -c "^fun$tab" "$tmp/counted" || true)" -eq "${count:-0}" ] || fail "$src: fun lines differ from .fun"
  "$probe" slice "$base" > "$tmp/slice" 2> /dev/null || true
  awk -F'\t' -v src="$src" -v missed="$tmp/missed" '
    FILENAME ~ /slice$/ { if ($1 == "fun") fid = $2; if ($1 == "case") cases[fid] = cases[fid] " " $2; next }
    $1 == "fun" { id = $2; n++; if ($5 == 3001) limit[id] = 1; limited += ($5 == 3001) }
    $1 == "path" {
      if ($3 > longest) longest = $3
      k = split($4, nodes, ","); for (i = 1; i <= k; i++) { split(nodes[i], f, "/"); on[id, f[1]] = 1 }
    }
    END {
      for (fid in cases) {
        if (fid in limit) continue
        sw++; all = 1; k = split(cases[fid], lines, " ")
        for (i = 1; i <= k; i++) if (!((fid, lines[i]) in on)) { all = 0; printf "%s\tfunction %s\tcase line %s on no path\n", src, fid, lines[i] >> missed }
        cov += all
      }
      printf "%d %d %d %d %d\n", n, limited + 0, longest + 0, sw + 0, cov + 0
    }' "$tmp/slice" "$tmp/stored" > "$tmp/figures"
  read -r n lim long sw cov < "$tmp/figures"
  files_done[$c]=$((${files_done[$c]:-0} + 1))
  functions[$c]=$((${functions[$c]:-0} + n)) at_limit[$c]=$((${at_limit[$c]:-0} + lim))
  [ "$long" -le "${longest[$c]:-0}" ] || longest[$c]=$long
  switches[$c]=$((${switches[$c]:-0} + sw)) covered[$c]=$((${covered[$c]:-0} + cov))
done < <(grep "^/" "$tmp/parsed")
[ "${files_done[C]:-0}" -gt 0 ] || fail "no C file went through the pipeline"
if [ "${KELVO_PATHS_REPORT:-0}" = 1 ]; then cat "$tmp/missed"; fi
for c in "${!files_done[@]}"; do
  echo "paths_realcode: $c: ${files_done[$c]} files, ${functions[$c]} functions, ${at_limit[$c]} at the limit," \
    "longest path ${longest[$c]:-0} nodes; switches below the limit with every case on a path: ${covered[$c]} of ${switches[$c]}"
  [ $((covered[$c] * 100)) -ge $((switches[$c] * ${KELVO_PATHS_CASES:-90})) ] ||
    fail "$c: only ${covered[$c]} of ${switches[$c]} switches have every case on a path: $(head -n 5 "$tmp/missed")"
done
echo "paths_realcode: ok"
