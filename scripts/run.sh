#!/usr/bin/env bash
# Builds the release build and runs the main job on the sample sources in examples/.
# Until the desktop program exists, the main job runs the analysis stages built so far
# through the probe and prints their results.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build_release.sh
probe=build/release/bin/probe
for source in examples/*.c examples/*.cpp; do
  [ -e "$source" ] || continue
  echo "== $source: tokens"
  "$probe" tokens "$source" | head -n 40
  echo "== $source: first stage (.pre, _full.pre, violations, messages)"
  "$probe" preprocess --prog build/release/bin "$source" || true
  echo "== $source: the pipeline through libsrcparse.so (result, aux base, messages)"
  "$probe" parse --prog build/release/bin "$source" || true
done
echo "Program folder (binaries and data files): build/release/bin"
