#!/usr/bin/env bash
# probe metrics on real code, against independent tools:
#  - C: a sample of binutils' C files (bench/corpus_c.sh) parsed by probe parse; for each
#    parsed file the file's source line count (file V0) equals cloc's blank + comment + code
#    lines, and the fun records are the functions that pmccabe lists on the file's .ref
#    (same declaration lines; files whose names differ on a line are counted and named);
#    for each function at a declaration line pmccabe also lists, _fun.met's code 0 equals
#    pmccabe's line count and code 1 pmccabe -c's (non-blank, non-comment lines), both
#    on the .ref, the text the metrics count; code 13 equals pmccabe's traditional McCabe
#    number (column 2) for every function whose .ref text holds no conditional operator
#    and no && or || (differences elsewhere are reported with their kind under
#    KELVO_METRICS_REPORT=1); every _fun.met reads back through the loader as the probe's
#    met lines give it.
#  - C++: googletest's samples (/usr/src/googletest); for every class of a parsed file the
#    children (V3) and the depth of inheritance (V4) equal cccc's, run on the files of the
#    same translation unit (the file map of its .qk).
# Each comparison is skipped with a message when its tool or corpus is missing. Every
# difference is printed; KELVO_METRICS_REPORT=1 only reports (exit 0), for a wide survey
# with KELVO_REALCODE_SAMPLE=all. KELVO_REALCODE_SAMPLE: default 4.
set -euo pipefail
source "$(dirname "$0")/lib/realcode.sh"
source "$(dirname "$0")/lib/metrics_fun_met.sh"
probe="$1"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-4}"
tab="$(printf '\t')"
failures=0
note() { echo "metrics_realcode: $*"; failures=$((failures + 1)); }

# line_counts AUXBASE PROBE_OUT COUNTS: for each function at a declaration line that
# pmccabe lists on the .ref: line, code 0, pmccabe's line count, code 1, pmccabe -c's.
line_counts() {
  local base="$1"
  pmccabe "$base.ref" 2> /dev/null | cut -f4,5 | sort -k1,1 > "$tmp/pm.lines"
  pmccabe -c "$base.ref" 2> /dev/null | cut -f4,5 | sort -k1,1 > "$tmp/pm.exec"
  awk -F'\t' '
    $1 == "fun" { decl[$2] = $4 }
    $1 == "met" && $3 == 0 { total[$2] = $4 }
    $1 == "met" && $3 == 1 { exec[$2] = $4 }
    END { for (id in decl) print decl[id] "\t" total[id] "\t" exec[id] }' "$2" | sort -k1,1 > "$tmp/ours.counts"
  join -t "$tab" "$tmp/ours.counts" "$tmp/pm.lines" | join -t "$tab" - "$tmp/pm.exec" \
    | awk -F'\t' '{ print $1 "\t" $2 "\t" $4 "\t" $3 "\t" $5 }' | sort -n > "$3"
}

# cyclomatic_counts AUXBASE PROBE_OUT COUNTS: for each function at a declaration line that
# pmccabe lists on the .ref: line, code 13, pmccabe's traditional McCabe number (each case
# a branch), and what in the function's .ref text pmccabe and the flow graph count apart:
# "plain" (no conditional operator, no && or ||; a switch without default counts its way
# past the switch as pmccabe does), else the first of "another text" (code 0 is not
# pmccabe's line count: the two read different lines as the function, see the line
# counts), "?:", "&&/||".
cyclomatic_counts() {
  local base="$1"
  pmccabe "$base.ref" 2> /dev/null | cut -f2,4,5 > "$tmp/pm.cc"
  if [ ! -s "$tmp/pm.cc" ]; then : > "$3"; return 0; fi
  awk -F'\t' '
    FNR == NR { pm[$2] = $1; span[$2] = $3; next }
    FILENAME == ARGV[2] { text[FNR] = $0; next }
    $1 == "met" && $3 == 13 { ours[$2] = $4 }
    $1 == "met" && $3 == 0 { total[$2] = $4 }
    $1 == "fun" { decl[$2] = $4 }
    END {
      for (id in decl) {
        line = decl[id]
        if (!(line in pm)) continue
        body = ""
        for (k = line; k < line + span[line]; k++) body = body "\n" text[k]
        kind = "plain"
        if (total[id] != span[line]) kind = "another text"
        else if (index(body, "?") > 0) kind = "?:"
        else if (index(body, "&&") > 0 || index(body, "||") > 0) kind = "&&/||"
        print line "\t" ours[id] "\t" pm[line] "\t" kind
      }
    }' "$tmp/pm.cc" "$base.ref" "$2" | sort -n > "$3"
}

