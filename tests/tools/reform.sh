#!/usr/bin/env bash
# probe reform on the reform fixture: main.c with a function defined in "util.h" (read in
# place), objects, a prototype, definitions, old-style parameters and a variadic function.
# The function lines give each body's own file and lines; the .ref holds the header's
# function where the #include stood. Blocks nested past the bound fail the file (exit 1,
# result 0); bad usage exits 2.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/reform"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/prog" "$tmp/src"
for f in specinfo.txt met_val.xml sys_incl.txt; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
cp "$fixtures/main.c" "$fixtures/util.h" "$tmp/src/"
{ printf 'void deep(void)\n'; for i in $(seq 300); do printf '{\n'; done; } > "$tmp/src/deep.c"

fail() { echo "reform: $*"; exit 1; }

"$probe" reform --prog "$tmp/prog" "$tmp/src/main.c" > "$tmp/out" 2> "$tmp/err" || fail "main.c failed: $(cat "$tmp/err")"
[ -s "$tmp/err" ] && fail "messages on stderr: $(cat "$tmp/err")"
ref="$tmp/prog/auxfiles/main.ref"
printf '%s\n' "$ref" > "$tmp/expected"
# SEQ NAME FILESEQ HEADLINE ENDLINE PARAMCOUNT: util_max is written in util.h (lines 3-6).
printf '1\tutil_max\t2\t3\t6\t2\n2\tadd\t3\t9\t11\t2\n3\told_style\t3\t13\t18\t2\n4\treport\t3\t21\t24\t1\nresult\t1\n' >> "$tmp/expected"
expect_same "$tmp/expected" "$tmp/out" "reform: main.c output differs"

[ -f "$ref" ] || fail "no .ref"
grep -qx 'static int util_max(int x, int y)' "$ref" || fail "the header's function is missing from .ref"
grep -qx 'int counter=0; ' "$ref" || fail "code after ';' was not split"
grep -qx 'static int table\[3\];' "$ref" || fail "the second declaration of line 6 is missing"
grep -qx 'counter=((counter)\*2); ' "$ref" || fail "the expanded macro use is missing"
[ "$(tail -c 1 "$ref" | od -An -c | tr -d ' ')" = '\n' ] || fail ".ref does not end with a line break"

# Control statements: the blocks added around single statements, and the .ref layout.
cp "$fixtures/control.c" "$tmp/src/"
"$probe" reform --prog "$tmp/prog" "$tmp/src/control.c" > "$tmp/cout" 2> "$tmp/err" || fail "control.c failed: $(cat "$tmp/err")"
cref="$tmp/prog/auxfiles/control.ref"
printf '%s\n' "$cref" > "$tmp/expected"
printf '1\tclassify\t2\t2\t24\t2\n' >> "$tmp/expected"
# KIND NUMBER OUTLINE: if (k<0), else if, else, while, case 1, case 2, default, for, do.
awk -F '\t' '$1 == "brace"' "$tmp/cout" > "$tmp/braces"
cat "$tmp/braces" >> "$tmp/expected"
printf 'result\t1\n' >> "$tmp/expected"
expect_same "$tmp/expected" "$tmp/cout" "reform: control.c output differs"
[ "$(cut -f 2 "$tmp/braces" | tr '\n' ' ')" = "1 42 2 3 5 5 5 4 6 " ] || fail "added blocks: $(cat "$tmp/braces")"
# Each record's line holds its statement's keyword.
while IFS="$(printf '\t')" read -r _ kind _ line; do
  case "$kind" in 1) word=if ;; 42|2) word=else ;; 3) word=while ;; 4) word=for ;; 5) word='case\|default' ;; 6) word=do ;; esac
  sed -n "${line}p" "$cref" | grep -q "^\($word\)" || fail "brace record $kind at line $line: $(sed -n "${line}p" "$cref")"
done < "$tmp/braces"
grep -qx 'if (k<0) ' "$cref" || fail "the one-line if was not laid out"
grep -qx 'n=n/ \*p;' "$cref" || fail "x / *p was not kept apart"
grep -qx 'n=n- -k;' "$cref" || fail "a - -b was not kept apart"
grep -qx 'while (n<5);' "$cref" || fail "the while of the do loop is missing"

set +e
"$probe" reform --prog "$tmp/prog" "$tmp/src/deep.c" > "$tmp/bad"; bad=$?
"$probe" reform > /dev/null 2>&1; usage=$?
"$probe" reform a.c b.c > /dev/null 2>&1; two=$?
"$probe" reform --prog > /dev/null 2>&1; noval=$?
set -e
[ "$bad" -eq 1 ] || fail "blocks past the bound gave exit $bad"
[ "$(tail -n 1 "$tmp/bad")" = "$(printf 'result\t0')" ] || fail "blocks past the bound did not give result 0"
[ "$usage" -eq 2 ] && [ "$two" -eq 2 ] && [ "$noval" -eq 2 ] || fail "usage errors gave $usage $two $noval"
echo "reform: ok"
