#!/usr/bin/env bash
# The layering: no project include crosses into a folder whose target its own target does
# not link (tests/tools/lib/layering.py reads the targets and links from the CMakeLists
# files). The source tree must pass; a fixture tree whose side/ includes upper/ without
# linking it must fail, naming that include, while upper/ including lower/, which it links,
# passes.
set -euo pipefail
fixtures="$(cd "$2" && pwd)"
source_dir="$(cd "$fixtures/../.." && pwd)"
check="$source_dir/tests/tools/lib/layering.py"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

if ! python3 "$check" "$source_dir" > "$tmp/tree.txt"; then
  echo "layering: the source tree crosses its layering:"
  cat "$tmp/tree.txt"
  exit 1
fi

status=0
python3 "$check" "$fixtures/layering" > "$tmp/fixture.txt" || status=$?
[ "$status" = 1 ] || { echo "layering: the fixture's crossing was not found (exit $status)"; cat "$tmp/fixture.txt"; exit 1; }
grep -F "side/side.cpp: includes upper/upper.h (upper), which side does not link" "$tmp/fixture.txt" > /dev/null ||
  { echo "layering: the fixture's crossing is not named:"; cat "$tmp/fixture.txt"; exit 1; }
if grep -F "upper/upper.cpp" "$tmp/fixture.txt" > /dev/null; then
  echo "layering: an include of a linked target was reported:"; cat "$tmp/fixture.txt"; exit 1
fi
echo "layering: ok"
