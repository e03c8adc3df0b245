#!/usr/bin/env bash
# The evaluation, the report viewer and the export on real code, in the program and in the
# probe: the program opens a folder under a virtual X server (the screens harness's
# --evaluate-files), runs 综合质量评估 on every file item, opens each of its six reports in the
# viewer and exports every row of its quality page; then each report the program wrote that
# does not depend on the rule selection (the metric, readability, maintainability and
# testability reports) is compared with the one `probe anly --mode 1` writes for the same file
# with the same switches (probe anly runs without the catalogue's rules).
# Prints per folder the files, the reports shown as written, the exports whose lines match
# the rows, the reports equal to the probe's, and the evaluation times (wall, as the program
# measured them, on a shared machine). The include folders are those bench/tree_realcode.sh
# gives.
#   bench/evaluate_realcode.sh PROBE KELVO_SCREENS FOLDER...
# e.g. bench/evaluate_realcode.sh build/release/bin/probe build/release/bin/kelvo_screens \
#        bench/corpus/binutils/libctf /usr/src/googletest
set -euo pipefail
usage() { echo "usage: $0 PROBE KELVO_SCREENS FOLDER..."; exit 2; }
[ $# -ge 3 ] || usage
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
probe="$(absolute "$1")"
screens="$(absolute "$2")"
shift 2
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# program_folder and include_folders.
. "$here/bench/lib/real_folder.sh"

suffixes="_met_rep.txt _vrr_rep.txt _clarity_rep.txt _maint_rep.txt _testa_rep.txt _eva_rep.txt"
status=0
for folder in "$@"; do
  folder="$(cd "$folder" && pwd)"
  name="$(basename "$folder")"
  rm -rf "${work:?}/gui" "$work/saved"
  program_folder "$work/gui"
  include_folders "$folder" > "$work/gui/incl_path.txt"
  xvfb-run -a "$screens" --prog "$work/gui" --evaluate-files "$folder" > "$work/gui.out" 2> "$work/gui.err" || {
    echo "$name: the program did not show the tree: $(head -3 "$work/gui.err")"
    status=1
    continue
  }
  files=$(grep -c '^file' "$work/gui.out" || true)
  shown=$(grep -c '^evaluate	[0-9]*	shown' "$work/gui.out" || true)
  same=$(awk -F'\t' '$1 == "report" && $3 == "same"' "$work/gui.out" | wc -l)
  reports=$(grep -c '^report' "$work/gui.out" || true)
  messages=$(grep -c '^message' "$work/gui.out" || true)
  exports=$(awk -F'\t' '$1 == "export" { n++; if ($3 == $2 + 1) ok++ } END { print ok + 0 "/" n + 0 }' "$work/gui.out")
  rows=$(awk -F'\t' '$1 == "export" { n += $2 } END { print n + 0 }' "$work/gui.out")
  times=$(awk -F'\t' '$1 == "evaluate" { t += $2; if ($2 > m) m = $2 } END { printf "%.1f s in all, %.1f s the slowest", t / 1000, m / 1000 }' "$work/gui.out")
  awk -F'\t' '$1 == "report" && $3 != "same" { print $2, $3 }' "$work/gui.out" | sort | uniq -c | head -n 5

  # The program's reports set aside, then the probe's written over them for each file.
  mkdir -p "$work/saved"
  compared=0
  differ=0
  awk -F'\t' '$1 == "file" { path = $3 } $1 == "report" && $3 != "missing" && $2 != "_vrr_rep.txt" && $2 != "_eva_rep.txt" { print path "\t" $4 }' "$work/gui.out" > "$work/written"
  n=0
  while IFS=$'\t' read -r _ report; do
    n=$((n + 1))
    mv "$report" "$work/saved/$n"  # a report the probe does not write again differs
  done < "$work/written"
  cut -f1 "$work/written" | uniq | while read -r path; do
    "$probe" anly --prog "$work/gui" --root "$folder" --mode 1 --switches readable,maintainable,testable,evaluation \
      "$path" > /dev/null 2>&1 || true
  done
  n=0
  while IFS=$'\t' read -r path report; do
    n=$((n + 1))
    compared=$((compared + 1))
    cmp -s "$work/saved/$n" "$report" || { differ=$((differ + 1)); echo "DIFFER $path $(basename "$report")"; }
  done < "$work/written"
  echo "$name: $files files, $shown evaluation reports shown, $messages messages;" \
       "viewer shows $same of $reports reports as written; exports $exports with a line per row ($rows rows);" \
       "vs probe anly: $differ of $compared reports differ; evaluation $times"
  [ "$shown" -eq "$files" ] && [ "$same" -eq "$reports" ] && [ "$differ" -eq 0 ] || status=1
done
exit $status
