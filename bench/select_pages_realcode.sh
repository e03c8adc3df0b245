#!/usr/bin/env bash
# The result pages on real code, in the program and in the probe: the program opens a folder
# under a virtual X server (the screens harness's --select-pages), clicks every file item and
# every analysable item below it and prints what the code, metric and flow pages show; then
#  - every flow page is compared with `probe flowpage`'s drawing of the same node on the same
#    width (one probe per file);
#  - for the file item and the first N functions of each file (--per-file N, default 2; "all"
#    for every item), each page is compared with `probe select --page` for the same click.
# Prints per folder the clicks, the comparisons and the differences per page, and the code
# page's largest rebuild time. The include folders are those bench/tree_realcode.sh gives.
#   bench/select_pages_realcode.sh PROBE KELVO_SCREENS [--per-file N] FOLDER...
# e.g. bench/select_pages_realcode.sh build/release/bin/probe build/release/bin/kelvo_screens \
#        bench/corpus/binutils/libctf /usr/src/googletest
set -euo pipefail
usage() { echo "usage: $0 PROBE KELVO_SCREENS [--per-file N] FOLDER..."; exit 2; }
[ $# -ge 3 ] || usage
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
probe="$(absolute "$1")"
screens="$(absolute "$2")"
shift 2
perFile=2
if [ "$1" = --per-file ]; then perFile="$2"; shift 2; fi
[ $# -ge 1 ] || usage
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# program_folder and include_folders.
. "$here/bench/lib/real_folder.sh"

# page_of OUT FILEID ID PAGE: the lines the program printed for that click and page.
page_of() {
  awk -F'\t' -v f="$2" -v i="$3" -v p="$4" '
    $1 == "select" { on = ($2 == f && $3 == i); page = ""; next }
    $1 == "page" { page = $2; next }
    $1 == "time" || $1 == "unlike" || $1 == "message" || $1 == "width" { next }
    on && page == p { print }' "$1"
}

status=0
for folder in "$@"; do
  folder="$(cd "$folder" && pwd)"
  name="$(basename "$folder")"
  rm -rf "${work:?}/gui"
  program_folder "$work/gui"
  include_folders "$folder" > "$work/gui/incl_path.txt"
  xvfb-run -a "$screens" --prog "$work/gui" --select-pages "$folder" > "$work/gui.out" 2> "$work/gui.err" || {
    echo "$name: the program did not show the tree: $(head -3 "$work/gui.err")"
    status=1
    continue
  }
  prj="$work/gui/$name/$name.prj"
  clicks=$(grep -c '^select' "$work/gui.out" || true)
  unlike=$(grep -c '^unlike' "$work/gui.out" || true)
  messages=$(grep -c '^message' "$work/gui.out" || true)

  # The flow page of every click against probe flowpage, one probe per file.
  declare -A flowDiffer=()
  flowCompared=0
  flowDiffers=0
  grep '^select' "$work/gui.out" | cut -f2 | sort -u > "$work/files"
  "$probe" tree --prog "$work/gui" --folder "$folder" "$prj" |
    awk -F'\t' '$1 == "path" { print $2 "\t" $3 }' > "$work/paths"
  while IFS=$'\t' read -r fileId path; do
    grep -qx "$fileId" "$work/files" || continue
    # The page's width can change from click to click (a scroll bar): one probe per width.
    : > "$work/flowpage"
    for width in $(awk -F'\t' -v f="$fileId" '$1 == "select" { on = ($2 == f) } on && $1 == "width" { print $2 }' "$work/gui.out" | sort -u); do
      ids=$(awk -F'\t' -v f="$fileId" -v w="$width" '$1 == "select" { on = ($2 == f); id = $3 } on && $1 == "width" && $2 == w { print id }' "$work/gui.out" | tr '\n' ' ')
      # shellcheck disable=SC2086
      "$probe" flowpage --prog "$work/gui" --root "$folder" --width "$width" "$path" $ids 2> /dev/null |
        awk -v w="$width" '$1 == "select" { print $0 "\t" w; next } { print }' >> "$work/flowpage" || true
    done
    ids=$(awk -F'\t' -v f="$fileId" '$1 == "select" && $2 == f { print $3 }' "$work/gui.out" | tr '\n' ' ')
    for id in $ids; do
      width=$(awk -F'\t' -v f="$fileId" -v i="$id" '$1 == "select" { on = ($2 == f && $3 == i) } on && $1 == "width" { print $2; exit }' "$work/gui.out")
      page_of "$work/gui.out" "$fileId" "$id" flow > "$work/a"
      awk -F'\t' -v i="$id" -v w="$width" '$1 == "select" { on = ($2 == i && $3 == w); next } on' "$work/flowpage" > "$work/b"
      flowCompared=$((flowCompared + 1))
      cmp -s "$work/a" "$work/b" || { flowDiffers=$((flowDiffers + 1)); echo "DIFFER flowpage $path $id"; }
    done
  done < "$work/paths"

  # Each page of the file item and its first functions against probe select.
  declare -A compared=([code]=0 [metric]=0 [flow]=0) differs=([code]=0 [metric]=0 [flow]=0)
  awk -F'\t' -v n="$perFile" '
    $1 == "select" { take = 0; if ($3 == $2) count = 0; else if (n != "all" && count++ >= n) next; take = 1; click = $2 "\t" $3 }
    $1 == "width" && take { print click "\t" $2 }' "$work/gui.out" > "$work/sample"
  while IFS=$'\t' read -r fileId id width; do
    for page in code metric flow; do
      "$probe" select --prog "$work/gui" --folder "$folder" --page "$page" --width "$width" "$prj" "$fileId/$id" 2> /dev/null |
        grep -E '^(text|node|link|note)	' > "$work/b" || true
      page_of "$work/gui.out" "$fileId" "$id" "$page" > "$work/a"
      compared[$page]=$((compared[$page] + 1))
      cmp -s "$work/a" "$work/b" || { differs[$page]=$((differs[$page] + 1)); echo "DIFFER select $page $fileId/$id"; }
    done
  done < "$work/sample"
  slowest=$(awk -F'\t' '$1 == "time" && $2 == "code" && $3 > m { m = $3 } END { print m + 0 }' "$work/gui.out")
  echo "$name: $clicks clicks, $messages messages, $unlike pages unlike their widgets;" \
       "flow vs flowpage: $flowDiffers of $flowCompared differ;" \
       "vs probe select: code ${differs[code]} of ${compared[code]}, metric ${differs[metric]} of ${compared[metric]}," \
       "flow ${differs[flow]} of ${compared[flow]} differ; slowest code page ${slowest} ms"
  [ $((flowDiffers + differs[code] + differs[metric] + differs[flow] + unlike)) -eq 0 ] || status=1
done
exit $status
