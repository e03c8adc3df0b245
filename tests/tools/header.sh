#!/usr/bin/env bash
# probe header: a header with a guard, a macro from a header found through --include and a
# function-like use; the path written, the macro table and the handled headers; bad usage.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/inc" "$tmp/incdir" "$tmp/prog"
printf '#ifndef TOP_H\n#define TOP_H\n#include <dep.h>\n#define SQUARE(x) ((x)*(x))\nint area = SQUARE(SIDE);\n#endif\n' > "$tmp/inc/top.h"
printf '#define SIDE 4\n' > "$tmp/incdir/dep.h"

"$probe" header --prog "$tmp/prog" --include "$tmp/incdir" "$tmp/inc/top.h" > "$tmp/out"
written="$tmp/prog/auxfiles/top.h_hdr_full.pre"
printf '%s\nmacros:\nSIDE\tSIDE\t4\nSQUARE\tSQUARE(x)\t((x)*(x))\nTOP_H\tTOP_H\tquillmar\nheaders:\ndep.h\t5\n' "$written" > "$tmp/expected"
expect_same "$tmp/expected" "$tmp/out" "header: output differs"
[ -f "$written" ] || { echo "header: $written missing"; exit 1; }
grep -qx 'int area = ((4)\*(4));' "$written" || { echo "header: expansion missing"; cat "$written"; exit 1; }
[ "$(wc -l < "$written")" -eq 7 ] || { echo "header: line count differs"; cat -A "$written"; exit 1; }

set +e
"$probe" header > /dev/null 2>&1; usage=$?
"$probe" header --prog > /dev/null 2>&1; noprog=$?
"$probe" header a.h b.h > /dev/null 2>&1; two=$?
set -e
[ "$usage" -eq 2 ] && [ "$noprog" -eq 2 ] && [ "$two" -eq 2 ] || { echo "header: usage errors gave $usage $noprog $two"; exit 1; }
echo "header: ok"
