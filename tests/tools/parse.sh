#!/usr/bin/env bash
# probe parse: libsrcparse.so loaded by name, ReformSrcFile called once per source in one
# process with a "LOADINFOWINDOW" receiver. The mainrun fixture under both policies, the
# pipeline fixtures (a C++ source with a user header and standard headers; count.c and
# count.cc, two sources of one stem in one folder), the output lines and the files, usage
# errors, and a sample of real C code (binutils, from bench/corpus_c.sh) in one process
# without a crash or a sanitizer report, every file run through the rule checker.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2"
source_dir="$(cd "$2/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

fail() { echo "parse: $*"; exit 1; }
tab="$(printf '\t')"

# The shared library exports ReformSrcFile and, for the probe, ReformPassOvers and
# ReformPassOverAt; nothing else.
exported="$(nm -D --defined-only "$(dirname "$probe")/libsrcparse.so" | awk '{ print $3 }')"
[ "$exported" = "$(printf "ReformPassOverAt\nReformPassOvers\nReformSrcFile")" ] || fail "libsrcparse.so exports: $exported"

mkdir -p "$tmp/prog" "$tmp/src" "$tmp/cpp"
for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
cp "$fixtures/mainrun/main.c" "$fixtures/mainrun/a.h" "$tmp/src/"
cp "$fixtures/pipeline/"* "$tmp/cpp/"

# Policy 1 goes on past the missing nope.h; policy 0 stops. Two calls in one process.
base="$tmp/prog/auxfiles/main"
set +e
"$probe" parse --prog "$tmp/prog" "$tmp/src/main.c" > "$tmp/out1"; status1=$?
set -e
for suffix in .pre _full.pre .vio .ref .fnm .lin .inc .qk .sys .var; do
  [ -f "$base$suffix" ] || fail "policy 1 wrote no $suffix"
done
set +e
"$probe" parse --policy 0 --prog "$tmp/prog" "$tmp/src/main.c" "$tmp/src/main.c" > "$tmp/out0"; status0=$?
set -e
base="$tmp/prog/auxfiles/main"
printf '%s\t1\t%s\n1912\t1\t0\n1468\t1\t0\n1912\t2\t0\n1912\t3\t0\n1912\t5\t0\n' "$tmp/src/main.c" "$base" > "$tmp/expected1"
expect_same "$tmp/expected1" "$tmp/out1" "parse: policy 1 output differs"
[ "$status1" -eq 0 ] || fail "policy 1 gave exit $status1"
block0="$(printf '%s\t0\t%s\n1912\t1\t0\n1468\t1\t0\n1468\t2\t0' "$tmp/src/main.c" "$base")"
printf '%s\n%s\n' "$block0" "$block0" > "$tmp/expected0"
expect_same "$tmp/expected0" "$tmp/out0" "parse: policy 0 output differs"
[ "$status0" -eq 1 ] || fail "policy 0 gave exit $status0"
[ ! -e "$base.vio" ] && [ ! -e "$base.ref" ] || fail "a failed run left .vio or .ref"

# Mode 0 with policy 1: the missing include still stops.
set +e
"$probe" parse --mode 0 --prog "$tmp/prog" "$tmp/src/main.c" > "$tmp/outm"; statusm=$?
set -e
[ "$statusm" -eq 1 ] && [ "$(head -n 1 "$tmp/outm" | cut -f 2)" = "0" ] || fail "mode 0 did not stop"

# A folder project: a C++ source with its header and standard headers, and two sources of
# one stem. Each source's first line names its aux base; the C sources of one stem differ.
"$probe" parse --root "$tmp/cpp" --prog "$tmp/prog" "$tmp/cpp/shapes.cpp" "$tmp/cpp/count.c" "$tmp/cpp/count.cc" \
  > "$tmp/outp" || fail "the pipeline fixtures failed: $(cat "$tmp/outp")"
aux="$tmp/prog/cpp/auxfiles"
grep "^$tmp/cpp/" "$tmp/outp" | cut -f 1,3 > "$tmp/bases"
printf '%s\t%s\n' "$tmp/cpp/shapes.cpp" "$aux/shapes" "$tmp/cpp/count.c" "$aux/count" \
  "$tmp/cpp/count.cc" "$aux/count.cc" > "$tmp/expectedbases"
expect_same "$tmp/expectedbases" "$tmp/bases" "parse: aux bases differ"
for b in shapes count count.cc; do
  [ -s "$aux/$b.pre" ] || fail "no $b.pre"
done
# The same text, but a C++ source is read with __cplusplus defined: <stdbool.h> leaves C++'s
# own bool alone where it makes C's _Bool.
sed 's/_Bool/bool/g' "$aux/count.pre" | cmp -s - "$aux/count.cc.pre" ||
  fail "count.c and count.cc preprocess differently"
