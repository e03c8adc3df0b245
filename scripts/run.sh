#!/usr/bin/env bash
# Builds the release build and runs the main job: a headless project load of examples/ (or
# of the folder given as the argument), then the analysis run of every parsed file with all
# four report switches, which writes its six reports. Prints, per file, the result, the
# violation counts by severity and the file's five evaluation scores (rule check,
# readability, maintainability, testability, total), then where the reports are.
set -euo pipefail
cd "$(dirname "$0")/.."
folder="$(cd "${1:-examples}" && pwd)"
scripts/build_release.sh
bin="$PWD/build/release/bin"
probe="$bin/probe"
work="$PWD/build/run"
rm -rf "$work"
mkdir -p "$work/prog"
for f in specinfo.txt met_val.xml sys_incl.txt c_cpp_rules.xml java_rules.xml crule.rul java_rule.rul forbiden.txt Cppclass.dat; do
  [ -f "$bin/$f" ] && cp "$bin/$f" "$work/prog/"
done
printf '_max_file_len=100000\n' > "$work/prog/kelvo.ini"
"$probe" project load --prog "$work/prog" "$folder" > "$work/load.txt" || true
awk -F'\t' '$1 == "file" && $4 == 1 { print $2 }' "$work/load.txt" > "$work/parsed.txt"
echo "loaded $(wc -l < "$work/parsed.txt") files of $folder"
while IFS= read -r source; do
  "$probe" report all --summary --prog "$work/prog" --root "$folder" "$source" "$work/reports" > "$work/report.txt" \
    || echo "$source: a step failed or a report is missing"
  grep '^FILE' "$work/report.txt" | cut -f2- || true
done < "$work/parsed.txt"
echo "Reports: $work/reports (beside the intermediate files in $work/prog)"
