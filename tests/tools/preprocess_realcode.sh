#!/usr/bin/env bash
# The first stage on real C code nobody here wrote: a deterministic sample of the C
# sources of Debian's binutils (fetched by bench/corpus_c.sh into bench/corpus/), each
# preprocessed once by probe preprocess and judged twice:
# - every file preprocesses without a crash, a hang or a sanitizer report, succeeds, and
#   gives a .pre with exactly as many lines as the source (an empty source fails by design);
# - with gcc on the machine, the macro expansion is judged by `gcc -E`: a main-file line
#   of .pre must hold no use of a function-like macro defined by binutils itself (a
#   definition that gcc -E -dD shows in a binutils file) that gcc -E expands on the same
#   line. Both see the same folders (the source's own, binutils' include/ and bfd/, the
#   system's, and empty stand-ins for the generated headers the tarball lacks). Lines whose
#   gcc text is empty are not judged (a use whose arguments run over several lines stands
#   on its first line in gcc's output and on its last in .pre), nor are comments and
#   literals.
# Prints every fault and every unexpanded use (FILE:LINE NAME) and the totals; fails when
# there is one. KELVO_REALCODE_SAMPLE=all (or a number) widens the sample. Skipped, with a
# message, only when the corpus cannot be installed.
#
# Usage: preprocess_realcode.sh PROBE FIXTURES_DIR
set -uo pipefail
probe="$1"
per_file_timeout="${KELVO_REALCODE_TIMEOUT:-60}"

source "$(dirname "$0")/lib/realcode.sh"
realcode_setup preprocess_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT

with_gcc=0
gcc_flags=""
if command -v gcc > /dev/null; then
  with_gcc=1
  mkdir -p "$tmp/stubs"
  gcc_flags="-w -I$tmp/stubs -I$corpus/include -I$corpus/bfd"
  system_folders="$(echo | gcc -E -Wp,-v - 2>&1 > /dev/null | sed -n 's/^ \(\/.*\)/\1/p' | paste -sd: -)"
  export include="$tmp/stubs:$corpus/include:$corpus/bfd:$system_folders"
  # Empty stand-ins for the headers that gcc -M -MG names but cannot find.
  while IFS= read -r src; do
    gcc -M -MG $gcc_flags "$src" 2> /dev/null
  done < "$tmp/files" | tr ' ' '\n' | grep -vE '^(/|\\$|$)|:$' | LC_ALL=C sort -u |
    while IFS= read -r name; do
      case "$name" in *..*) continue ;; esac
      mkdir -p "$tmp/stubs/$(dirname "$name")" && : > "$tmp/stubs/$name"
    done
else
  echo "preprocess_realcode: the comparison with gcc -E left out (no gcc)"
fi

export ASAN_OPTIONS="detect_leaks=1:exitcode=86"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
export probe corpus prog per_file_timeout with_gcc gcc_flags

