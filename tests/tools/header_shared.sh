#!/usr/bin/env bash
# Two processes preprocess two sources of one folder into one program folder at once; both
# include one system header, whose preprocessed copy is named after the header and so shared.
# The sources define the macro the header expands differently, so the two copies differ in
# length. Every round the shared copy must be one of the two single-process copies whole
# (never the shorter followed by the longer's tail), each source's own files must equal its
# single-process ones, and no writer's own name is left in the folder.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "header_shared: $*"; exit 1; }

mkdir -p "$tmp/prog" "$tmp/src"
for f in specinfo.txt met_val.xml; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
printf 'shared.h\n' > "$tmp/prog/sys_incl.txt"
awk 'BEGIN { for (i = 0; i < 500; i++) printf "int table_%d[SIZE];\n", i }' > "$tmp/src/shared.h"
printf '#define SIZE 8\n#include <shared.h>\nint a;\n' > "$tmp/src/a.c"
printf '#define SIZE (sizeof(struct wide_record_of_many_fields) * 1024 + 12345)\n#include <shared.h>\nint b;\n' > "$tmp/src/b.c"

aux="$tmp/prog/auxfiles"
shared="$aux/shared.h_hdr_full.pre"
run() { "$probe" preprocess --prog "$tmp/prog" "$tmp/src/$1.c" > "$tmp/$1.out"; }
alone() {
  run "$1"
  cp "$shared" "$tmp/$1.hdr"
  for kind in .pre _full.pre; do cp "$aux/$1$kind" "$tmp/$1$kind"; done
}
alone a
alone b
cmp -s "$tmp/a.hdr" "$tmp/b.hdr" && fail "the two sources give one copy of the header"

for round in $(seq 1 5); do
  run a & first=$!
  run b & second=$!
  wait "$first" || fail "round $round: a.c exit $?"
  wait "$second" || fail "round $round: b.c exit $?"
  cmp -s "$shared" "$tmp/a.hdr" || cmp -s "$shared" "$tmp/b.hdr" ||
    fail "round $round: the shared copy is neither source's ($(wc -c < "$shared") bytes)"
  for name in a b; do
    for kind in .pre _full.pre; do
      cmp -s "$aux/$name$kind" "$tmp/$name$kind" || fail "round $round: $name$kind differs from a single run"
    done
  done
done
leftover="$(find "$aux" -name '*.part')"
[ -z "$leftover" ] || fail "left behind: $leftover"
echo "header_shared: ok"
