#!/usr/bin/env bash
# How each stage's cost grows with the work: generated sources (bench/scaling_source.py) of
# growing size, each stage run as its probe command in a process of its own, timed by
# /usr/bin/time (processor seconds user+sys, wall seconds, peak resident memory). Shapes:
#   plain, calls, class   functions per file (sizes from --sizes)
#   stmts, switch, ifs    statements, cases or ifs in one function (--stmt-sizes)
#   files                 a folder of one-function files, loaded and checked as a project
#                         (--file-counts)
# Stages of a file: preprocess, reform, check (each command runs the stages before it too),
# parse (all of srcparse, the writer included), load, flow (every function's graph),
# metrics (graphs, paths and metrics, _fun.met), report (the file run of all six reports;
# report:STEP is each of its steps, the run's own seconds). Stages of a project: project-load,
# project-check. A run of more than --timeout processor seconds is stopped and shows "over
# N s"; the stages that need its results, and its own larger sizes, are then skipped.
# It prints one line a run as it goes, then per shape and stage the processor seconds of each
# size and the ratio to the size before it (a doubling: 2 is linear, 4 quadratic; "-" where
# the smaller run took under 0.05 s), and the peak memory of each size in MB.
#
# Usage: bench/scaling.sh [--bin DIR] [--shapes LIST] [--stages LIST] [--sizes LIST]
#        [--stmt-sizes LIST] [--file-counts LIST] [--timeout S] [--keep DIR]
# LIST is comma separated. Defaults: every shape and stage, sizes 2000,...,32000,
# statement sizes 2500,...,20000, file counts 500,...,4000, timeout 600 s, the release
# build's bin folder. A quick run: --sizes 2000,4000 --stmt-sizes 2500,5000 --file-counts 250,500.
# Run it on processors of its own (taskset -c ...); the figures of a busy machine are noisy.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bin
shapes=plain,calls,class,stmts,switch,ifs,files
stages=all
sizes=2000,4000,8000,16000,32000
stmt_sizes=2500,5000,10000,20000
file_counts=500,1000,2000,4000
timeout_seconds=600
keep=
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --shapes) shapes="$2"; shift 2 ;;
    --stages) stages="$2"; shift 2 ;;
    --sizes) sizes="$2"; shift 2 ;;
    --stmt-sizes) stmt_sizes="$2"; shift 2 ;;
    --file-counts) file_counts="$2"; shift 2 ;;
    --timeout) timeout_seconds="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    *) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done
bin="$(realpath "$bin")"
probe="$bin/probe"
[ -x "$probe" ] || { echo "no probe in $bin (build the release build first)" >&2; exit 2; }
generator="$PWD/bench/scaling_source.py"

if [ -n "$keep" ]; then
  work="$(realpath -m "$keep")"; rm -rf "$work"; mkdir -p "$work"
else
  work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fi
results="$work/results.tsv"
: > "$results"

# A program folder of the build's data files, with room for a long generated source.
prog="$work/prog"
mkdir -p "$prog"
find "$bin" -maxdepth 1 -type f ! -perm -u+x ! -name '*.so*' -exec cp {} "$prog/" \;
if grep '^_max_file_len=' "$prog/kelvo.ini" > /dev/null; then
  sed -i 's/^_max_file_len=.*/_max_file_len=1000000/' "$prog/kelvo.ini"
else
  printf '_max_file_len=1000000\n' >> "$prog/kelvo.ini"
fi
export LD_LIBRARY_PATH="$bin${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

wanted() { [ "$stages" = all ] || [[ ",$stages," == *",$1,"* ]]; }

# run SHAPE SIZE STAGE COMMAND...: times the command into $results and prints the line;
# its standard output goes to $work/out. Returns 1 when it ran over the time or failed.
run() {
  local shape="$1" size="$2" stage="$3"; shift 3
  local status=0
  # The limit is on processor seconds (a busy machine stretches the wall time); a run that
  # waits without computing is stopped at four times the limit in wall seconds.
  (ulimit -t "$timeout_seconds"
   exec timeout $((timeout_seconds * 4)) /usr/bin/time -o "$work/time" -f '%U %S %e %M' "$@") \
    > "$work/out" 2> "$work/err" || status=$?
  local user sys wall peak
  read -r user sys wall peak < <(tail -1 "$work/time")
  # 124: the wall limit; 137 and 152: killed at the processor limit (SIGKILL, SIGXCPU).
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ] || [ "$status" -eq 152 ]; then
    printf '%s\t%s\t%s\tover\t%s\t-\n' "$shape" "$size" "$stage" "$timeout_seconds" >> "$results"
    printf '%-7s %6s %-22s over %s s\n' "$shape" "$size" "$stage" "$timeout_seconds"
    return 1
  fi
  local cpu; cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$shape" "$size" "$stage" "$cpu" "$wall" "$peak" >> "$results"
  printf '%-7s %6s %-22s cpu %8s s  wall %8s s  peak %7d MB%s\n' "$shape" "$size" "$stage" "$cpu" "$wall" \
    $((peak / 1024)) "$([ "$status" -eq 0 ] || echo "  (exit $status)")"
  # A failed parse leaves nothing for the later stages; other stages' exit codes are their
  # own verdicts (a check that finds violations), so only the parse's stops the chain.
  [ "$status" -eq 0 ] || [ "$stage" != parse ]
}