# Prints FILE:LINE NAME for every use that .pre keeps and gcc expands on the same line.
compare_with_gcc() {
  gcc -E -dD $gcc_flags "$src" > "$work/gcc" 2> /dev/null || return 0
  awk -v main="$src" -v rel="$rel" -v corpus="$corpus/" '
    # Removes comments and literals; the state of a comment goes on to the next line.
    function code(text,   out, i, c, q) {
      out = ""
      for (i = 1; i <= length(text); i++) {
        c = substr(text, i, 1)
        if (incomment) {
          if (c == "*" && substr(text, i + 1, 1) == "/") { incomment = 0; i++ }
          continue
        }
        if (c == "/" && substr(text, i + 1, 1) == "*") { incomment = 1; i++; out = out " "; continue }
        if (c == "/" && substr(text, i + 1, 1) == "/") break
        if (c == "\"" || c == "'\''") {
          q = c
          for (i++; i <= length(text); i++) {
            c = substr(text, i, 1)
            if (c == "\\") { i++; continue }
            if (c == q) break
          }
          out = out " 0 "
          continue
        }
        out = out c
      }
      return out
    }
    # Counts the uses NAME( of the known macros in a line of code.
    function uses(text, counts,   rest, name) {
      split("", counts)
      rest = text
      while (match(rest, /[A-Za-z_][A-Za-z0-9_]*[ \t]*\(/)) {
        name = substr(rest, RSTART, RLENGTH)
        sub(/[ \t]*\($/, "", name)
        if (RSTART == 1 || substr(rest, RSTART - 1, 1) !~ /[A-Za-z0-9_]/)
          if (name in macros) counts[name]++
        rest = substr(rest, RSTART + RLENGTH)
      }
    }
    # gcc -E -dD: line markers, the definitions in place, and the text of each line.
    FILENAME == ARGV[1] {
      if ($0 ~ /^# [0-9]+ "/) {
        line = $2 + 0
        file = $3; gsub(/"/, "", file)
        next
      }
      if ($0 ~ /^#define [A-Za-z_][A-Za-z0-9_]*\(/ && index(file, corpus) == 1) {
        name = substr($2, 1, index($2, "(") - 1)
        macros[name] = 1
      }
      if (file == main && $0 !~ /^#/) gcc[line] = gcc[line] " " $0
      line++
      next
    }
    {
      text = code($0)
      if (!(FNR in gcc) || gcc[FNR] ~ /^[ \t\r]*$/) next
      uses(text, pre)
      incomment_saved = incomment; incomment = 0
      uses(code(gcc[FNR]), byGcc)
      incomment = incomment_saved
      for (name in pre) {
        if (pre[name] > byGcc[name] + 0) print rel ":" FNR " " name
      }
    }
  ' "$work/gcc" "$pre"
}

# Prints FAIL lines for the faults of one file, then its unexpanded uses.
check_one() {
  src="$1"
  work="$(mktemp -d)"
  cp "$prog"/* "$work/" 2> /dev/null
  rel="${src#"$corpus"/}"
  timeout "$per_file_timeout" "$probe" preprocess --prog "$work" "$src" > "$work/out" 2> "$work/err"
  status=$?
  pre="$(sed -n 1p "$work/out")"
  if [ "$status" -eq 124 ]; then
    echo "FAIL $rel: no result within ${per_file_timeout}s"
  elif [ -s "$work/err" ]; then
    echo "FAIL $rel: exit $status, messages:"; head -n 20 "$work/err" | sed 's/^/  /'
  elif [ ! -s "$src" ]; then
    [ "$status" -eq 1 ] && [ ! -s "$pre" ] || echo "FAIL $rel: empty source gave exit $status"
  elif [ "$status" -ne 0 ]; then
    echo "FAIL $rel: preprocessing failed (exit $status)"
  else
    want=$(awk 'END { print NR }' "$src")
    got=$(awk 'END { print NR }' "$pre")
    [ "$want" -eq "$got" ] || echo "FAIL $rel: $got lines in .pre, $want in the source"
    [ "$with_gcc" -eq 1 ] && compare_with_gcc
  fi
  rm -rf "$work"
}
export -f check_one compare_with_gcc

jobs="${KELVO_REALCODE_JOBS:-$(nproc)}"
tr '\n' '\0' < "$tmp/files" | xargs -0 -n 1 -P "$jobs" bash -c 'check_one "$1"' _ > "$tmp/report"
checked=$(wc -l < "$tmp/files")
failed=$(grep -c '^FAIL' "$tmp/report")
unexpanded=$(grep -cE '^[^ ]+:[0-9]+ [A-Za-z_]' "$tmp/report")
cat "$tmp/report"
echo "preprocess_realcode: $((checked - failed)) of $checked passed; $unexpanded unexpanded uses of the code base's function-like macros"
[ "$failed" -eq 0 ] && [ "$unexpanded" -eq 0 ]
