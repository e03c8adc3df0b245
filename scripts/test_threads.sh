#!/usr/bin/env bash
# Builds the desktop program's tests with ThreadSanitizer (build/tsan) and runs them: the
# GUI dispatcher's messages between worker threads and the GUI thread, the loading run
# behind its dialog, and the rest of tests/ui. The build makes only what those tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DKELVO_SANITIZE_THREAD=ON -DKELVO_TESTS=ON
cmake --build "$build" -j "$(nproc)" --target ui_tests
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
