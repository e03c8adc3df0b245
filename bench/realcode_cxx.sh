#!/usr/bin/env bash
# The C++ real-code measure: parses the C++ sources of googletest (/usr/src/googletest, Debian's
# googletest package) and of JUCE's modules (/usr/share/juce/modules, Debian's
# juce-modules-source) with `probe parse`, each code base with its include folders listed in
# incl_path.txt as a user lists them, and prints one line per file, RESULT<TAB>SOURCE<TAB>NOTE
# (NOTE: the failing stage, the pass-over count and the first passed-over line), then the
# counts per code base. Usage: bench/realcode_cxx.sh PROBE [googletest|juce]...
# A code base whose sources are not installed is skipped with a message.
# KELVO_REALCODE_JOBS: parallel probe processes (default 3).
set -uo pipefail
probe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=(googletest juce)
jobs="${KELVO_REALCODE_JOBS:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# program_folder NAME FOLDER...: a program folder with the data files and FOLDER... in
# incl_path.txt.
program_folder() {
  local prog="$work/$1/prog" f
  shift
  mkdir -p "$prog"
  for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat; do
    [ -f "$(dirname "$probe")/$f" ] && cp "$(dirname "$probe")/$f" "$prog/"
  done
  printf '_max_file_len=100000\n' > "$prog/kelvo.ini"
  printf '%s\n' "$@" > "$prog/incl_path.txt"
  echo "$prog"
}

# run_set NAME PROG: parses $work/NAME/files, one probe process per file, and prints the lines.
run_set() {
  local name="$1" prog="$2"
  export probe prog
  xargs -P "$jobs" -I{} bash -c '
    out="$(cd / && timeout 300 "$probe" parse --prog "$prog" "{}" 2> /tmp/.realcode.$$)"; rc=$?
    result="$(printf "%s\n" "$out" | head -n 1 | cut -f2)"
    [ $rc -eq 124 ] && result=timeout
    note="$(grep -m1 "" /tmp/.realcode.$$ 2> /dev/null)"; rm -f /tmp/.realcode.$$
    # The failing stage: the WPARAM of the error message (2 the first stage or the
    # reformatter, 5 the rule checker).
    stage="$(printf "%s\n" "$out" | awk -F"\t" "\$1 == 1468 { print \$2 }" | tail -n 1)"
    [ -n "$stage" ] && [ "$result" != 1 ] && note="failed in stage $stage; $note"
    printf "%s\t%s\t%s\n" "${result:-crash}" "{}" "$note"' < "$work/$name/files" | LC_ALL=C sort -k2 > "$work/$name/out"
  cat "$work/$name/out"
  echo "$name: $(awk -F'\t' '$1 == 1' "$work/$name/out" | wc -l) of $(wc -l < "$work/$name/files") files parse end to end (result 1)"
}

for set in "${sets[@]}"; do
  mkdir -p "$work/$set"
  case "$set" in
    googletest)
      root=/usr/src/googletest
      if [ ! -d "$root/googletest/src" ]; then echo "googletest: skipped (sources not installed)"; continue; fi
      find "$root" -name '*.cc' ! -name 'g*-all.cc' | LC_ALL=C sort > "$work/$set/files"
      prog="$(program_folder "$set" "$root/googletest/include" "$root/googletest" "$root/googlemock/include" "$root/googlemock")"
      ;;
    juce)
      root=/usr/share/juce/modules
      if [ ! -d "$root/juce_core" ]; then echo "juce: skipped (sources not installed)"; continue; fi
      find "$root" -mindepth 2 -maxdepth 2 -name '*.cpp' | LC_ALL=C sort > "$work/$set/files"
      prog="$(program_folder "$set" "$root")"
      ;;
    *) echo "unknown code base: $set"; exit 2 ;;
  esac
  run_set "$set" "$prog"
done
