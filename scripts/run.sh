#!/usr/bin/env bash
# Starts kelvo on a folder of C and C++ sources (or one source file), or runs the main job
# headless: with a display (DISPLAY or WAYLAND_DISPLAY set) and no option of the headless
# job, the desktop program opens PATH; otherwise, or with --headless, the job loads PATH as a
# project, runs the analysis of every loaded file with all four report switches, and ends
# with a summary of what happened: the files found, parsed and failed (each with its
# reason), the violations by severity, the five evaluation scores and where the reports are.
# Progress goes to standard error, the summary to standard output (and OUT/summary.txt).
# The job's exit status is 0 when every file was analysed, 1 when some were not, 2 when none
# could be (or the command line was wrong, or the results folder cannot be taken).
set -euo pipefail

usage() {
  cat <<'EOF'
usage: scripts/run.sh [PATH]
       scripts/run.sh [--headless] [-I DIR]... [--out DIR] [--max-files N] [--max-lines N] [PATH]
       scripts/run.sh --desktop [--reparse] [PATH]

  PATH            a folder of C and C++ sources, or one source file (default: examples/)
  -I DIR          an include folder, searched for #include "..." and <...> (repeatable);
                  without any: the project folder and its include/ folder
  --out DIR       where the results go (default: build/run/NAME, NAME the project's name,
                  NAME-2, NAME-3, ... for other projects of that name); a later run of
                  the same project replaces only this folder
  --max-files N   load at most N source files (default: every file found)
  --max-lines N   fail a source longer than N lines (1 to 100000; default 100000)
  --headless      run the headless job, also with a display (the default without one, or
                  with any of the options above)
  --desktop       open PATH in the desktop program (kelvo [--reparse] PATH): a folder or one
                  file, earlier parse results reused unless --reparse; its include folders are
                  the program folder's incl_path.txt, which its open dialog edits, headed by
                  PATH's defaults as the dialog gives them. The default
                  with a display and no option of the headless job.
EOF
}

die_usage() {
  echo "run.sh: $*" >&2
  usage >&2
  exit 2
}

# An existing path made absolute against the caller's folder.
absolute() {
  if [ -d "$1" ]; then
    (cd "$1" && pwd)
  else
    printf '%s/%s\n' "$(cd "$(dirname "$1")" && pwd)" "$(basename "$1")"
  fi
}

# The job cannot start: one line on standard error, exit 2.
refuse() {
  echo "run.sh: $*" >&2
  exit 2
}

# The last part of a tool's error message: the system's reason ("Permission denied").
reason_of() {
  local message="${1%%$'\n'*}"
  printf '%s\n' "${message##*: }"
}

# claim_results_folder DIR: makes DIR the results folder of this run, in $claimed (made
# absolute), locked until the job ends, with the marker naming this run's PATH; $replacing is
# set when it holds an earlier run's results. Fails (status 1) when DIR holds the results of
# another project and no --out named it; refuses when DIR cannot be written, when another run
# is writing there, or when it holds files that no run of this job wrote.
claim_results_folder() {
  local folder="$1" error mark="results of scripts/run.sh for $target"
  [ ! -e "$folder" ] || [ -d "$folder" ] || refuse "cannot write the results folder $folder: not a folder"
  error="$(mkdir -p -- "$folder" 2>&1)" || refuse "cannot write the results folder $folder: $(reason_of "$error")"
  claimed="$(absolute "$folder")"
  error="$( { exec {opened}< "$claimed"; } 2>&1 )" || refuse "cannot open the results folder $claimed: $(reason_of "$error")"
  exec {results_lock}< "$claimed"
  flock -n "$results_lock" || refuse "another run is writing to $claimed; wait for it to end or name another folder with --out"
  replacing=""
  if [ -f "$claimed/.kelvo-run" ]; then
    if [ -z "$out_given" ] && [ "$(cat "$claimed/.kelvo-run")" != "$mark" ]; then
      exec {results_lock}<&-
      return 1
    fi
    replacing=1
  elif [ -n "$(ls -A "$claimed")" ]; then
    die_usage "$claimed holds files that no run of this job wrote; name another folder with --out"
  fi
  error="$( { printf '%s\n' "$mark" > "$claimed/.kelvo-run"; } 2>&1 )" \
    || refuse "cannot write the results folder $claimed: $(reason_of "$error")"
}

