#!/usr/bin/env bash
# Builds the desktop program's tests with ThreadSanitizer (build/tsan) and runs them: the
# GUI dispatcher's messages between worker threads and the GUI thread, the loading run
# behind its dialog, and the rest of tests/ui. The build makes only what those tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build/tsan
# KELVO_JOBS limits the build and the test processes on a shared machine.
jobs=${KELVO_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
      -DKELVO_SANITIZE_THREAD=ON -DKELVO_TESTS=ON "${launcher[@]}"
cmake --build "$build" -j "$jobs" --target ui_tests
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 900