c_check() {
  realcode_setup metrics_realcode "$probe" "$1" || return 0
  trap 'rm -rf "$tmp"' RETURN
  mapfile -t files < "$tmp/files"
  "$probe" parse --prog "$prog" "${files[@]}" > "$tmp/parsed" 2> /dev/null || true
  local parsed=0 lines_same=0 funs_same=0 names_differ=0 read_back=0 src result base
  local compared=0 total_same=0 exec_same=0 plain=0 plain_same=0 cc_same=0
  while IFS="$tab" read -r src result base; do
    [ "$result" = 1 ] || continue
    parsed=$((parsed + 1))
    "$probe" metrics --prog "$prog" "$src" > "$tmp/out" || { note "$src: probe metrics exit $?"; continue; }
    if command -v cloc > /dev/null; then
      local ours theirs
      ours="$(awk -F'\t' '$1 == "file" { print $2 }' "$tmp/out")"
      theirs="$(cloc --by-file --csv --quiet "$src" | awk -F, '$1 != "language" && $1 != "SUM" && NF >= 5 { print $3 + $4 + $5 }')"
      if [ "$ours" = "$theirs" ]; then lines_same=$((lines_same + 1)); else note "$src: $ours source lines, cloc $theirs"; fi
    fi
    if command -v pmccabe > /dev/null; then
      # The declaration lines must agree; a name that differs on one line is counted apart
      # (srcparse's function list and its function lines can disagree, see the notes).
      # pmccabe takes a prototype ended by an attribute macro left unexpanded
      # ("(const char *, int) ATTRIBUTE_NORETURN;") for an old-style head and the next body
      # for its own; such an entry is no function and is left out, and so are the functions
      # of ours inside the lines it spans (bucomm.c's bfd_nonfatal under bfd_fatal's
      # prototype, app.c's xmemdup0 under as_fatal's): pmccabe lists none of them.
      pmccabe "$base.ref" 2> /dev/null | sed -E 's/^([0-9]+\t){3}([0-9]+)\t([0-9]+)\t.*\([0-9]+\): (.*)$/\2\t\4\t\3/' \
        | awk -F'\t' -v spans="$tmp/swallowed" 'FNR == NR { text[FNR] = $0; next }
            { head = text[$1] " " text[$1 + 1] " " text[$1 + 2]
              if (head !~ /\)[ \t]*[A-Z_][A-Z0-9_]*[ \t]*;/) print $1 "\t" $2
              else print $1 "\t" $1 + $3 - 1 > spans }' "$base.ref" - | sort -n > "$tmp/theirs"
      touch "$tmp/swallowed"
      awk -F'\t' '$1 == "fun" { print $4 "\t" $3 }' "$tmp/out" \
        | awk -F'\t' 'FILENAME == ARGV[1] { from[FNR] = $1; to[FNR] = $2; n = FNR; next }
            { for (k = 1; k <= n; k++) if ($1 > from[k] && $1 <= to[k]) next; print }' "$tmp/swallowed" - \
        | sort -n > "$tmp/ours"
      rm -f "$tmp/swallowed"
      if cmp -s <(cut -f1 "$tmp/ours") <(cut -f1 "$tmp/theirs"); then
        funs_same=$((funs_same + 1))
        if ! cmp -s "$tmp/ours" "$tmp/theirs"; then
          names_differ=$((names_differ + 1))
          echo "metrics_realcode: $src: names differ from pmccabe's on $(diff "$tmp/ours" "$tmp/theirs" | grep -c '^<') lines"
        fi
      else
        note "$src: function lines differ from pmccabe's (< ours, > pmccabe):"
        diff <(cut -f1 "$tmp/ours") <(cut -f1 "$tmp/theirs") | grep '^[<>]' | head -n 10 || true
      fi
      line_counts "$base" "$tmp/out" "$tmp/counts"
      compared=$((compared + $(wc -l < "$tmp/counts")))
      total_same=$((total_same + $(awk -F'\t' '$2 == $3' "$tmp/counts" | wc -l)))
      exec_same=$((exec_same + $(awk -F'\t' '$4 == $5' "$tmp/counts" | wc -l)))
      if [ "${KELVO_METRICS_REPORT:-0}" = 1 ]; then
        awk -F'\t' -v f="$src" '$2 != $3 || $4 != $5 { print "metrics_realcode: " f ": line " $1 ": lines " $2 " pmccabe " $3 ", executable " $4 " pmccabe -c " $5 }' "$tmp/counts"
      fi
      cyclomatic_counts "$base" "$tmp/out" "$tmp/cc"
      plain=$((plain + $(awk -F'\t' '$4 == "plain"' "$tmp/cc" | wc -l)))
      plain_same=$((plain_same + $(awk -F'\t' '$4 == "plain" && $2 == $3' "$tmp/cc" | wc -l)))
      cc_same=$((cc_same + $(awk -F'\t' '$2 == $3' "$tmp/cc" | wc -l)))
      while IFS="$tab" read -r line ours theirs kind; do
        note "$src: line $line: code 13 $ours, pmccabe $theirs"
      done < <(awk -F'\t' '$4 == "plain" && $2 != $3' "$tmp/cc")
      if [ "${KELVO_METRICS_REPORT:-0}" = 1 ]; then
        awk -F'\t' -v f="$src" '$4 != "plain" && $2 != $3 { print "metrics_realcode: " f ": line " $1 ": code 13 " $2 " pmccabe " $3 " (" $4 ")" }' "$tmp/cc"
      fi
    fi
    "$probe" load "$base" fun.met > "$tmp/loaded" 2> /dev/null || true
    if fun_met_readback "$tmp/out" "$tmp/loaded" > "$tmp/readback"; then
      read_back=$((read_back + 1))
    else
      note "$src: _fun.met does not read back as written: $(head -n 3 "$tmp/readback")"
    fi
  done < <(grep "^/" "$tmp/parsed")
  echo "metrics_realcode: C: $parsed of ${#files[@]} files parsed; source lines as cloc: $lines_same; function lines as pmccabe: $funs_same (names differing in $names_differ); _fun.met read back: $read_back"
  echo "metrics_realcode: C: of $compared functions at pmccabe's lines, code 0 as pmccabe: $total_same; code 1 as pmccabe -c: $exec_same"
  echo "metrics_realcode: C: code 13 as pmccabe's traditional McCabe: $plain_same of $plain functions without ?:, && or ||; $cc_same of $compared in all"
  command -v cloc > /dev/null || echo "metrics_realcode: cloc missing, line counts not compared"
  command -v pmccabe > /dev/null || echo "metrics_realcode: pmccabe missing, functions not compared"
}

