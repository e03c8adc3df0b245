#!/usr/bin/env bash
# Builds the release build with the benchmarks and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
KELVO_BENCH=ON scripts/build_release.sh
bench/corpus_c.sh  # real C code (binutils) for the token and first-stage benchmarks
for b in build/release/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $b"
  "$b" "$@"
done
