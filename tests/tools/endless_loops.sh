#!/usr/bin/env bash
# Loops that never end behind forty decisions (tests/fixtures/endless): after_ifs.c has forty
# ifs and then an endless loop, so no path reaches the function's end; loop_in_branch.c has
# the loop, holding the forty ifs, on one branch, and one path past it. A path walk that
# tried every prefix into the loop would take 2^40 steps; each probe command that walks the
# paths (paths, paths --count, a path to a line, metrics, rules, the reports, a project
# load) must end well within its time bound, with the counts of a complete walk: no path
# and one path, nothing cut, no missing-return finding for the loop that never ends.
# KELVO_ENDLESS_SECONDS sets the bound per command (default 60: the sanitizer build on a
# busy machine; a release build takes well under a second).
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/endless"
bound="${KELVO_ENDLESS_SECONDS:-60}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "endless_loops: $*"; exit 1; }
tab="$(printf '\t')"

prog="$tmp/prog"
mkdir -p "$prog" "$tmp/src"
for f in specinfo.txt met_val.xml sys_incl.txt c_cpp_rules.xml java_rules.xml crule.rul java_rule.rul Cppclass.dat; do
  [ -f "$(dirname "$probe")/$f" ] && cp "$(dirname "$probe")/$f" "$prog/"
done
cp "$fixtures/after_ifs.c" "$fixtures/loop_in_branch.c" "$tmp/src/"

# bounded NAME OUT ARGS...: the probe command within the bound, its exit status 0.
bounded() {
  local name="$1" out="$2"
  shift 2
  set +e
  timeout "$bound" "$probe" "$@" > "$out" 2> "$tmp/err"
  local code=$?
  set -e
  [ "$code" -ne 124 ] || fail "$name: not done within $bound s"
  [ "$code" -eq 0 ] || fail "$name: exit $code: $(head -n 5 "$tmp/err")"
}

bounded "parse" "$tmp/parsed" parse --prog "$prog" "$tmp/src/after_ifs.c" "$tmp/src/loop_in_branch.c"
for case in "after_ifs:0" "loop_in_branch:1"; do
  name="${case%%:*}" paths="${case##*:}"
  base="$prog/auxfiles/$name"
  bounded "$name: paths" "$tmp/paths" paths "$base" 1
  grep -q "^fun${tab}1${tab}.*${tab}${paths}\$" "$tmp/paths" || fail "$name: paths: $(grep ^fun "$tmp/paths")"
  ! grep -q "^cut" "$tmp/paths" || fail "$name: paths: the walk was cut"
  bounded "$name: paths --count" "$tmp/counted" paths "$base" 1 --count
  grep -q "^fun${tab}1${tab}.*${tab}${paths}\$" "$tmp/counted" || fail "$name: paths --count: $(grep ^fun "$tmp/counted")"
  end="$(awk -F'\t' '$1 == "fun" { print $6 - 1 }' <("$probe" flow "$base" 1))"
  for ulti in "" "--ulti"; do
    # shellcheck disable=SC2086
    bounded "$name: paths --to $end $ulti" "$tmp/line" paths "$base" --to "$end" $ulti
    [ "$(head -n 1 "$tmp/line" | cut -f9)" = 0 ] || fail "$name: paths --to $end $ulti: $(head -n 1 "$tmp/line")"
  done
  bounded "$name: metrics" "$tmp/metrics" metrics --prog "$prog" "$tmp/src/$name.c"
  grep -q "^met${tab}1${tab}21${tab}${paths}\$" "$tmp/metrics" || fail "$name: metrics: code 21 $(grep "^met${tab}1${tab}21$tab" "$tmp/metrics")"
  bounded "$name: rules" "$tmp/rules" rules --prog "$prog" --all-rules "$tmp/src/$name.c"
  ! grep -q "${tab}1020${tab}" "$tmp/rules" || fail "$name: rules: a missing return behind a loop that never ends"
  bounded "$name: report all" "$tmp/report" report all --prog "$prog" "$tmp/src/$name.c" "$tmp/reports_$name"
done
bounded "project load" "$tmp/load" project load --prog "$prog" "$tmp/src"
echo "endless_loops: ok"
