# Sourced by the probe select checks: load_ui_project PROBE FIXTURES loads the fixture project
# (FIXTURES/ui/project) with every file into a fresh program folder. Sets project, tmp (removed
# on exit), prog and prj; calls the script's fail when the load fails.
load_ui_project() {
  project="$(cd "$2" && pwd)/ui/project"
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  prog="$tmp/prog"
  mkdir -p "$prog"
  local f
  for f in specinfo.txt met_val.xml sys_incl.txt Cppclass.dat c_cpp_rules.xml java_rules.xml kelvo.ini; do
    [ -f "$(dirname "$1")/$f" ] && cp "$(dirname "$1")/$f" "$prog/"
  done
  "$1" project load --prog "$prog" --all-files "$project" > /dev/null || fail "the fixture does not load"
  prj="$prog/project/project.prj"
}
