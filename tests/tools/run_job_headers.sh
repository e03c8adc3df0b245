#!/usr/bin/env bash
# The headless job's summary of findings in headers: two sources of a project include one
# header of the project and one of a library outside it (given with -I). Each header's
# findings stand in both files' reports, and the summary counts them once: the violations by
# severity are the two files' own findings and each header's findings once, a line says how
# many lie in headers and how many rows the reports give them, and how many lie in headers
# outside the project folder. The per-file line of probe report --summary says how many of
# the file's findings lie in headers, and HEADER lines name each header place.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
source_dir="$(cd "$2/../.." && pwd)"
tmp="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$tmp"' EXIT

fail() { echo "run_job_headers: $*"; exit 1; }

repo="$tmp/repo"
mkdir -p "$repo/scripts" "$tmp/project" "$tmp/vendor"
cp "$source_dir/scripts/run.sh" "$source_dir/scripts/run_summary.awk" "$repo/scripts/"
export KELVO_BIN
KELVO_BIN="$(dirname "$probe")"

# One finding a header: a file-scope variable without an initial value (1342, severity 4),
# whose name begins without g (1170, severity 4); the guards' #define lines draw 1393
# (severity 3).
for header in "project/common.h:COMMON_H:common_value" "vendor/lib.h:LIB_H:lib_value"; do
  IFS=: read -r path guard name <<< "$header"
  printf '#ifndef %s\n#define %s\nint %s;\n#endif\n' "$guard" "$guard" "$name" > "$tmp/$path"
done
for unit in a b; do
  printf '#include "common.h"\n#include "lib.h"\nint %s(void)\n{\n    return common_value + lib_value;\n}\n' "$unit" \
    > "$tmp/project/$unit.c"
done

set +e
"$repo/scripts/run.sh" --headless -I "$tmp/project" -I "$tmp/vendor" --out "$tmp/out" "$tmp/project" > "$tmp/summary" 2> "$tmp/err"
status=$?
set -e
[ "$status" = 0 ] || fail "exit $status: $(tail -5 "$tmp/err")"

# What each file's report holds: its own findings and both headers' (3 each).
files=$(grep -c '^FILE' "$tmp/out/analysis.txt")
[ "$files" = 2 ] || fail "not two FILE lines: $(cat "$tmp/out/analysis.txt")"
own_and_headers() {  # FILE line of a unit: severity 3 and 4 counts, and those in headers
  awk -F'\t' -v unit="$tmp/project/$1.c" '$1 == "FILE" && $2 == unit { split($4, n, " "); split($7, h, " ");
    print n[5], n[6], h[6], h[7] }' "$tmp/out/analysis.txt"
}
read -r a3 a4 ah3 ah4 <<< "$(own_and_headers a)"
[ "$ah3 $ah4" = "2 4" ] || fail "a.c: in headers 3 and 4: $ah3 $ah4, expected 2 4: $(cat "$tmp/out/analysis.txt")"
read -r b3 b4 bh3 bh4 <<< "$(own_and_headers b)"
[ "$bh3 $bh4" = "2 4" ] || fail "b.c: in headers 3 and 4: $bh3 $bh4"
header_places=$(grep -c "^HEADER" "$tmp/out/analysis.txt" || true)
[ "$header_places" = 6 ] || fail "HEADER lines: $header_places, expected 6 (three places a header, printed once)"
grep -P "^HEADER\t$tmp/vendor/lib.h\t3\t1342\t4\t1$" "$tmp/out/analysis.txt" > /dev/null || fail "no HEADER line for lib.h:3 1342"

# The summary: each header's findings once.
expect3=$((a3 - ah3 + b3 - bh3 + 2))
expect4=$((a4 - ah4 + b4 - bh4 + 4))
grep -F "一般 $expect3, 较低 $expect4," "$tmp/summary" > /dev/null \
  || fail "severity 3 and 4 not $expect3 and $expect4 (each header's findings once): $(cat "$tmp/summary")"
grep -F "  6 of them in 2 headers, each counted once" "$tmp/summary" > /dev/null || fail "no header line: $(cat "$tmp/summary")"
grep -F "includes the header: 12 rows); 3 in 1 header outside the project folder" "$tmp/summary" > /dev/null \
  || fail "no count of findings outside the project folder: $(cat "$tmp/summary")"
grep -F "rule check" "$tmp/summary" | grep -F "its headers' too" > /dev/null || fail "the rule-check line does not say what it counts"
echo "run_job_headers: ok"