is_count() { [[ "$1" =~ ^[0-9]+$ ]] && [ "${#1}" -le 9 ] && [ "$1" -ge 1 ]; }

includes=()
out=""
max_files=""
max_lines=100000
target=""
desktop=""
headless=""
job_options=""
reparse=""
while [ $# -gt 0 ]; do
  case "$1" in
    -h|--help) usage; exit 0 ;;
    --headless) headless=1 ;;
    --desktop) desktop=1 ;;
    --reparse) reparse=1 ;;
    -I) [ $# -ge 2 ] || die_usage "-I needs a folder"; includes+=("$2"); job_options=1; shift ;;
    -I*) includes+=("${1#-I}"); job_options=1 ;;
    --out) [ $# -ge 2 ] || die_usage "--out needs a folder"; out="$2"; job_options=1; shift ;;
    --max-files)
      [ $# -ge 2 ] && is_count "$2" || die_usage "--max-files needs a number of files"
      max_files="$2"; job_options=1; shift ;;
    --max-lines)
      [ $# -ge 2 ] && is_count "$2" && [ "$2" -le 100000 ] || die_usage "--max-lines needs a number from 1 to 100000"
      max_lines="$2"; job_options=1; shift ;;
    -*) die_usage "unknown option $1" ;;
    *) [ -z "$target" ] || die_usage "one PATH only ($target, $1)"; target="$1" ;;
  esac
  shift
done

[ -z "$desktop" ] || [ -z "$headless" ] || die_usage "--desktop and --headless exclude each other"
[ -z "$desktop" ] || [ -z "$job_options" ] || die_usage "-I, --out, --max-files and --max-lines go with the headless job"
# Without a choice: the desktop program where there is a display to show it.
if [ -z "$desktop" ] && [ -z "$headless" ] && [ -z "$job_options" ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    desktop=1
  else
    echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY unset): running the headless job" >&2
  fi
fi

repo="$(cd "$(dirname "$0")/.." && pwd)"
[ -n "$target" ] || target="$repo/examples"
[ -e "$target" ] || die_usage "no such file or folder: $target"
target="$(absolute "$target")"
include_folders=()
for folder in ${includes[@]+"${includes[@]}"}; do
  [ -d "$folder" ] || die_usage "no such include folder: $folder"
  include_folders+=("$(absolute "$folder")")
done

if [ -d "$target" ]; then
  kind=folder
  root="$target"
  name="$(basename "$target")"
else
  kind=file
  root="$(dirname "$target")"
  name="$(basename "$target")"
  name="${name%.*}"
fi

# The binaries: the release build, or the folder KELVO_BIN names (the tests use theirs).
if [ -n "${KELVO_BIN:-}" ]; then
  bin="$(absolute "$KELVO_BIN")"
else
  echo "building the release build ..." >&2
  "$repo/scripts/build_release.sh" >&2
  bin="$repo/build/release/bin"
fi
probe="$bin/probe"
if [ -n "$desktop" ]; then
  exec "$bin/kelvo" ${reparse:+--reparse} "$target"
