#!/usr/bin/env bash
# The navigation tree on real code: loads a folder as the report checks load it (probe project
# load, every file), with the include folders a build of it gives the compiler, builds its tree
# as the desktop program does (probe tree) and compares, file by file, the tree's items with
# the project document's obj records (probe project show): ids, names and nesting must be
# equal. Prints the load and build times (wall and processor seconds) and the item count.
# With --gui, the program itself opens the folder too, under a virtual X server (the screens
# harness's --open-tree): its tree widget's items are compared the same way with the document
# its load wrote, and the times of its loading dialog and of its tree build are printed.
# The include folders: for a folder of the binutils corpus the generated headers
# (bench/binutils_projects.py's stubs, with bfd/'s headers beside them, since the open would
# load the sources of a listed include folder), the folder itself and include/ beside it; for
# any other, the folder, every folder named include below it and their parents.
#   bench/tree_realcode.sh PROBE [--gui KELVO_SCREENS] FOLDER...
# e.g. bench/tree_realcode.sh build/release/bin/probe --gui build/release/bin/kelvo_screens \
#        bench/corpus/binutils/libctf /usr/src/googletest
set -euo pipefail
usage() { echo "usage: $0 PROBE [--gui KELVO_SCREENS] FOLDER..."; exit 2; }
[ $# -ge 2 ] || usage
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
probe="$(absolute "$1")"
shift
screens=""
if [ "$1" = --gui ]; then
  [ $# -ge 3 ] || usage
  screens="$(absolute "$2")"
  shift 2
fi
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# program_folder and include_folders.
. "$here/bench/lib/real_folder.sh"

timed() {  # timed NAME COMMAND...: runs it, output to $work/NAME.out, times to $work/NAME.time
  local name="$1"
  shift
  /usr/bin/time -f '%e %U %S' -o "$work/$name.time" "$@" > "$work/$name.out" 2> "$work/$name.err" || true
}

# compare LABEL TREE SHOW TIMES: the tree's items (lines "item DEPTH ID ... TEXT") below each
# file item against the document's obj records; prints the label, the counts and TIMES.
compare() {
  python3 - "$@" <<'PY'
import sys
label, tree_file, show_file, times = sys.argv[1:5]
tree_lines, show_lines = open(tree_file).read().splitlines(), open(show_file).read().splitlines()

# The document's objects per file: (kind, id, name, parent kind, parent id).
expected = {}
for line in show_lines:
    f = line.split('\t')
    if f[0] == 'obj':
        expected.setdefault(int(f[1]), []).append((f[2], int(f[3]), f[4], f[5], int(f[6])))

# The tree's items below each file item, turned back into the same records.
def record(node_id):
    if 40000 <= node_id < 50000: return 'namespace', node_id - 40000
    if 50000 <= node_id < 60000: return 'class', node_id - 50000
    return 'fun', node_id

shown, stack, items, files = {}, [], 0, 0
for line in tree_lines:
    f = line.split('\t')
    if f[0] != 'item': continue
    items += 1
    depth, node_id, text = int(f[1]), int(f[2]), f[-1]
    del stack[depth:]
    stack.append(node_id)
    in_files = [i for i in stack if 20000 < i <= 30000]
    if not in_files: continue
    if node_id == in_files[-1]:
        files += 1
        continue
    parent = stack[-2]
    parent_kind, parent_id = ('file', 0) if parent == in_files[-1] else record(parent)
    kind, own = record(node_id)
    shown.setdefault(in_files[-1] - 20000, []).append((kind, own, text, parent_kind, parent_id))

differ = [i for i in set(expected) | set(shown) if expected.get(i, []) != shown.get(i, [])]
print(f"{label}: {files} files, {items} items; {times}; "
      + ("items equal the obj records" if not differ else f"{len(differ)} files differ, e.g. index {sorted(differ)[0]}"))
sys.exit(1 if differ or files == 0 else 0)
PY
}

# seconds NAME: "W s wall, P s processor" of $work/NAME.time.
seconds() {
  read -r wall user sys < <(tail -1 "$work/$1.time")
  echo "$wall s wall, $(echo "$user + $sys" | bc) s processor"
}

status=0
for folder in "$@"; do
  folder="$(cd "$folder" && pwd)"
  name="$(basename "$folder")"
  rm -rf "${work:?}/prog"
  program_folder "$work/prog"
  include_folders "$folder" > "$work/prog/incl_path.txt"
  timed load "$probe" project load --prog "$work/prog" --all-files "$folder"
  prj="$work/prog/$name/$name.prj"
  [ -f "$prj" ] || { echo "$name: no project document: $(head -3 "$work/load.err")"; status=1; continue; }
  echo "$name: $(grep -c '^file' "$work/load.out") files loaded, $(grep -c '^failed' "$work/load.out") failed"
  timed tree "$probe" tree --prog "$work/prog" --folder "$folder" "$prj"
  "$probe" project show "$prj" > "$work/show.out"
  compare "$name (probe)" "$work/tree.out" "$work/show.out" "load $(seconds load); tree $(seconds tree)" || status=1

  [ -n "$screens" ] || continue
  rm -rf "${work:?}/gui"
  program_folder "$work/gui"
  cp "$work/prog/incl_path.txt" "$work/gui/"
  timed gui xvfb-run -a "$screens" --prog "$work/gui" --open-tree "$folder"
  grep -E -m3 'told|failed|Sanitizer' "$work/gui.err" || true
  if [ "$(grep -x -c 'end	tree-shown' "$work/gui.out")" != 1 ]; then
    echo "$name (program): no tree shown: $(grep '^end' "$work/gui.out" || head -3 "$work/gui.err")"
    status=1
    continue
  fi
  "$probe" project show "$work/gui/$name/$name.prj" > "$work/gui_show.out"
  compare "$name (program)" "$work/gui.out" "$work/gui_show.out" \
    "loading dialog $(grep '^load' "$work/gui.out" | cut -f2) s, tree $(grep '^tree' "$work/gui.out" | cut -f2) s wall; whole program $(seconds gui)" ||
    status=1
done
exit $status