# The report run's own step seconds, from probe report --time, as stages report:STEP.
record_report_steps() {
  local shape="$1" size="$2"
  awk -F'\t' -v shape="$shape" -v size="$size" '$1 == "TIME" {
    for (i = 4; i <= NF; ++i) { split($i, part, " "); if (part[1] != "cpu") printf "%s\t%s\treport:%s\t%.2f\t-\t-\n", shape, size, part[1], part[2] } }' \
    "$work/out" >> "$results"
}

declare -A over  # shape:stage -> 1 once a size ran over the time

# stage SHAPE SIZE NAME COMMAND...: runs a stage unless it was unwanted or a smaller size of
# it ran over the time; returns 1 when the later stages cannot run.
stage() {
  local shape="$1" size="$2" name="$3"; shift 3
  if [ -n "${over[$shape:$name]:-}" ]; then
    printf '%s\t%s\t%s\tover\t%s\t-\n' "$shape" "$size" "$name" "$timeout_seconds" >> "$results"
    return 1
  fi
  wanted "$name" || return 0
  if ! run "$shape" "$size" "$name" "$@"; then
    grep -P "^\Q$shape\E\t$size\t\Q$name\E\tover" "$results" > /dev/null && over[$shape:$name]=1
    return 1
  fi
}

file_stages() {
  local shape="$1" size="$2" source="$3"
  stage "$shape" "$size" preprocess "$probe" preprocess --prog "$prog" "$source" || true
  stage "$shape" "$size" reform "$probe" reform --prog "$prog" "$source" || true
  stage "$shape" "$size" check "$probe" check --prog "$prog" "$source" || true
  # The later stages read what the parse wrote: without it they cannot run.
  local parsed=1
  if wanted parse || wanted load || wanted flow || wanted metrics || wanted report; then
    local saved="$stages"; [ "$stages" = all ] || stages="$stages,parse"
    stage "$shape" "$size" parse "$probe" parse --prog "$prog" "$source" || parsed=0
    stages="$saved"
  fi
  [ "$parsed" -eq 1 ] || return 0
  local auxbase; auxbase=$(awk -F'\t' 'NR == 1 { print $3 }' "$work/out")
  stage "$shape" "$size" load "$probe" load "$auxbase" || true
  stage "$shape" "$size" flow "$probe" flow "$auxbase" || true
  stage "$shape" "$size" metrics "$probe" metrics --prog "$prog" "$source" || true
  if stage "$shape" "$size" report "$probe" report all --time --prog "$prog" "$source" "$work/reports" && wanted report; then
    record_report_steps "$shape" "$size"
  fi
}

project_stages() {
  local size="$1" folder="$2"
  stage files "$size" project-load "$probe" project load --prog "$prog" --all-files "$folder" || return 0
  local prjfile; prjfile=$(awk -F'\t' '$1 == "prj" { print $2 }' "$work/out")
  [ -n "$prjfile" ] || return 0
  stage files "$size" project-check "$probe" project check --prog "$prog" "$prjfile" || true
}

for shape in ${shapes//,/ }; do
  case "$shape" in
    plain|calls|class) list="$sizes" ;;
    stmts|switch|ifs) list="$stmt_sizes" ;;
    files) list="$file_counts" ;;
    *) echo "unknown shape $shape" >&2; exit 2 ;;
  esac
  for size in ${list//,/ }; do
    rm -rf "$work/src" "$work/reports" "$prog/auxfiles" && mkdir -p "$work/src" "$work/reports"
    if [ "$shape" = files ]; then
      python3 "$generator" files "$size" "$work/src/project"
      project_stages "$size" "$work/src/project"
    else
      extension=c; [ "$shape" = class ] && extension=cpp
      python3 "$generator" "$shape" "$size" "$work/src/$shape$size.$extension"
      file_stages "$shape" "$size" "$work/src/$shape$size.$extension"
    fi
  done
done

echo
echo "processor seconds per size (x ratio to the size before; 2 is linear, 4 quadratic) and peak MB"
awk -F'\t' '
  { key = $1 "\t" $3; if (!(key in seen)) { seen[key] = 1; order[++keys] = key }
    cells[key] = cells[key] sprintf("%s\t%s\t%s\t%s\n", $2, $4, $6, $5) }
  END {
    for (k = 1; k <= keys; ++k) {
      split(order[k], name, "\t"); n = split(cells[order[k]], rows, "\n")
      line = sprintf("%-7s %-22s", name[1], name[2]); memory = ""; previous = ""
      for (r = 1; r < n; ++r) {
        split(rows[r], cell, "\t")
        if (cell[2] == "over") { line = line sprintf("  %6s: over %s s     ", cell[1], cell[4]); previous = ""; continue }
        ratio = (previous != "" && previous + 0 >= 0.05) ? sprintf("x%.2f", cell[2] / previous) : "-"
        line = line sprintf("  %6s: %7.2f %-6s", cell[1], cell[2], ratio)
        if (cell[3] != "-") memory = memory sprintf(" %d", cell[3] / 1024)
        previous = cell[2]
      }
      print line (memory != "" ? "   MB" memory : "")
    }
  }' "$results"
