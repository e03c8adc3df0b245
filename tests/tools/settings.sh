#!/usr/bin/env bash
# probe settings: kelvo.ini and forbiden.txt read as the main frame reads them (a key
# anywhere in a line, the number after the last "=", CRLF lines, a later line winning; the
# excluded paths in byte order, empty lines passed over); the defaults without kelvo.ini,
# the shipped settings of the build's program folder, a missing forbiden.txt and bad usage.
# The frame reads x_max_file_len=5 as its own limit, while srcparse, which reads its key
# only at the start of a line, parses a longer source; with the shipped settings srcparse
# parses a source of more than 1000 lines.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/ui/settings"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "settings: $*"; exit 1; }
tab="$(printf '\t')"

printf 'setting\t%s\t%s\n' _include_deal_style 1 _check_syn_eva 1 _check_maintainable 1 _check_readable 0 \
  _check_testable 0 _check_vio_rule 1 _max_fun_anly_path_count 3000 _max_file_count 30 _max_file_len 5 > "$tmp/expected"
printf 'forbidden\t%s\n' /src/Alpha.c /src/alpha.c /src/zeta.c "/src/中文.c" >> "$tmp/expected"
"$probe" settings --prog "$fixtures" > "$tmp/out"
expect_same "$tmp/expected" "$tmp/out" "settings: the fixture reads differently"

# Without kelvo.ini: the frame's defaults; an empty forbiden.txt excludes nothing.
mkdir -p "$tmp/empty"
: > "$tmp/empty/forbiden.txt"
printf 'setting\t%s\t%s\n' _include_deal_style 0 _check_syn_eva 1 _check_maintainable 1 _check_readable 1 \
  _check_testable 1 _check_vio_rule 1 _max_fun_anly_path_count 3000 _max_file_count 50 _max_file_len 50000 > "$tmp/defaults"
"$probe" settings --prog "$tmp/empty" > "$tmp/out"
expect_same "$tmp/defaults" "$tmp/out" "settings: the defaults differ"

# The shipped files of the build's program folder (the probe's own folder by default).
"$probe" settings > "$tmp/shipped"
grep "^setting${tab}_max_file_len${tab}50000\$" "$tmp/shipped" >/dev/null || fail "shipped _max_file_len: $(cat "$tmp/shipped")"
[ "$(grep -c '^forbidden' "$tmp/shipped" || true)" = 0 ] || fail "the shipped forbiden.txt is not empty"

# A missing forbiden.txt: exit 1, the file named on standard error.
mkdir -p "$tmp/none"
set +e
"$probe" settings --prog "$tmp/none" > /dev/null 2> "$tmp/err"; missing=$?
"$probe" settings --prog > /dev/null 2>&1; noprog=$?
"$probe" settings extra > /dev/null 2>&1; extra=$?
set -e
[ "$missing" -eq 1 ] || fail "missing forbiden.txt gave $missing"
grep "$tmp/none/forbiden.txt" "$tmp/err" >/dev/null || fail "the message does not name the file: $(cat "$tmp/err")"
grep 'No such file or directory' "$tmp/err" >/dev/null || fail "the message does not say why: $(cat "$tmp/err")"
[ "$noprog" -eq 2 ] && [ "$extra" -eq 2 ] || fail "usage errors gave $noprog $extra"

# The frame's limit and srcparse's: x_max_file_len=5 is the frame's value only.
mkdir -p "$tmp/prog"
bin="$(dirname "$probe")"
for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat; do cp "$bin/$f" "$tmp/prog/"; done
printf 'x_max_file_len=5\n' > "$tmp/prog/kelvo.ini"
: > "$tmp/prog/forbiden.txt"
"$probe" settings --prog "$tmp/prog" | grep "^setting${tab}_max_file_len${tab}5\$" >/dev/null || fail "frame limit"
printf 'int f(int a)\n{\n    int b = a;\n    b = b + 1;\n    b = b * 2;\n    return b;\n}\n' > "$tmp/seven.c"
"$probe" parse --prog "$tmp/prog" "$tmp/seven.c" > "$tmp/parse7" || fail "srcparse took the frame's limit: $(cat "$tmp/parse7")"

# The shipped kelvo.ini lets srcparse parse a source of 1,504 lines.
cp "$bin/kelvo.ini" "$tmp/prog/kelvo.ini"
{ for i in $(seq 1 750); do printf 'int v%d;\n\n' "$i"; done; printf 'int main(void)\n{\n    return 0;\n}\n'; } > "$tmp/long.c"
[ "$(wc -l < "$tmp/long.c")" = 1504 ] || fail "long.c has $(wc -l < "$tmp/long.c") lines"
"$probe" parse --prog "$tmp/prog" "$tmp/long.c" > "$tmp/parselong" || fail "the shipped limit fails 1504 lines: $(cat "$tmp/parselong")"
echo "settings: ok"
