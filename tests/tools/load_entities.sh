#!/usr/bin/env bash
# probe load on hand-made function, call, variable, use, declaration and type files in the
# writer's layout (with continued records in .ret and .vus): the tables they fill, the
# members attached to the struct of .qk, the header declarations appended to the lists;
# the same with CRLF line ends.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
fixtures="$2/loader"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
tables="qk.030 qk.037 fun fnm fui fui.by-caller ofu var var.globals var.params vus vus.targets vus.globals fde
        enm+sys typ+sys sys.struct sys.union sys.enum sys.typedef sys.variable"

# shellcheck disable=SC2086
"$probe" load "$fixtures/entities" $tables > "$tmp/out"
expect_same "$fixtures/entities.expected" "$tmp/out" "load entities: output differs from entities.expected"

for file in "$fixtures"/entities.*; do
  case "$file" in *.expected) continue ;; esac
  sed 's/$/\r/' "$file" > "$tmp/crlf.${file##*.}"
done
# shellcheck disable=SC2086
"$probe" load "$tmp/crlf" $tables > "$tmp/crlf.out"
expect_same "$fixtures/entities.expected" "$tmp/crlf.out" "load entities: CRLF files read differently"
echo "load entities: ok"
