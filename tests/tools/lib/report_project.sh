# Shared by the real-code report checks: source it, then call report_project_load.

# report_project_load PROBE TMP FOLDER [FILE...]: a program folder TMP/prog with the probe's
# data files and the largest line limit, the sources in TMP/src (only the FILEs of FOLDER when
# given, so the sample stays small enough for the sanitizer build on two processors; else the
# whole folder), then a project load of TMP/src whose output goes to TMP/load.txt.
report_project_load() {
  local probe="$1" tmp="$2" folder="$3" bin f
  shift 3
  bin="$(dirname "$probe")"
  mkdir -p "$tmp/prog"
  for f in specinfo.txt met_val.xml sys_incl.txt c_cpp_rules.xml java_rules.xml crule.rul java_rule.rul forbiden.txt Cppclass.dat; do
    [ -f "$bin/$f" ] && cp "$bin/$f" "$tmp/prog/"
  done
  printf '_max_file_len=100000\n' > "$tmp/prog/kelvo.ini"
  if [ $# -gt 0 ]; then
    mkdir -p "$tmp/src"
    for f in "$@"; do cp "$folder/$f" "$tmp/src/"; done
  else
    cp -r "$folder" "$tmp/src"
  fi
  "$probe" project load --prog "$tmp/prog" "$tmp/src" > "$tmp/load.txt" 2> /dev/null || true
}
