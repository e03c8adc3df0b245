#!/usr/bin/env bash
# The release build, for running and benchmarking.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVO_TESTS=OFF -DKELVO_BENCH="${KELVO_BENCH:-OFF}"
cmake --build build/release -j "$(nproc)"