# shapes.h is read in place (its class lands in _full.pre); .pre keeps the source's lines.
grep -q 'class Shape' "$aux/shapes_full.pre" || fail "shapes.h was not read in place"
[ "$(awk 'END { print NR }' "$aux/shapes.pre")" -eq "$(awk 'END { print NR }' "$tmp/cpp/shapes.cpp")" ] \
  || fail "shapes.pre line count differs"
if grep -q "$(printf '^1468\t')" "$tmp/outp"; then fail "an error message in the fixtures' run"; fi

# Constructs passed over: the count and the first on standard error, and with --pass-overs
# every one of them, in the order read.
printf 'void h();\nvoid f(void* a) {\n  void* p = a ?: nullptr;\n  h();\n  void* q = a ?: p;\n}\n' > "$tmp/cpp/skip.cc"
"$probe" parse --root "$tmp/cpp" --prog "$tmp/prog" "$tmp/cpp/skip.cc" > /dev/null 2> "$tmp/skip1" \
  || fail "skip.cc failed"
"$probe" parse --pass-overs --root "$tmp/cpp" --prog "$tmp/prog" "$tmp/cpp/skip.cc" > /dev/null 2> "$tmp/skip2" \
  || fail "skip.cc failed with --pass-overs"
printf '%s: passed over 2, the first at %s:3\n' "$tmp/cpp/skip.cc" "$tmp/cpp/skip.cc" > "$tmp/skipexp1"
expect_same "$tmp/skipexp1" "$tmp/skip1" "parse: pass-over summary differs"
{ cat "$tmp/skipexp1"; printf 'passed over at %s:%d\n' "$tmp/cpp/skip.cc" 3 "$tmp/cpp/skip.cc" 5; } > "$tmp/skipexp2"
expect_same "$tmp/skipexp2" "$tmp/skip2" "parse: pass-over list differs"

# Usage errors.
set +e
"$probe" parse > /dev/null 2>&1; none=$?
"$probe" parse --mode x a.c > /dev/null 2>&1; badmode=$?
"$probe" parse --prog > /dev/null 2>&1; noprog=$?
set -e
[ "$none" -eq 2 ] && [ "$badmode" -eq 2 ] && [ "$noprog" -eq 2 ] || fail "usage errors gave $none $badmode $noprog"

# Real code: a sample of binutils' C files in one process.
if bash "$source_dir/bench/corpus_c.sh" > /dev/null 2>&1; then
  corpus="$source_dir/bench/corpus/binutils"
  printf '_max_file_len=100000\n' > "$tmp/prog/kelvo.ini"
  find "$corpus" -name '*.c' -size +0 | LC_ALL=C sort | awk 'NR % 97 == 5' | head -n 16 > "$tmp/real"
  mapfile -t real < "$tmp/real"
  set +e
  ASAN_OPTIONS="detect_leaks=1:exitcode=86" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87" \
    timeout 600 "$probe" parse --prog "$tmp/prog" "${real[@]}" > "$tmp/outr" 2> "$tmp/errr"
  statusr=$?
  set -e
  # A construct the walk cannot read is reported as a counted pass-over with its line;
  # any other message is a fault.
  grep -Ev '^/[^:]+: passed over [1-9][0-9]*, the first at /[^:]+:[1-9][0-9]*$' "$tmp/errr" > "$tmp/errother" || true
  [ ! -s "$tmp/errother" ] || fail "real code: messages on stderr: $(head -n 20 "$tmp/errother")"
  # Exit 1 only for files that the rule checker failed: its walk does not know every
  # construct yet.
  [ "$statusr" -le 1 ] || fail "real code: exit $statusr"
  [ "$(grep -c "^/" "$tmp/outr")" -eq "${#real[@]}" ] || fail "real code: not every source was reported"
  while IFS="$tab" read -r src result auxbase; do
    [ "$(awk 'END { print NR }' "$auxbase.pre")" -eq "$(awk 'END { print NR }' "$src")" ] \
      || fail "real code: $src: .pre line count differs"
  done < <(grep "^/" "$tmp/outr")
  # Every file reaches the checker after its reformatting; the run ends with the checker's
  # message, which agrees with the result.
  awk -F '\t' -v q="'" '
    /^\// { if (src != "") check(); src = $1; result = $2; reached = 0; last = ""; next }
    { if ($1 == 1912 && $2 == 3 && $3 == 0) reached = 1; last = $1 " " $2 " " $3 }
    function check() {
      if (!reached) { print src ": the checker did not run"; bad = 1 }
      if (!((result == 1 && last == "1912 5 0") || (result == 0 && last == "1468 5 0"))) {
        print src ": result " result " after " q last q; bad = 1
      }
    }
    END { if (src != "") check(); exit bad }' "$tmp/outr" > "$tmp/badr" || fail "real code: $(cat "$tmp/badr")"
  passed="$(grep "^/" "$tmp/outr" | awk -F '\t' '$2 == 1' | wc -l)"
  echo "parse: ok (${#real[@]} real C files, $passed through the whole pipeline)"
else
  echo "parse: ok (real code skipped: the binutils-source corpus cannot be installed)"
fi
