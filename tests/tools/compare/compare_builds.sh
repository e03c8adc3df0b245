#!/usr/bin/env bash
# Compares what two builds of the pipeline write for the same sources: every file below
# the program folder (.pre, _full.pre, .ref, every intermediate file, linclude.err) and
# what `probe parse` prints (results, aux bases, messages). Used to show that a change
# which should not alter the outputs leaves them byte-identical.
#
# Usage: tests/tools/compare/compare_builds.sh BIN_A BIN_B [SOURCE_SET...]
#   BIN_A, BIN_B  the program folders of the two builds (each holds probe, libsrcparse.so
#                 and the data files), for example build/release/bin of two work trees.
#   SOURCE_SET    c (binutils C sources, bench/corpus_c.sh), cxx (binutils C++ sources,
#                 bench/corpus_cxx.sh), gtest (the googletest sources that Debian's
#                 googletest package installs); default: c cxx gtest.
# KELVO_COMPARE_SAMPLE=N takes every n-th file of each set so that N files remain (default
# all). KELVO_COMPARE_JOBS sets how many probe processes run at once (default nproc).
# KELVO_COMPARE_PER_PROCESS=N parses up to N files of one set in each probe process (default
# 1), so that what a process keeps from one source to the next is compared too.
# KELVO_COMPARE_REPORTS=1 also runs the file run of all six reports on each parsed file
# (probe report all --summary), so the metric file, the flow file, the violation file and
# the six reports are compared too, with the summary lines.
# KELVO_COMPARE_JOB=1 runs the whole job instead (scripts/run.sh --headless, every report
# switch on) over one project per set made of the sampled files: then the load's
# intermediate files, the project's .prj and .abs, every _fun.met and the six reports are
# compared as well; the lines that carry a run's time are left out of the comparison.
# Exit 0 when both builds wrote the same bytes, 1 with the differing files listed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../../.." && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 BIN_A BIN_B [c|cxx|gtest ...]" >&2; exit 2; }
bin_a="$(realpath "$1")"; bin_b="$(realpath "$2")"; shift 2
sets=("$@"); [ ${#sets[@]} -gt 0 ] || sets=(c cxx gtest)
jobs="${KELVO_COMPARE_JOBS:-$(nproc)}"
work="$(mktemp -d)"
export work
# KELVO_COMPARE_KEEP=1 keeps the outputs of both builds (the folder is named at the end).
# Only the script's own shell acts on exit, not a subshell that inherits the trap.
if [ "${KELVO_COMPARE_KEEP:-0}" = 1 ]; then
  trap '[ "$BASHPID" != "$$" ] || echo "compare: outputs kept in $work" >&2' EXIT
else
  trap '[ "$BASHPID" != "$$" ] || rm -rf "$work"' EXIT
fi

# list_set NAME: writes "ROOT<TAB>INCLUDE<TAB>FILE" lines of one source set.
list_set() {
  local root include pattern
  case "$1" in
    c)   bash "$source_dir/bench/corpus_c.sh" > /dev/null
         root="$source_dir/bench/corpus/binutils"; include="$root/include:$root/bfd"; pattern='*.c' ;;
    cxx) bash "$source_dir/bench/corpus_cxx.sh" > /dev/null
         root="$source_dir/bench/corpus/binutils-cxx"; include="$root/include:$root/bfd:$root/elfcpp:$root/gold"
         pattern='*.cc' ;;
    gtest) root=/usr/src/googletest
         [ -d "$root" ] || { echo "compare: $root missing (Debian package googletest)" >&2; return 0; }
         include="$root/googletest/include:$root/googletest:$root/googlemock/include:$root/googlemock"
         pattern='*.cc' ;;
    *) echo "compare: unknown source set $1" >&2; exit 2 ;;
  esac
  # The folders are set before the pipe: its commands run in subshells of their own.
  find "$root" -name "$pattern" -size +0 | LC_ALL=C sort |
    awk -v r="$root" -v i="$include" -v s="$1" '{ print r "\t" i "\t" $0 "\t" s }'
}

: > "$work/all"
for s in "${sets[@]}"; do list_set "$s" >> "$work/all"; done
sample="${KELVO_COMPARE_SAMPLE:-all}"
if [ "$sample" != all ]; then
  total=$(wc -l < "$work/all"); step=$(( total / sample )); [ $step -ge 1 ] || step=1
  awk -v s="$step" 'NR % s == 1 % s' "$work/all" > "$work/list"
else
  cp "$work/all" "$work/list"
fi
echo "compare: $(wc -l < "$work/list") files" >&2

