#!/usr/bin/env bash
# Every function of real code selected through the selection controller (probe select, its
# clicks file by file, --each printing the code and metric pages after every click) and read
# back by bench/select_pages_readback.py: the code page's numbered lines against the source
# file from the function's mapped declaration line to its mapped end line (and the head of
# the function in the analysed text naming it: records out of step with the line map show
# another function's lines), the metric page's values against `probe metrics`.
# A function is every item with a function id (1 to 9999)
# that the file's tree lists, those of included headers with it.
#   --sample N  the binutils sample of the real-code checks (tests/tools/lib/realcode.sh with
#               KELVO_REALCODE_SAMPLE=N), each file opened alone as a single-file project with
#               the include folders of bench/lib/real_folder.sh for its binutils folder and
#               the load going on past a missing include (_include_deal_style=1);
#   FOLDER      a folder opened as a folder project (its include folders as
#               bench/lib/real_folder.sh gives them), loaded once and copied to each job.
# Sources run in parallel processes (--jobs, default 3), each job in a program folder of its
# own: the metric stage shares scratch files per program folder (fun_node.dat).
# Prints each difference, then per set: files, functions, code lines compared, heads looked
# at, metric values compared, differences, message boxes and failed runs, the probe selects'
# time and the wall time.
#   bench/select_readback_realcode.sh PROBE [--jobs N] [--sample N]... [FOLDER]...
# e.g. taskset -c 2-7 bench/select_readback_realcode.sh build/rel/bin/probe --sample 40 \
#        --sample 60 /usr/src/googletest
# takes about 25 minutes with 3 jobs on a release build (a machine loaded to 20-25 on 8
# processors): 1 for the sample of 40, 5 for that of 60 (loading its largest files), 18 for
# googletest (its load 5). KELVO_KEEP_WORK=DIR keeps each set's files there.
set -euo pipefail
usage() { echo "usage: $0 PROBE [--jobs N] [--sample N]... [FOLDER]..." >&2; exit 2; }
[ $# -ge 2 ] || usage
probe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
jobs=3
sets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --jobs) [ $# -ge 2 ] || usage; jobs="$2"; shift 2 ;;
    --sample) [ $# -ge 2 ] || usage; sets+=("sample:$2"); shift 2 ;;
    *) [ -d "$1" ] || usage; sets+=("folder:$(cd "$1" && pwd)"); shift ;;
  esac
