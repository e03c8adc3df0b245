#!/usr/bin/env bash
# Builds the release build with the benchmarks and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
KELVO_BENCH=ON scripts/build_release.sh
for b in build/release/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $b"
  "$b" "$@"
done
