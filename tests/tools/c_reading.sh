#!/usr/bin/env bash
# C read completely: each folder of tests/fixtures/c_reading is a small project that a
# compiler and a linker read one way (functions used only through pointers, calls through
# brackets, static linkage, declarators of every shape, a struct in a function body,
# variadic arguments, the order of include folders, Halstead counts). It is loaded with
# probe project load, checked with probe project check and the rule-check step, and its
# `expect` file says what must come out, one line each:
#   project RULE FILE [NAME]     the findings of rules 1374-1382 are exactly these
#   engine RULE FILE NAME        the findings of rules 1019, 1022 and 1243 are exactly these
#   pointers FILE NAME...        the functions FILE's pointer-to-function uses name
#   static FILE NAME...          functions and variables of FILE that have internal linkage
#   functions FILE NAME...       the functions the project abstract holds for FILE
#   passovers FILE N             the constructs the parse of FILE passes over
#   heads FILE                   each function of FILE names itself in its head's lines
#   calls FILE CALLER CALLEE...  calls FILE records from CALLER
#   sameflow FILE F G            F and G have flow graphs of the same nodes and edges
#   reads FILE NAME              the text FILE was read with holds NAME
#   halstead FILE                FILE's distinct operands do not exceed its operands
# A folder `system` stands in for the system's include folders (the `include` value), a
# file `incl_path` lists the case's folders for incl_path.txt.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/c_reading"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
bin="$(dirname "$probe")"
failures=0
fail() { echo "c_reading: $*"; failures=$((failures + 1)); }

# The aux base path of a file of the case (relative to its root).
aux_of() { awk -F'\t' -v f="$proj/$1" '$1 == "file" && $2 == f { print $6 }' "$work/load.txt"; }

# The name of a project finding's text: what stands between the first ':' and ';'.
project_findings() {
  awk -F'\t' -v root="$proj/" '$1 == "vio" && $3 >= 1374 && $3 <= 1382 {
    file = substr($2, length(root) + 1); name = ""
    if ($3 != 1381) { name = $6; sub(/^[^:]*:/, "", name); sub(/;.*/, "", name) }
    print "project " $3 " " file (name == "" ? "" : " " name)
  }' "$work/check.txt" | LC_ALL=C sort
}

engine_findings() {
  awk -F'\t' '$9 == "engine" && ($7 == 1019 || $7 == 1022 || $7 == 1243) {
    name = $10; sub(/^(参数|变量|函数：)/, "", name); print "engine " $7 " " $1 " " name
  }' "$work/rules.txt" | LC_ALL=C sort
}

# The functions the pointer-to-function uses of a file name (called-function number set).
pointer_names() {
  awk '{ if (substr($0, 55, 6) + 0 != 0) { n = split($0, t, "_Q_K_"); v = t[n]; gsub(/[ &()]/, "", v); print v } }' \
    "$(aux_of "$1").vus" | LC_ALL=C sort -u | tr '\n' ' ' | sed 's/ $//'
}

# The project abstract's elements of one file.
abs_file() {
  awk -v f="$proj/$1" 'index($0, "<File ") && index($0, "WholePath=\"" f "\"") { on = 1 } on { print } /<\/File>/ { on = 0 }' \
    "$prog/$case/$case.abs"
}

