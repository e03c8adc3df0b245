#!/usr/bin/env bash
# The first stage against `gcc -E` with one process per file, as a build runs them: over
# the binutils C files that gcc -E preprocesses, the processor time of a loop of
# `probe preprocess FILE` and of a loop of `gcc -E FILE`, both with the same folders (the
# source's own, binutils' include/ and bfd/, the system's, and empty stand-ins for the
# generated headers that the tarball lacks). The two loops alternate ROUNDS times (default
# 3) and the figures are the sums over the rounds. bench/first_stage.cpp measures the first
# stage in one process instead.
#
# Usage: bench/first_stage_per_file.sh [PROBE] ; KELVO_BENCH_FILES=N limits the files
# (spread over the tree, default 200), KELVO_BENCH_ROUNDS the rounds. With
# KELVO_BENCH_PREPARE=DIR the script only sets the comparison up in DIR and leaves two
# scripts there, first_stage_loop.sh and gcc_loop.sh, for a timer of one's own (each loop
# is one command, so a whole-process timer can pair them).
set -euo pipefail
cd "$(dirname "$0")/.."
probe="$(realpath "${1:-build/release/bin/probe}")"
files_wanted="${KELVO_BENCH_FILES:-200}"
rounds="${KELVO_BENCH_ROUNDS:-3}"
bench/corpus_c.sh > /dev/null
corpus="$PWD/bench/corpus/binutils"

if [ -n "${KELVO_BENCH_PREPARE:-}" ]; then
  tmp="$(realpath -m "$KELVO_BENCH_PREPARE")"
  rm -rf "$tmp" && mkdir -p "$tmp"
else
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
fi
mkdir -p "$tmp/prog" "$tmp/stubs"
for f in specinfo.txt met_val.xml sys_incl.txt; do cp "$(dirname "$probe")/$f" "$tmp/prog/"; done
printf '_max_file_len=100000\n' > "$tmp/prog/kelvo.ini"

find "$corpus" -name '*.c' | LC_ALL=C sort > "$tmp/all"
total=$(wc -l < "$tmp/all")
awk -v n="$files_wanted" -v t="$total" 'BEGIN { if (n > t) n = t; for (i = 0; i < n; i++) want[int(i * t / n) + 1] = 1 }
  NR in want' "$tmp/all" > "$tmp/sample"

gcc_flags=(-w "-I$tmp/stubs" "-I$corpus/include" "-I$corpus/bfd")
while IFS= read -r src; do
  gcc -M -MG "${gcc_flags[@]}" "$src" 2> /dev/null || true
done < "$tmp/sample" | tr ' ' '\n' | grep -vE '^(/|\\$|$)|:$' | LC_ALL=C sort -u |
  while IFS= read -r name; do
    case "$name" in *..*) continue ;; esac
    mkdir -p "$tmp/stubs/$(dirname "$name")" && : > "$tmp/stubs/$name"
  done
system_folders="$(echo | gcc -E -Wp,-v - 2>&1 > /dev/null | sed -n 's/^ \(\/.*\)/\1/p' | paste -sd: -)"
export include="$tmp/stubs:$corpus/include:$corpus/bfd:$system_folders"

# Only the files that gcc -E preprocesses without error, for both.
: > "$tmp/files"
while IFS= read -r src; do
  gcc -E "${gcc_flags[@]}" "$src" > /dev/null 2>&1 && echo "$src" >> "$tmp/files"
done < "$tmp/sample"
count=$(wc -l < "$tmp/files")
lines=$(xargs -d '\n' cat < "$tmp/files" | wc -l)

if [ -n "${KELVO_BENCH_PREPARE:-}" ]; then
  printf '#!/usr/bin/env bash\nexport include=%q\nwhile IFS= read -r src; do\n  %q preprocess --prog %q "$src" > /dev/null 2>&1 || true\ndone < %q\n' \
    "$include" "$probe" "$tmp/prog" "$tmp/files" > "$tmp/first_stage_loop.sh"
  printf '#!/usr/bin/env bash\nwhile IFS= read -r src; do\n  gcc -E %s "$src" > /dev/null 2>&1 || true\ndone < %q\n' \
    "$(printf '%q ' "${gcc_flags[@]}")" "$tmp/files" > "$tmp/gcc_loop.sh"
  chmod +x "$tmp/first_stage_loop.sh" "$tmp/gcc_loop.sh"
  echo "$count files, $lines lines: $tmp/first_stage_loop.sh and $tmp/gcc_loop.sh"
  exit 0
fi

first_stage_loop() {
  while IFS= read -r src; do
    "$probe" preprocess --prog "$tmp/prog" "$src" > /dev/null 2>&1 || true
  done < "$tmp/files"
}
gcc_loop() {
  while IFS= read -r src; do
    gcc -E "${gcc_flags[@]}" "$src" > /dev/null 2>&1 || true
  done < "$tmp/files"
}

# Processor seconds (user and system of the loop's processes): on a shared machine the wall
# time measures the other work as much as this.
TIMEFORMAT='%U %S'
cpu_of() {
  local user system
  { time "$@"; } 2> "$tmp/time"
  read -r user system < "$tmp/time"
  echo "$user + $system" | bc
}

fs_total=0
gcc_total=0
for ((r = 1; r <= rounds; r++)); do
  fs=$(cpu_of first_stage_loop); gc=$(cpu_of gcc_loop)
  printf 'round %d: first stage %.2f s, gcc -E %.2f s (processor)\n' "$r" "$fs" "$gc"
  fs_total=$(echo "$fs_total + $fs" | bc); gcc_total=$(echo "$gcc_total + $gc" | bc)
done
printf '%d files, %d lines, %d rounds: first stage %.2f s (%.1f files/s), gcc -E %.2f s (%.1f files/s), ratio %.2f\n' \
  "$count" "$lines" "$rounds" "$fs_total" "$(echo "$count * $rounds / $fs_total" | bc -l)" \
  "$gcc_total" "$(echo "$count * $rounds / $gcc_total" | bc -l)" "$(echo "$fs_total / $gcc_total" | bc -l)"
