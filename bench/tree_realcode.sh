#!/usr/bin/env bash
# The navigation tree on real code: loads a folder as the report checks load it (probe project
# load, every file), builds its tree as the desktop program does (probe tree) and compares, file
# by file, the tree's items with the project document's obj records (probe project show): ids,
# names and nesting must be equal. Prints the load and build times (wall and processor seconds)
# and the item count.
#   bench/tree_realcode.sh PROBE FOLDER...
# e.g. bench/tree_realcode.sh build/release/bin/probe bench/corpus/binutils/libctf /usr/src/googletest
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 PROBE FOLDER..."; exit 2; }
probe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog"
for f in "$here"/data/*; do
  case "$(basename "$f")" in CMakeLists.txt|README.md) ;; *) cp "$f" "$work/prog/" ;; esac
done

# As the report checks load a project: the longest sources the settings allow.
printf '_max_file_len=100000\n' > "$work/prog/kelvo.ini"

timed() {  # timed NAME COMMAND...: runs it, output to $work/NAME.out, times to $work/NAME.time
  local name="$1"
  shift
  /usr/bin/time -f '%e %U %S' -o "$work/$name.time" "$@" > "$work/$name.out" 2> "$work/$name.err" || true
}

status=0
for folder in "$@"; do
  folder="$(cd "$folder" && pwd)"
  name="$(basename "$folder")"
  rm -rf "${work:?}/prog/$name"
  timed load "$probe" project load --prog "$work/prog" --all-files "$folder"
  prj="$work/prog/$name/$name.prj"
  [ -f "$prj" ] || { echo "$name: no project document: $(head -3 "$work/load.err")"; status=1; continue; }
  echo "$name: $(grep -c '^file' "$work/load.out") files loaded, $(grep -c '^failed' "$work/load.out") failed"
  timed tree "$probe" tree --prog "$work/prog" --folder "$folder" "$prj"
  "$probe" project show "$prj" > "$work/show.out"
  python3 - "$work/tree.out" "$work/show.out" "$name" "$work/load.time" "$work/tree.time" <<'PY' || status=1
import sys
tree_lines, show_lines = open(sys.argv[1]).read().splitlines(), open(sys.argv[2]).read().splitlines()
name = sys.argv[3]
load = open(sys.argv[4]).read().splitlines()[-1].split()
build = open(sys.argv[5]).read().splitlines()[-1].split()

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

shown, stack, items = {}, [], 0
for line in tree_lines:
    f = line.split('\t')
    if f[0] != 'item': continue
    items += 1
    depth, node_id, text = int(f[1]), int(f[2]), f[6]
    del stack[depth:]
    stack.append(node_id)
    files = [i for i in stack if 20000 < i < 30000]
    if not files or node_id == files[-1]: continue
    parent = stack[-2]
    parent_kind, parent_id = ('file', 0) if parent == files[-1] else record(parent)
    kind, own = record(node_id)
    shown.setdefault(files[-1] - 20000, []).append((kind, own, text, parent_kind, parent_id))

files_in_tree = sum(1 for l in tree_lines if l.startswith('path\t'))
differ = [i for i in set(expected) | set(shown) if expected.get(i, []) != shown.get(i, [])]
print(f"{name}: {files_in_tree} files, {items} items; load {load[0]} s wall, "
      f"{float(load[1]) + float(load[2]):.2f} s processor; tree {build[0]} s wall, "
      f"{float(build[1]) + float(build[2]):.2f} s processor; "
      + ("items equal the obj records" if not differ else f"{len(differ)} files differ, e.g. index {sorted(differ)[0]}"))
sys.exit(1 if differ else 0)
PY
done
exit $status
