#!/usr/bin/env bash
# report_run_speed.sh BIN... [-- ROUNDS]: a file's parse against the file run that writes all
# six reports with _fun.met present, for googletest's src/gtest.cc and binutils'
# libctf/ctf-dedup.c (bench/corpus_c.sh), on processors 2 and 3. Each BIN is a release bin
# folder (probe, libraries, data files); the folders take turns within a round, so a
# machine that grows busier weighs on each alike. Per run:
#   FILE BIN parse WALL USER SYS  run WALL CPU  process WALL USER SYS
# parse: the probe parse process; run: the run's own seconds and processor seconds
# (probe report --time; "-" from a probe without the processor figure); process: the whole
# probe report process, the copies of the six reports included.
set -uo pipefail
bins=(); rounds=3
while [ $# -gt 0 ]; do
  if [ "$1" = "--" ]; then rounds="${2:-3}"; break; fi
  bins+=("$(cd "$1" && pwd)"); shift
done
gtest=/usr/src/googletest/googletest
binutils="$(cd "$(dirname "$0")" && pwd)/corpus/binutils"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
one() {  # BIN NAME ROOT FILE INCLUDE
  local prog="$scratch/$(echo "$1" | md5sum | cut -c1-8)"
  mkdir -p "$prog"
  cp -n "$1"/* "$prog/" 2>/dev/null
  # The build's kelvo.ini with room for a file of googletest's length.
  sed -i 's/^_max_file_len=.*/_max_file_len=100000/' "$prog/kelvo.ini"
  export LD_LIBRARY_PATH="$1" include="$5"
  /usr/bin/time -o "$scratch/t" -f "%e %U %S" taskset -c 2,3 "$1/probe" parse --prog "$prog" --root "$3" "$4" > /dev/null 2>&1
  local parse; parse=$(cat "$scratch/t")
  taskset -c 2,3 "$1/probe" report all --prog "$prog" --root "$3" "$4" "$scratch/out" > /dev/null 2>&1  # writes _fun.met
  local run
  run=$(/usr/bin/time -o "$scratch/t" -f "%e %U %S" taskset -c 2,3 "$1/probe" report all --time --prog "$prog" \
        --root "$3" "$4" "$scratch/out" | awk -F'\t' '$1 == "TIME" { cpu = "-"; for (i = 4; i <= NF; ++i) if ($i ~ /^cpu /) cpu = substr($i, 5); print $3, cpu }')
  echo "$2 $1 parse $parse  run $run  process $(cat "$scratch/t")"
}
for round in $(seq "$rounds"); do
  for bin in "${bins[@]}"; do
    one "$bin" gtest.cc "$gtest" "$gtest/src/gtest.cc" "$gtest/include:$gtest"
    one "$bin" ctf-dedup.c "$binutils" "$binutils/libctf/ctf-dedup.c" "$binutils/include:$binutils/libctf:$binutils/bfd"
  done
done