check_line() {
  local kind="$1" file="${2:-}"
  shift 2 || true
  case "$kind" in
    pointers)
      local want got
      want="$(printf '%s\n' "$@" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
      got="$(pointer_names "$file")"
      [ "$got" = "$want" ] || fail "$case: pointer uses of $file: '$got', expected '$want'" ;;
    static)
      for name in "$@"; do
        abs_file "$file" | grep -E "<(Fun|Var) Id=\"[0-9]+\" Name=\"$name\"[^>]*IfStatic=\"1\"" > /dev/null \
          || fail "$case: $file: $name is not static"
      done ;;
    functions)
      local want got
      want="$(printf '%s\n' "$@" | LC_ALL=C sort | tr '\n' ' ')"
      got="$(abs_file "$file" | { grep -o '<Fun Id="[0-9]*" Name="[^"]*"' || true; } | sed 's/.*Name="//; s/"$//' \
        | LC_ALL=C sort | tr '\n' ' ')"
      [ "$got" = "$want" ] || fail "$case: functions of $file: '$got', expected '$want'" ;;
    passovers)
      local count
      count="$("${with_system[@]}" "$probe" parse --prog "$prog" --root "$proj" --pass-overs "$proj/$file" 2>&1 > /dev/null \
        | sed -n 's/.*: passed over \([0-9]*\),.*/\1/p')"
      [ "${count:-0}" = "$1" ] || fail "$case: $file passed over ${count:-0}, expected $1" ;;
    heads)
      local base bad
      base="$(aux_of "$file")"
      bad="$("$probe" flow "$base" | awk -F'\t' '
        FNR == NR { text[FNR] = $0; next }
        $1 == "fun" {
          head = ""
          for (k = $4; k <= $5; k++) head = head " " text[k]
          if (!match(head, "(^|[^A-Za-z0-9_])" $3 "([^A-Za-z0-9_]|$)")) print $3 " at " $4
        }' "$base.ref" - | tr '\n' ';')"
      [ -z "$bad" ] || fail "$case: $file: functions whose head does not name them: $bad" ;;
    calls)
      local caller="$1" callee
      shift
      for callee in "$@"; do
        grep -F "${caller}_Q_K_ ${callee}_Q_K_" "$(aux_of "$file").fui" > /dev/null \
          || fail "$case: $file: no call of $callee from $caller"
      done ;;
    sameflow)
      local graphs
      graphs="$("$probe" flow "$(aux_of "$file")")"
      local ids
      ids="$(awk -v f="$1" -v g="$2" '$1 == "fun" && ($3 == f || $3 == g) { print $2 }' <<< "$graphs" | tr '\n' ' ')"
      read -r first second <<< "$ids"
      shape() { awk -v id="$1" '($1 == "node" || $1 == "edge") && $2 == id { n[$1]++ } END { print n["node"] + 0, n["edge"] + 0 }' <<< "$graphs"; }
      [ -n "${second:-}" ] && [ "$(shape "$first")" = "$(shape "$second")" ] \
        || fail "$case: flow graphs of $1 ($(shape "${first:-0}")) and $2 ($(shape "${second:-0}")) differ" ;;
    reads)
      grep -w "$1" "$(aux_of "$file")_full.pre" > /dev/null || fail "$case: $file was not read with $1" ;;
    halstead)
      local counts
      counts="$("$probe" load "$(aux_of "$file")" qk.205 2> /dev/null || true)"
      awk '{ exit !($5 <= $3) }' <<< "$counts" || fail "$case: $file: distinct operands above operands: $counts" ;;
    *) fail "$case: unknown expectation $kind" ;;
  esac
}

for folder in "$fixtures"/*/; do
  case="$(basename "$folder")"
  work="$tmp/$case"
  proj="$work/$case"
  prog="$work/prog"
  mkdir -p "$prog" "$proj"
  for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat forbiden.txt c_cpp_rules.xml crule.rul; do cp "$bin/$f" "$prog/"; done
  printf '_include_deal_style=1\n' > "$prog/kelvo.ini"
  (cd "$folder" && find . -type f ! -name expect ! -name incl_path ! -path './system/*' -exec cp --parents {} "$proj" \;)
  : > "$prog/incl_path.txt"
  if [ -f "$folder/incl_path" ]; then
    while read -r listed; do (cd "$proj/$listed" && pwd) >> "$prog/incl_path.txt"; done < "$folder/incl_path"
  fi
  # The system's include folders, for a case that has its own; the machine's otherwise.
  with_system=()
  [ -d "$folder/system" ] && with_system=(env "include=$folder/system")
  "${with_system[@]}" "$probe" project load --prog "$prog" "$proj" > "$work/load.txt" || fail "$case: load exit $?"
  if awk -F'\t' '$1 == "file" && $3 != "parsed"' "$work/load.txt" | grep . > /dev/null; then
    fail "$case: not every file was parsed: $(grep -v parsed "$work/load.txt")"
  fi
  "$probe" project check "$prog/$case/$case.prj" > "$work/check.txt" || fail "$case: check exit $?"
  "$probe" rules --prog "$prog" --all-rules "$prog/$case/$case.prj" > "$work/rules.txt" || fail "$case: rules exit $?"
  grep -E '^project ' "$folder/expect" | LC_ALL=C sort > "$work/want_project" || true
  project_findings > "$work/got_project"
  cmp -s "$work/want_project" "$work/got_project" || fail "$case: project findings differ: $(diff "$work/want_project" "$work/got_project" | grep '^[<>]' | tr '\n' ';')"
  grep -E '^engine ' "$folder/expect" | LC_ALL=C sort > "$work/want_engine" || true
  engine_findings > "$work/got_engine"
  cmp -s "$work/want_engine" "$work/got_engine" || fail "$case: engine findings differ: $(diff "$work/want_engine" "$work/got_engine" | grep '^[<>]' | tr '\n' ';')"
  while read -r kind rest; do
    case "$kind" in ''|'#'*|project|engine) continue ;; esac
    # shellcheck disable=SC2086
    check_line "$kind" $rest
  done < "$folder/expect"
done
[ "$failures" = 0 ] || exit 1
echo "c_reading: ok ($(find "$fixtures" -mindepth 1 -maxdepth 1 -type d | wc -l) cases)"