fi
[ -z "$reparse" ] || die_usage "--reparse goes with --desktop"
# Without -I the project's default include folders, the ones the desktop program's open
# dialog starts its list with.
if [ ${#include_folders[@]} -eq 0 ]; then
  defaults="$("$probe" open --defaults "$root")" || refuse "no default include folders for $root"
  mapfile -t include_folders <<< "$defaults"
fi

# The results folder: replaced only when an earlier run of this job made it. The default is
# build/run/NAME; another project of the same name takes NAME-2, NAME-3, ... so that its run
# replaces no other project's results. A run holds a lock on its folder while it writes there.
out_given="$out"
if [ -n "$out" ]; then
  claim_results_folder "$out" || true
else
  candidate="$repo/build/run/$name"
  number=1
  until claim_results_folder "$candidate"; do
    number=$((number + 1))
    candidate="$repo/build/run/$name-$number"
  done
fi
out="$claimed"
if [ -n "$replacing" ]; then
  echo "replacing the results of the earlier run in $out" >&2
  # The marker stays to the end, so that a run killed here leaves a folder the next run takes.
  find "$out" -mindepth 1 -maxdepth 1 ! -name .kelvo-run -exec rm -rf -- {} +
fi
prog="$out/prog"
mkdir -p "$prog" "$out/reports"

# The program folder of the run: the data files, the settings the basic-settings dialog
# writes and the include folders of the open dialog.
for f in specinfo.txt met_val.xml sys_incl.txt c_cpp_rules.xml java_rules.xml crule.rul java_rule.rul forbiden.txt Cppclass.dat; do
  [ -f "$bin/$f" ] && cp "$bin/$f" "$prog/"
done
# Every analysis reads the rule catalogue: one that cannot be read (missing, cut short) ends
# the job here, named with its reason by the probe, rather than scoring every file clean.
catalogue_kind=100
[ "$kind" = file ] && [ "${target##*.}" = java ] && catalogue_kind=103
"$probe" catalogue --prog "$prog" --kind "$catalogue_kind" > /dev/null || {
  echo "run.sh: the rule catalogue cannot be read; no file was analysed" >&2
  exit 2
}
count_setting="${max_files:-10000}"
[ "$count_setting" -le 10000 ] || count_setting=10000
printf '%s\n' _include_deal_style=0 _check_vio_rule=1 _check_maintainable=1 _check_readable=1 _check_testable=1 \
  _check_syn_eva=1 "_max_file_count=$count_setting" _disp_code_mode=0 "_max_file_len=$max_lines" > "$prog/kelvo.ini"
printf '%s\n' "${include_folders[@]}" > "$prog/incl_path.txt"

started=$SECONDS
echo "loading $kind $target" >&2
load_options=(--prog "$prog" --progress --log)
if [ -n "$max_files" ]; then
  load_options+=(--max-files "$max_files")
else
  load_options+=(--all-files)
fi
set +e
"$probe" project load "${load_options[@]}" "$target" > "$out/load.txt"
load_status=$?
set -e
if [ "$load_status" -gt 1 ]; then
  echo "run.sh: the load of $target ended with status $load_status; see $out/load.txt" >&2
  exit 2
fi

# The analysis of every parsed file, in one run over the project (the analysis takes the
# load's root, so a folder project is named by its .prj); should that run end by a signal, the
# files it did not finish run one by one, so that one file cannot cost the others.
awk -F'\t' '$1 == "file" && ($3 == "parsed" || $3 == "reused") { print $2 }' "$out/load.txt" > "$out/parsed.txt"
report_options=(--summary --progress --prog "$prog")
operand="$target"
if [ "$kind" = folder ]; then
  report_options+=(--root "$root")
  operand="$(awk -F'\t' '$1 == "prj" { print $2 }' "$out/load.txt")"
fi
: > "$out/analysis.txt"
total=$(wc -l < "$out/parsed.txt")
if [ "$total" -gt 0 ]; then
  echo "analysing $total file$([ "$total" = 1 ] || echo s)" >&2
  set +e
  "$probe" report all "${report_options[@]}" "$operand" "$out/reports" > "$out/report.txt"
  status=$?
  set -e
  # FILE lines a file, HEADER lines a header's findings (the summary counts them once).
  grep -E '^(FILE|HEADER)' "$out/report.txt" >> "$out/analysis.txt" || true
  if [ "$status" -gt 1 ]; then
    echo "the analysis ended with status $status; the files it left run one by one" >&2
    awk -F'\t' 'FILENAME == ARGV[1] { if ($1 == "FILE") done[$2] = 1; next } !($0 in done)' "$out/analysis.txt" "$out/parsed.txt" > "$out/left.txt"
    while IFS= read -r source; do
      set +e
      "$probe" report all "${report_options[@]}" "$source" "$out/reports" > "$out/report.txt"
      status=$?
      set -e
      if grep '^FILE' "$out/report.txt" > /dev/null; then
        grep -E '^(FILE|HEADER)' "$out/report.txt" >> "$out/analysis.txt"
      else
        printf 'FILE\t%s\tthe analysis ended with status %s\n' "$source" "$status" >> "$out/analysis.txt"
      fi
    done < "$out/left.txt"
    rm -f "$out/left.txt"
  fi
  rm -f "$out/report.txt"
fi

seconds=$((SECONDS - started))
summary_status=0
awk -F'\t' -v kind="$kind" -v target="$target" -v root="$root" -v out="$out" -v seconds="$seconds" \
    -v limit="${max_files:-}" -v lines="$max_lines" -f "$repo/scripts/run_summary.awk" \
    "$out/load.txt" "$out/analysis.txt" | tee "$out/summary.txt" || summary_status=$?
exit "$summary_status"