# run_build BIN OUT: parses every listed file with one build. Each parallel job has a
# program folder of its own (the metrics hand node counts to one another through scratch
# files below it, fun_node.dat and temp_data.txt, which a second job would overwrite), and
# the processes are dealt to the jobs in turn, so a file lands in the same folder after the
# same files in both builds. Every run uses the same program folder paths, so the outputs
# may name them and still compare equal. The build's own libraries are loaded (a copied
# program folder's probe would otherwise find the libraries of the tree it was built in).
run_build() {
  local bin="$1" out="$2" job
  rm -rf "$work/prog"
  for ((job = 1; job <= jobs; ++job)); do make_program_folder "$bin" "$(program_folder "$job")"; done
  # One process per file by default, so one file's failure or crash is seen on its own;
  # each line below is "N ROOT INCLUDE FILE..." for one process.
  awk -F '\t' -v per="${KELVO_COMPARE_PER_PROCESS:-1}" '
      { key = $1 "\t" $2
        if (key != last || count == per) { if (NR > 1) print line; line = NR "\t" key; count = 0 }
        line = line "\t" $3; count++; last = key }
      END { if (NR > 0) print line }' "$work/list" > "$work/processes"
  seq 1 "$jobs" | xargs -P "$jobs" -n 1 bash -c '
      job="$1"
      awk -v jobs="'"$jobs"'" -v job="$job" "NR % jobs == job % jobs" "'"$work"'/processes" |
        while IFS= read -r line; do run_process "'"$bin"'" "$job" "$line"; done' _
  cat $(ls "$work"/stdout.* | sort -t . -k 2 -n) > "$work/prog/probe_output.txt"
  rm -f "$work"/stdout.*
  mv "$work/prog" "$out"
}

# program_folder JOB: the program folder of one parallel job.
program_folder() { echo "$work/prog/job$1"; }

# make_program_folder BIN PROG: a program folder with the build's data files.
make_program_folder() {
  local bin="$1" prog="$2" f
  mkdir -p "$prog/reports"
  for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat crule.rul; do
    [ -f "$bin/$f" ] && cp "$bin/$f" "$prog/"
  done
  printf '_max_file_len=100000\n' > "$prog/kelvo.ini"
}

# run_process BIN JOB "N<TAB>ROOT<TAB>INCLUDE<TAB>FILE...": one probe parse of the files in
# the job's program folder (and the report run of each on request), its output to stdout.N.
run_process() {
  local bin="$1" prog; prog="$(program_folder "$2")"
  local fields; IFS=$'\t' read -r -a fields <<< "$3"
  local n="${fields[0]}" root="${fields[1]}" incl="${fields[2]}" status=0 source
  LD_LIBRARY_PATH="$bin" include="$incl" timeout 600 "$bin/probe" parse --policy 1 --root "$root" \
    --prog "$prog" "${fields[@]:3}" < /dev/null > "$work/stdout.$n" 2>&1 || status=$?
  echo "exit $status" >> "$work/stdout.$n"
  if [ "${KELVO_COMPARE_REPORTS:-0}" = 1 ]; then
    for source in "${fields[@]:3}"; do
      status=0
      LD_LIBRARY_PATH="$bin" timeout 600 "$bin/probe" report all --summary --root "$root" --prog "$prog" \
        "$source" "$prog/reports" < /dev/null >> "$work/stdout.$n" 2>&1 || status=$?
      echo "report exit $status" >> "$work/stdout.$n"
    done
  fi
}
export -f run_process program_folder

# run_job BIN OUT: the headless job over one project per set, each a copy of that set's
# sampled files below the same path for both builds; the include folders stay those of the
# set's tree. The results folder of each set goes to OUT/SET.
run_job() {
  local bin="$1" out="$2" set root include
  mkdir -p "$out"
  for set in $(cut -f 4 "$work/list" | LC_ALL=C sort -u); do
    root="$(awk -F '\t' -v s="$set" '$4 == s { print $1; exit }' "$work/list")"
    include="$(awk -F '\t' -v s="$set" '$4 == s { print $2; exit }' "$work/list")"
    local project="$work/projects/$set" results="$work/results/$set" options=()
    rm -rf "$project" "$results"; mkdir -p "$project"
    awk -F '\t' -v s="$set" '$4 == s { print $3 }' "$work/list" | while IFS= read -r file; do
      mkdir -p "$project/$(dirname "${file#"$root"/}")"
      cp "$file" "$project/${file#"$root"/}"
    done
    IFS=: read -r -a dirs <<< "$include"
    local dir; for dir in "${dirs[@]}"; do options+=(-I "$dir"); done
    KELVO_BIN="$bin" timeout 3600 "$source_dir/scripts/run.sh" --headless "${options[@]}" --out "$results" \
      "$project" > /dev/null 2> "$work/job.err" || echo "compare: job over $set ended with status $?" >&2
    # The summary names the run's seconds; the load log its times.
    sed -i -E '/seconds|[0-9]+ s$/d' "$results/summary.txt" 2>/dev/null || true
    mv "$results" "$out/$set"
  done
  touch "$out/probe_output.txt"
}

start=$(date +%s)
if [ "${KELVO_COMPARE_JOB:-0}" = 1 ]; then
  run_job "$bin_a" "$work/a"; mid=$(date +%s); run_job "$bin_b" "$work/b"
else
  run_build "$bin_a" "$work/a"
  mid=$(date +%s)
  run_build "$bin_b" "$work/b"
fi
end=$(date +%s)
echo "compare: build A $((mid - start)) s, build B $((end - mid)) s" >&2
a_pass=$(grep -c $'\t1\t' "$work/a/probe_output.txt" || true)
b_pass=$(grep -c $'\t1\t' "$work/b/probe_output.txt" || true)
echo "compare: files with result 1: A $a_pass, B $b_pass" >&2
if diff -rq "$work/a" "$work/b" > "$work/diff"; then
  echo "compare: identical ($(find "$work/a" -type f | wc -l) files)"
  exit 0
fi
echo "compare: $(wc -l < "$work/diff") files differ"
head -n 50 "$work/diff"
exit 1
