#!/usr/bin/env bash
# Builds the release build with the benchmarks and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
KELVO_BENCH=ON scripts/build_release.sh
bench/corpus_c.sh  # real C code (binutils) for the token, first-stage and pipeline benchmarks
# The tools the pipeline benchmark compares with, installed only when missing.
missing=()
command -v cppcheck > /dev/null 2>&1 || missing+=(cppcheck)
command -v clang-tidy > /dev/null 2>&1 || missing+=(clang-tidy)
if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
for b in build/release/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $b"
  "$b" "$@"
done
# The project check and the rules against gcc and nm, over folders of binutils as projects
# (each prints its agreement per rule and the cause of every difference).
work="build/release/compare"
python3 bench/project_check_compare.py build/release/bin/probe bench/corpus/binutils "$work/project_check"
python3 bench/rules_vs_gcc.py build/release/bin/probe bench/corpus/binutils "$work/rules"
