#!/usr/bin/env bash
# The three settings dialogs through the probe: probe settings --dialog (the box coupling,
# an edit returned by a box click, the range refusal that writes nothing, the saved file
# with its tenth line and CRLF ends), probe ruleset (the tree with its suffixes, a category
# unchecked, the saved selects and opt_rule.dat; a damaged catalogue left whole) and probe
# thresholds (default for "0" and empty, an edit saved and shown next time, a refused
# value, a missing file never written), and their bad usage.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/ui"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "settings_dialogs: $*"; exit 1; }
dialog_lines() { printf 'dialog\t%s\t%s\n' "$@"; }

# ---- probe settings --dialog -------------------------------------------------------------
mkdir -p "$tmp/prog"
cp "$fixtures/settings/kelvo.ini" "$tmp/prog/"
"$probe" settings --prog "$tmp/prog" --dialog > "$tmp/out"
dialog_lines _include_deal_style 1 _check_syn_eva 1 _check_maintainable 1 _check_readable 0 _check_testable 0 \
  _check_vio_rule 1 _max_file_count 30 _max_file_len 5 > "$tmp/expected"
expect_same "$tmp/expected" "$tmp/out" "settings --dialog: the opened values differ"

# Checking an analysis leaves 综合评定; clearing one clears it; checking 综合评定 checks all four.
"$probe" settings --prog "$tmp/prog" --dialog --click read --click maint --click syn > "$tmp/out"
dialog_lines _include_deal_style 1 _check_syn_eva 1 _check_maintainable 1 _check_readable 1 _check_testable 1 \
  _check_vio_rule 1 _max_file_count 30 _max_file_len 5 > "$tmp/expected"
expect_same "$tmp/expected" "$tmp/out" "settings --dialog: the coupling differs"

# A box click returns a typed number to the stored one.
"$probe" settings --prog "$tmp/prog" --dialog --set _max_file_count=99 --click vio --set _max_file_len=77 > "$tmp/out"
dialog_lines _include_deal_style 1 _check_syn_eva 0 _check_maintainable 1 _check_readable 0 _check_testable 0 \
  _check_vio_rule 0 _max_file_count 30 _max_file_len 77 > "$tmp/expected"
expect_same "$tmp/expected" "$tmp/out" "settings --dialog: the typed number stayed"

# 10001 files are refused and nothing is written.
cp "$tmp/prog/kelvo.ini" "$tmp/before.ini"
set +e
"$probe" settings --prog "$tmp/prog" --dialog --set _max_file_count=10001 --ok > "$tmp/out"; refused=$?
set -e
[ "$refused" = 1 ] || fail "10001 files gave exit $refused"
grep -x "invalid	_max_file_count	请输入一个介于 1 和 10000 之间的整数。" "$tmp/out" > /dev/null || fail "range message: $(tail -1 "$tmp/out")"
cmp -s "$tmp/before.ini" "$tmp/prog/kelvo.ini" || fail "a refused dialog wrote kelvo.ini"

# 10000 files and 100000 lines are written: the nine lines, the path limit, CRLF.
"$probe" settings --prog "$tmp/prog" --dialog --set _max_file_count=10000 --set _max_file_len=100000 \
  --set _include_deal_style=0 --ok > /dev/null
printf '%s\r\n' _include_deal_style=0 _check_vio_rule=1 _check_maintainable=1 _check_readable=0 _check_testable=0 \
  _check_syn_eva=1 _max_file_count=10000 _disp_code_mode=0 _max_file_len=100000 _max_fun_anly_path_count=3000 > "$tmp/expected"
expect_same "$tmp/expected" "$tmp/prog/kelvo.ini" "settings --dialog --ok: the written file differs"
# The frame reads back what the dialog wrote.
"$probe" settings --prog "$tmp/prog" --dialog > "$tmp/out"
grep -x "dialog	_max_file_len	100000" "$tmp/out" > /dev/null || fail "the saved limit reads back as $(grep _max_file_len "$tmp/out")"

