#!/usr/bin/env bash
# Two loading runs of one folder into one program folder at once, in two processes: the
# second starts while the first is parsing, waits for it to save its documents and then
# reuses every file, so neither loses the other's documents; both documents end whole and
# list every file once.
set -euo pipefail
probe="$1"
tmp="$(mktemp -d)"
first_pid=""
cleanup() {
  if [ -n "$first_pid" ]; then wait "$first_pid" 2> /dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "project_load_concurrent: $*"; exit 1; }
tab="$(printf '\t')"

mkdir -p "$tmp/prog" "$tmp/proj"
for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat kelvo.ini; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
count=6
for i in $(seq 1 "$count"); do
  {
    echo "int f${i}_total = 0;"
    for j in $(seq 1 30); do
      echo "int f${i}_step$j(int v) { int s = 0; for (int k = 0; k < v; k++) { if (k % 3 == $((j % 3))) s += k; else s -= $j; } f${i}_total += s; return s; }"
    done
  } > "$tmp/proj/f$i.c"
done

"$probe" project load --prog "$tmp/prog" "$tmp/proj" > "$tmp/first" &
first_pid=$!
# The first run is under way once its first file's intermediate files are written.
for _ in $(seq 1 1200); do
  [ -e "$tmp/prog/proj/auxfiles/f1.qk" ] && break
  kill -0 "$first_pid" 2> /dev/null || break
  sleep 0.05
done
"$probe" project load --prog "$tmp/prog" "$tmp/proj" > "$tmp/second" || fail "second load exit $?"
status=0
wait "$first_pid" || status=$?
first_pid=""
[ "$status" = 0 ] || fail "first load exit $status"

parsed="$(grep -c "^file$tab.*${tab}parsed$tab" "$tmp/first" || true)"
[ "$parsed" = "$count" ] || fail "the first run parsed $parsed files: $(cat "$tmp/first")"
reused="$(grep -c "^file$tab.*${tab}reused$tab" "$tmp/second" || true)"
[ "$reused" = "$count" ] || fail "the second run did not wait for the first: $(cat "$tmp/second")"
grep -x "prj$tab$tmp/prog/proj/proj.prj${tab}saved" "$tmp/first" > /dev/null || fail "the first run saved no .prj"

for document in proj.prj proj.abs; do
  path="$tmp/prog/proj/$document"
  tail -c 20 "$path" | grep '</Project>' > /dev/null || fail "$document is not whole"
  for i in $(seq 1 "$count"); do
    n="$( (grep -o "WholePath=\"$tmp/proj/f$i.c\"" "$path" || true) | wc -l)"
    [ "$n" = 1 ] || fail "$document lists f$i.c $n times"
  done
done
grep 'IfComplete="1"' "$tmp/prog/proj/proj.prj" > /dev/null || fail "the project is not complete"
if ls "$tmp/prog/proj/"*.saving > /dev/null 2>&1; then fail "a document's new text was left beside it"; fi
echo "project_load_concurrent: ok"