# cccc's depth of inheritance and number of children per class name, from its XML report.
cccc_figures() {
  awk '
    /<oo_design>/ { design = 1 }
    design && /<name>/ { sub(/.*<name>/, ""); sub(/<\/name>.*/, ""); name = $0 }
    design && /<depth_of_inheritance_tree/ { match($0, /value="[0-9]+"/); depth = substr($0, RSTART + 7, RLENGTH - 8) }
    design && /<number_of_children/ { match($0, /value="[0-9]+"/); print name "\t" substr($0, RSTART + 7, RLENGTH - 8) "\t" depth }
  ' "$1"
}

cxx_check() {
  local gtest=/usr/src/googletest/googletest
  if [ ! -d "$gtest/src" ]; then echo "metrics_realcode: googletest sources missing, C++ skipped"; return 0; fi
  if ! command -v cccc > /dev/null; then echo "metrics_realcode: cccc missing, C++ skipped"; return 0; fi
  local work prog src result base parsed=0 classes=0 same=0
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' RETURN
  prog="$work/prog"
  mkdir -p "$prog"
  for f in specinfo.txt met_val.xml sys_incl.txt; do cp "$(dirname "$probe")/$f" "$prog/"; done
  printf '_max_file_len=100000\n' > "$prog/kelvo.ini"
  # The samples' own sources (not their unit tests); with KELVO_REALCODE_SAMPLE=all the
  # unit tests and the library's sources too, which srcparse does not parse yet
  # (gtest-all.cc only includes the others).
  local sources=() f
  for f in "$gtest"/samples/*.cc; do [[ "$f" == *_unittest.cc ]] || sources+=("$f"); done
  if [ "$KELVO_REALCODE_SAMPLE" = all ]; then
    for f in "$gtest"/samples/*_unittest.cc "$gtest"/src/gtest*.cc; do
      [ "$(basename "$f")" = gtest-all.cc ] || sources+=("$f")
    done
  fi
  include="$gtest/include:$gtest" "$probe" parse --prog "$prog" "${sources[@]}" > "$work/parsed" 2> /dev/null || true
  while IFS="$tab" read -r src result base; do
    [ "$result" = 1 ] || continue
    parsed=$((parsed + 1))
    "$probe" metrics --prog "$prog" "$src" > "$work/out" || { note "$src: probe metrics exit $?"; continue; }
    grep -q "^class$tab" "$work/out" || continue
    # The translation unit's files, as the file map of its .qk names them.
    "$probe" load "$base" qk.295 2> /dev/null | cut -f3- | grep '^/' | sort -u > "$work/unit" || true
    [ -s "$work/unit" ] || echo "$src" > "$work/unit"
    rm -rf "$work/cccc"
    mapfile -t unit < "$work/unit"
    cccc --outdir="$work/cccc" "${unit[@]}" > /dev/null 2>&1 || true
    [ -f "$work/cccc/cccc.xml" ] || { note "$src: cccc wrote no report"; continue; }
    cccc_figures "$work/cccc/cccc.xml" | sort -u > "$work/theirs"
    while IFS="$tab" read -r _ id name v0 v1 v2 v3 v4 rest; do
      classes=$((classes + 1))
      theirs="$(awk -F'\t' -v n="$name" '$1 == n { print $2 "\t" $3 }' "$work/theirs" | head -n 1)"
      if [ "$theirs" = "$v3$tab$v4" ]; then
        same=$((same + 1))
      else
        note "$(basename "$src"): class $name: children, depth $v3 $v4; cccc ${theirs:-none}"
      fi
    done < <(grep "^class$tab" "$work/out")
  done < <(grep "^/" "$work/parsed")
  echo "metrics_realcode: C++: $parsed of ${#sources[@]} googletest files parsed; $same of $classes classes as cccc"
}

c_check "$2"
cxx_check
if [ "$failures" -gt 0 ] && [ "${KELVO_METRICS_REPORT:-0}" != 1 ]; then
  echo "metrics_realcode: $failures differences"
  exit 1
fi
echo "metrics_realcode: ok"