# ---- probe ruleset -----------------------------------------------------------------------
cp "$fixtures/rules/c_cpp_rules.xml" "$tmp/prog/"
"$probe" ruleset --prog "$tmp/prog" --click 1 --click 1060 --ok > "$tmp/out"
{
  printf 'item\t%s\t%s\t%s\t%s\n' 0 0 1 规则树 1 1 0 预处理 2 1045 0 "使用了 #pragma 指令" \
    2 1047 0 "宏定义体中含有多个 # 运算符(仅适用c文件)" 2 2 0 宏 3 1050 0 "宏名含有小写字母(仅适用cpp文件)" \
    3 1051 0 宏参数未加括号 1 3 1 声明 2 1060 1 没有选择属性的规则 2 101 1 以零开头的编号 1 1002 1 顶层规则
  printf 'saved\tcatalogue\t%s\n' "$tmp/prog/c_cpp_rules.xml"
  printf 'saved\topt_rule\t%s\n' "$tmp/prog/opt_rule.dat"
  printf 'opt\t%s\n' 1002 1060
} > "$tmp/expected"
expect_same "$tmp/expected" "$tmp/out" "ruleset: the clicked and saved tree differs"
printf '1002\n1060\n' > "$tmp/expected"
expect_same "$tmp/expected" "$tmp/prog/opt_rule.dat" "ruleset: opt_rule.dat differs"
# The next opening shows the saved selection.
checked=$("$probe" ruleset --prog "$tmp/prog" | awk -F'\t' '$4 == 1 { printf "%s ", $3 }')
[ "$checked" = "0 3 1060 101 1002 " ] || fail "ruleset: checked after the save: $checked"

# A damaged catalogue shows the root alone and is not written.
printf '<rule_catalogue><rules select="1"><category id="1" description="x">' > "$tmp/prog/c_cpp_rules.xml"
cp "$tmp/prog/c_cpp_rules.xml" "$tmp/damaged.xml"
"$probe" ruleset --prog "$tmp/prog" --click 0 --ok > "$tmp/out"
printf 'item\t0\t0\t1\t规则树\nsaved\tcatalogue\tskipped\nsaved\topt_rule\tskipped\n' > "$tmp/expected"
expect_same "$tmp/expected" "$tmp/out" "ruleset: the damaged catalogue"
cmp -s "$tmp/damaged.xml" "$tmp/prog/c_cpp_rules.xml" || fail "ruleset: the damaged catalogue was overwritten"

# ---- probe thresholds --------------------------------------------------------------------
cp "$fixtures/thresholds/met_val.xml" "$tmp/prog/"
"$probe" thresholds --prog "$tmp/prog" --edit 1=15 --edit 6=200 --ok > "$tmp/out"
{
  printf 'row\t%s\t%s\t%s\t%s\n' 1 1 标识符名称长度上限 15 2 2 变量名长度上限 25 3 3 逻辑运算符个数上限 7 \
    4 6 代码行长度上限 200 5 9 "first of two" 12 6 9 "second of two" 16
  printf 'saved\t%s\n' "$tmp/prog/met_val.xml"
} > "$tmp/expected"
expect_same "$tmp/expected" "$tmp/out" "thresholds: the edited rows differ"
"$probe" thresholds --prog "$tmp/prog" > "$tmp/out"
grep -x "row	1	1	标识符名称长度上限	15" "$tmp/out" > /dev/null || fail "thresholds: the saved edit: $(head -1 "$tmp/out")"
grep -x "row	4	6	代码行长度上限	200" "$tmp/out" > /dev/null || fail "thresholds: the made value child: $(sed -n 4p "$tmp/out")"
set +e
"$probe" thresholds --prog "$tmp/prog" --edit 3=100001 --ok > "$tmp/out"; refused=$?
set -e
[ "$refused" = 1 ] || fail "thresholds: 100001 gave exit $refused"
grep -x "invalid	3	请输入一个介于 0 和 100000 之间的整数。" "$tmp/out" > /dev/null || fail "thresholds: $(tail -1 "$tmp/out")"
mkdir -p "$tmp/nothing"
"$probe" thresholds --prog "$tmp/nothing" --ok > "$tmp/out"
printf 'saved\tskipped\n' > "$tmp/expected"
expect_same "$tmp/expected" "$tmp/out" "thresholds: a missing file"
[ ! -e "$tmp/nothing/met_val.xml" ] || fail "thresholds: a missing file was written"

# ---- bad usage ---------------------------------------------------------------------------
for args in "settings --ok" "settings --click syn" "settings --dialog --click none" "settings --dialog --set _check_syn_eva=1" \
  "ruleset --click" "ruleset --prog $tmp/prog --click 4242" "ruleset extra" "thresholds --edit 1" \
  "thresholds --prog $tmp/prog --edit 77=3" "thresholds extra"; do
  set +e
  # shellcheck disable=SC2086
  "$probe" $args > /dev/null 2>&1; status=$?
  set -e
  [ "$status" = 2 ] || fail "probe $args gave exit $status"
done
echo "settings_dialogs: ok"
