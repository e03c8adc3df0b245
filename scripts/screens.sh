#!/usr/bin/env bash
# Makes the screenshots of the desktop program into OUTDIR (default build/screens): the
# harness (tests/ui/screens) drives the real main window and dialogs under a virtual X
# server, writes one picture per screen and OUTDIR/index.md, which says what each must
# show; then the pictures are checked (each exists, has a size and more than two colours).
# The report and the formatted source it shows are made from examples/stack.c by the probe.
# ctest runs this with KELVO_SCREENS_BIN and KELVO_PROBE set; without them it builds both in
# build/asan, the test build.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screens}"
if [ -z "${KELVO_SCREENS_BIN:-}" ]; then
  scripts/setup.sh
  cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-Og -g1" \
        -DKELVO_SANITIZE=ON -DKELVO_TESTS=ON > /dev/null
  cmake --build build/asan -j "$(nproc)" --target kelvo_screens probe
  KELVO_SCREENS_BIN=build/asan/bin/kelvo_screens
  KELVO_PROBE=build/asan/bin/probe
fi
probe="${KELVO_PROBE:-$(dirname "$KELVO_SCREENS_BIN")/probe}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/ui/lsan.supp:print_suppressions=0}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog" "$work/reports" "$out"
for f in data/*; do
  case "$(basename "$f")" in CMakeLists.txt|README.md) ;; *) cp "$f" "$work/prog/" ;; esac
done
source="$PWD/examples/stack.c"
"$probe" parse --prog "$work/prog" "$source" > /dev/null
"$probe" report vrr --prog "$work/prog" "$source" "$work/reports" > /dev/null
report="$(find "$work/reports" -name 'stack.c_vrr_rep.txt')"
ref="$work/prog/auxfiles/stack.ref"
[ -f "$report" ] && [ -f "$ref" ] || { echo "screens: the probe wrote no report or no $ref"; exit 1; }

rm -f "$out"/*.png "$out/index.md"
xvfb-run -a -s "-screen 0 1600x1000x24" "$KELVO_SCREENS_BIN" --out "$out" --report "$report" --ref "$ref"
QT_QPA_PLATFORM=offscreen "$KELVO_SCREENS_BIN" --check "$out"
echo "screens: $(ls "$out"/*.png | wc -l) pictures and index.md in $out"
