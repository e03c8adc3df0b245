#!/usr/bin/env bash
# The navigation tree's folder build on generated projects (probe tree): for each N given
# (default 1000 and 5000), N empty source files in folders of 50, and the project document the
# loading run would write for them, 20 functions a file. Prints the build's wall and processor
# seconds (the best of three runs) and the ratio of each to the first N's; each file is found
# by its path in one pass over the document, so the time should grow with N, not N squared.
#   bench/tree_build.sh PROBE [N]...
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROBE [N]..."; exit 2; }
probe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 5000)
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog"
cp "$here/data/c_cpp_rules.xml" "$here/data/java_rules.xml" "$here/data/met_val.xml" "$work/prog/"

first=""
for n in "${sizes[@]}"; do
  root="$work/p$n/proj"
  python3 - "$root" "$n" "$work/p$n.prj" <<'PY'
import os, sys
root, count, prj = sys.argv[1], int(sys.argv[2]), sys.argv[3]
parts, function = ['<Project Name="proj" IfComplete="1"><FileInfo>'], 1
for index in range(1, count + 1):
    folder = os.path.join(root, f"dir{index // 50}")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, f"file{index}.c")
    open(path, "w").close()
    funs = "".join(f'<Fun Id="{(function + f) % 9999 + 1}" Name="f{f}"/>' for f in range(20))
    function += 20
    parts.append(f'<File Index="{index}" WholePath="{path}"><ObjDef>{funs}</ObjDef></File>')
parts.append('</FileInfo><FileUseTree/></Project>')
open(prj, "w").write("".join(parts))
PY
  best=""
  for run in 1 2 3; do
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$probe" tree --prog "$work/prog" --folder "$root" "$work/p$n.prj" > "$work/out"
    read -r wall user sys < "$work/time"
    cpu=$(echo "$user + $sys" | bc)
    if [ -z "$best" ] || [ "$(echo "$cpu < ${best#* }" | bc)" = 1 ]; then best="$wall $cpu"; fi
  done
  items=$(grep -c '^item' "$work/out")
  read -r wall cpu <<< "$best"
  [ -n "$first" ] || first="$cpu"
  echo "$n files: $items items, $wall s wall, $cpu s processor, $(echo "scale=2; $cpu / $first" | bc) x the first"
done
