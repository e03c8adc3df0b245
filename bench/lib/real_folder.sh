# Sourced by the real-code benches that open a corpus folder as a project. Expects $here (the
# repository) and $work (a scratch folder).

# program_folder DIR: the data files, the longest sources and no file-count limit.
program_folder() {
  mkdir -p "$1"
  for f in "$here"/data/*; do
    case "$(basename "$f")" in CMakeLists.txt|README.md) ;; *) cp "$f" "$1/" ;; esac
  done
  printf '_max_file_len=100000\n_max_file_count=100000\n' > "$1/kelvo.ini"
}

# include_folders FOLDER: one a line, as incl_path.txt lists them: for a binutils folder the
# generated headers of a configured build, the folder and the shared include folder; else the
# folder and each include folder below it with its parent.
include_folders() {
  local folder="$1" corpus
  corpus="$(dirname "$folder")"
  if [ -f "$corpus/include/ansidecl.h" ] && [ -f "$corpus/bfd/bfd-in2.h" ]; then
    python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import binutils_projects as b; b.write_stubs(sys.argv[2], sys.argv[3])' \
      "$here/bench" "$corpus" "$work/stubs"
    cp -n "$corpus"/bfd/*.h "$work/stubs/"
    printf '%s\n' "$work/stubs" "$folder" "$corpus/include"
  else
    echo "$folder"
    find "$folder" -type d -name include | LC_ALL=C sort | while read -r include; do
      echo "$include"
      dirname "$include"
    done
  fi
}