done
[ ${#sets[@]} -gt 0 ] || usage
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export probe here

# program_folder and include_folders.
. "$here/bench/lib/real_folder.sh"

# read_back PROG MODE TARGET ROOT PRJ FILEID PATH OUT: clicks every function the file's tree
# lists (the ids in OUT.ids, in tree order) in one probe select and reads the pages back.
# MODE is file (TARGET the source, the clicks plain ids) or folder (TARGET the root folder,
# the clicks FILEID/ID). Leaves OUT.result: the differences, `counts …` and `events …`
# (message boxes, failed runs); OUT.times: the clicks and the milliseconds of the probe select.
read_back() {
  local prog="$1" mode="$2" target="$3" root="$4" prj="$5" fileId="$6" path="$7" out="$8" clicks=()
  if [ "$mode" = file ]; then
    mapfile -t clicks < "$out.ids"
  else
    mapfile -t clicks < <(sed "s|^|$fileId/|" "$out.ids")
  fi
  local start end
  start=$(date +%s%N)
  (cd / && "$probe" select --prog "$prog" "--$mode" "$target" --each --page code --page metric "$prj" \
     "${clicks[@]}" > "$out.select" 2> "$out.err") || echo "DIFFER select $path: exit $?: $(head -n 2 "$out.err")" > "$out.result"
  end=$(date +%s%N)
  printf '%d\t%d\n' "${#clicks[@]}" $(((end - start) / 1000000)) > "$out.times"
  # The program's lines as bench/select_pages_realcode.sh reads them: each click, its pages.
  awk -F'\t' -v f="$fileId" '
    $1 == "clicked" { print "select\t" f "\t" $3; inPage = 0; next }
    $1 == "page" { print; inPage = 1; next }
    $1 == "text" && inPage { print }' "$out.select" > "$out.gui"
  printf '%s\t%s\n' "$fileId" "$path" > "$out.paths"
  python3 "$here/bench/select_pages_readback.py" --counts "$probe" "$prog" "$root" "$out.gui" "$out.paths" \
    >> "$out.result" || true
  printf 'events\t%d\t%d\n' "$(grep -c '^message' "$out.select" || true)" \
    "$(grep -c '^run	.*	failed$' "$out.select" || true)" >> "$out.result"
  rm -f "$out.select" "$out.gui"
}

# function_ids TREE FILEITEM_ID: the distinct function ids below the file item (the tree's
# root item in a single-file tree: id 0), in tree order.
function_ids() {
  awk -F'\t' -v file="$2" '
    $1 != "item" { next }
    $3 == file { on = 1; depth = $2; next }
    on && $2 <= depth { on = 0 }
    on && $3 >= 1 && $3 <= 9999 && !seen[$3]++ { print $3 }' "$1"
}

# A single file of the binutils sample, in a program folder of its own: loaded alone, its
# functions clicked and read back. $1: the sample's index, $2: the source, $3: OUTDIR.
sample_file() {
  local index="$1" source="$2" out="$3/$1" prog="$3/prog.$1" prj top
  top="$(echo "${source#$corpus/}" | cut -d/ -f1)"
  program_folder "$prog"
  cp "$3/incl.$top" "$prog/incl_path.txt"
  # A header that configure would generate (gas' targ-env.h) is missing: go on without it.
  printf '_include_deal_style=1\n' >> "$prog/kelvo.ini"
  (cd / && "$probe" project load --prog "$prog" "$source" > "$out.load" 2>&1) || true
  prj="$(awk -F'\t' '$1 == "prj" { print $2 }' "$out.load")"
  if [ -z "$prj" ]; then
    echo "DIFFER load $source: $(head -n 2 "$out.load")" > "$out.result"
  else
    "$probe" tree --prog "$prog" --file "$source" "$prj" > "$out.tree"
    function_ids "$out.tree" 0 > "$out.ids"
    # The file item of the read-back: a stand-in id per sample file, so that the results add up.
    [ -s "$out.ids" ] && read_back "$prog" file "$source" "" "$prj" $((20000 + index)) "$source" "$out"
  fi
  rm -rf "$prog"
}

# run_sample N OUTDIR: the sample of tests/tools/lib/realcode.sh with N files.
run_sample() {
  local sample="$1" set="$2" tmp source_dir corpus top index source
  # realcode_setup sets tmp, prog, corpus and source_dir and writes the sample to $tmp/files.
  . "$here/tests/tools/lib/realcode.sh"
  KELVO_REALCODE_SAMPLE="$sample" realcode_setup select_readback_realcode "$probe" "$here/tests/fixtures" ||
    return 0
  cp "$tmp/files" "$set/files"
  rm -rf "$tmp"
  for top in $(sed "s|^$corpus/||" "$set/files" | cut -d/ -f1 | sort -u); do
    include_folders "$corpus/$top" > "$set/incl.$top"
  done
  export corpus set
  export -f sample_file read_back function_ids program_folder
  awk '{ print NR; print }' "$set/files" | xargs -d '\n' -n 2 -P "$jobs" bash -c 'sample_file "$0" "$1" "$set"'
}

# run_folder FOLDER OUTDIR: the folder loaded once, the program folder copied per job, the
# files dealt to the jobs by their function counts (largest first, to the lightest job).
run_folder() {
  local folder="$1" set="$2" name prj job
  name="$(basename "$folder")"
  program_folder "$set/prog.0"
  include_folders "$folder" > "$set/prog.0/incl_path.txt"
  (cd / && "$probe" project load --prog "$set/prog.0" --all-files "$folder" > "$set/load" 2>&1) || true
  prj="$set/prog.0/$name/$name.prj"
  [ -f "$prj" ] || { echo "DIFFER load $folder: $(tail -n 2 "$set/load")"; return 0; }
  "$probe" tree --prog "$set/prog.0" --folder "$folder" "$prj" > "$set/tree"
  awk -F'\t' '$1 == "path" && $2 > 20000 && $2 <= 30000 { print $2 "\t" $3 }' "$set/tree" > "$set/paths"
  cut -f2 "$set/paths" > "$set/files"
  : > "$set/deal"
  while IFS=$'\t' read -r fileId path; do
    function_ids "$set/tree" "$fileId" > "$set/$fileId.ids"
    [ -s "$set/$fileId.ids" ] && printf '%s\t%s\t%s\n' "$(wc -l < "$set/$fileId.ids")" "$fileId" "$path" >> "$set/deal"
  done < "$set/paths"
  sort -t$'\t' -k1,1nr "$set/deal" | awk -F'\t' -v n="$jobs" -v set="$set" '
    { best = 0; for (j = 1; j < n; ++j) if (load[j] < load[best]) best = j
      load[best] += $1; print $2 "\t" $3 > (set "/job." best) }'
  for ((job = 1; job < jobs; ++job)); do cp -a "$set/prog.0" "$set/prog.$job"; done
  for ((job = 0; job < jobs; ++job)); do
    [ -f "$set/job.$job" ] || continue
    while IFS=$'\t' read -r fileId path; do
      read_back "$set/prog.$job" folder "$folder" "$folder" "$set/prog.$job/$name/$name.prj" "$fileId" "$path" \
        "$set/$fileId"
    done < "$set/job.$job" &
  done
  wait
}

status=0
for entry in "${sets[@]}"; do
  kind="${entry%%:*}"
  what="${entry#*:}"
  set="$work/set.$(date +%s%N)"
  mkdir -p "$set"
  start=$(date +%s)
  if [ "$kind" = sample ]; then
    label="binutils sample of $what (single-file projects)"
    run_sample "$what" "$set"
  else
    label="$(basename "$what") (folder project)"
    run_folder "$what" "$set"
  fi
  seconds=$(( $(date +%s) - start ))
  cat "$set"/*.result 2> /dev/null | grep '^DIFFER' | head -n 40 || true
  cat "$set"/*.times 2> /dev/null > "$set/all.times" || true
  # shellcheck disable=SC2046
  read -r functions codeDiffer lines values valueDiffer metricDiffer heads messages failed differ <<< "$(
    cat "$set"/*.result 2> /dev/null | awk -F'\t' '
      $1 == "counts" { for (i = 2; i <= 8; ++i) c[i] += $i }
      $1 == "events" { m += $2; f += $3 }
      /^DIFFER/ { d++ }
      END { printf "%d %d %d %d %d %d %d %d %d %d\n", c[2], c[3], c[4], c[5], c[6], c[7], c[8], m, f, d }')"
  files=$(cat "$set"/*.result 2> /dev/null | grep -c '^counts' || true)
  # The probe selects' clicks, seconds, and milliseconds a click (the file's first click, which
  # runs its analyses, included).
  read -r clicks selectSeconds perClick <<< "$(awk -F'\t' '{ c += $1; ms += $2 }
    END { printf "%d %.0f %.1f\n", c, ms / 1000, c ? ms / c : 0 }' "$set/all.times")"
  echo "$label: $(wc -l < "$set/files") sources, $files with functions read back; $functions functions" \
       "($clicks clicks); code pages: $lines lines compared, $heads heads looked at, $codeDiffer differ;" \
       "metric values: $values compared," \
       "$valueDiffer differ ($metricDiffer functions); $differ difference lines; $messages message boxes," \
       "$failed failed runs; probe select ${selectSeconds} s, ${perClick} ms a click; ${seconds} s wall"
  [ $((differ + messages + failed)) -eq 0 ] || status=1
  if [ -n "${KELVO_KEEP_WORK:-}" ]; then mkdir -p "$KELVO_KEEP_WORK" && cp -r "$set" "$KELVO_KEEP_WORK/"; fi
done
exit $status
