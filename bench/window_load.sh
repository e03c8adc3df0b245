#!/usr/bin/env bash
# The desktop program's open of a folder (bench_window_load: the real main window on Qt's
# offscreen platform, its loading dialog, failed-files list and tree) against the headless
# load `probe project load` of the same folder, each parsing afresh in a program folder of its
# own with the same include folders (bench/lib/real_folder.sh). Prints per folder the files,
# the failed, wall and processor seconds of both, and the window's ratio to the probe: of its
# load (confirmed open to the loading dialog's close) and of its whole open (to the tree shown).
#   bench/window_load.sh BIN [FOLDER...]
# BIN is the folder of a release build with the benchmarks (-DKELVO_BENCH=ON); without
# FOLDER, binutils' libctf and zlib (bench/corpus_c.sh) and googletest's googletest/src with
# googletest/include (the window walks an include folder outside the project for sources, the
# probe does not: googletest/ would give the window 76 files to the probe's 11; without it
# both fail the same files, which include "src/..."). A FOLDER=INCLUDES argument
# (folders separated by ':') gives a folder its include folders. Run on processors of its
# own, e.g. taskset -c 4,5 bench/window_load.sh build/release/bin
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BIN [FOLDER...]"; exit 2; }
bin="$(cd "$1" && pwd)"
shift
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# program_folder and include_folders.
. "$here/bench/lib/real_folder.sh"

folders=("$@")
if [ ${#folders[@]} -eq 0 ]; then
  "$here/bench/corpus_c.sh"
  gtest=/usr/src/googletest/googletest
  folders=("$here/bench/corpus/binutils/libctf" "$here/bench/corpus/binutils/zlib" "$gtest/src=$gtest/include")
fi

# CPU seconds (user + system) and wall seconds of a command, as "WALL CPU".
timed() {
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" > "$work/out" 2> "$work/err" || true
  # A command that failed has time's note on the first line.
  tail -n 1 "$work/time" | awk '{ printf "%.2f %.2f\n", $1, $2 + $3 }'
}

printf '%-12s %5s %6s  %-13s %-13s %-13s  %s\n' folder files failed 'probe s/cpu' 'load s/cpu' 'open s/cpu' \
  'cpu ratio load/open'
for argument in "${folders[@]}"; do
  folder="$(cd "${argument%%=*}" && pwd)"
  if [ "$argument" != "${argument#*=}" ]; then
    includes="$(tr ':' '\n' <<< "${argument#*=}")"
  else
    includes="$(include_folders "$folder")"
  fi
  rm -rf "$work/prog"
  program_folder "$work/prog"
  printf '%s\n' "$includes" > "$work/prog/incl_path.txt"
  read -r probe_wall probe_cpu < <(timed "$bin/probe" project load --prog "$work/prog" --reparse --all-files "$folder")
  probe_failed="$(grep -c '^failed' "$work/out" || true)"
  read -r _ _ files _ failed _ load_wall load_cpu _ open_wall open_cpu < <(
    KELVO_WINDOW_FOLDERS="$folder" KELVO_WINDOW_INCLUDES="$(paste -sd: <<< "$includes")" "$bin/bench_window_load" \
      2> "$work/err" || { grep -v 'propagateSizeHints\|XDG_RUNTIME_DIR' "$work/err" >&2; })
  [ "$failed" = "$probe_failed" ] || echo "$(basename "$folder"): the window failed $failed files, the probe $probe_failed" >&2
  printf '%-12s %5s %6s  %5s %-7s %5s %-7s %5s %-7s  %.2f %.2f\n' "$(basename "$folder")" "$files" "$failed" \
    "$probe_wall" "$probe_cpu" "$load_wall" "$load_cpu" "$open_wall" "$open_cpu" \
    "$(echo "$load_cpu / $probe_cpu" | bc -l)" "$(echo "$open_cpu / $probe_cpu" | bc -l)"
done
