#!/usr/bin/env bash
# A stop asked during a real load of binutils' libctf/ (its first three sources and the
# headers beside them, the folders they include from given in incl_path.txt): the run ends
# before the next source, the file under way is loaded whole, the documents are saved with
# the files loaded and the project is not complete, so its tree shows those files and the
# next load parses the rest and completes the project. No sanitizer report.
set -euo pipefail
source "$(dirname "$0")/lib/realcode.sh"
probe="$1"
realcode_setup load_stop_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT
fail() { echo "load_stop_realcode: $*"; exit 1; }
tab="$(printf '\t')"

libctf="$corpus/libctf"
[ -d "$libctf" ] || { echo "load_stop_realcode: skipped (no $libctf)"; exit 0; }
root="$tmp/src/libctf"
mkdir -p "$root"
cp "$libctf"/*.h "$root/"
mapfile -t sources < <(find "$libctf" -maxdepth 1 -name '*.c' | LC_ALL=C sort | head -3)
cp "${sources[@]}" "$root/"
# The headers a configured build makes (config.h, bfd.h, bfdver.h), as the comparison scripts
# write them.
python3 -c 'import sys; sys.path.insert(0, sys.argv[1]); import binutils_projects as b; b.write_stubs(sys.argv[2], sys.argv[3])' \
  "$source_dir/bench" "$corpus" "$tmp/stubs"
printf '%s\n' "$tmp/stubs" "$root" "$corpus/include" "$corpus/bfd" > "$prog/incl_path.txt"
mapfile -t files < <(find "$root" -name '*.c' | LC_ALL=C sort)

# load OUT [OPTION...]: a load of the copy; its output in OUT, its exit in OUT.exit.
load() {
  local out="$1"
  shift
  set +e
  "$probe" project load --prog "$prog" --all-files "$@" "$root" > "$out" 2> "$out.err"
  echo $? > "$out.exit"
  set -e
  if grep -E 'Sanitizer|runtime error' "$out.err" > /dev/null; then
    fail "a sanitizer report: $(grep -m3 -E 'Sanitizer|runtime error' "$out.err")"
  fi
}
outcome() { awk -F'\t' -v f="$2" '$1 == "file" && $2 == f { print $3 }' "$1"; }

load "$tmp/stopped" --stop-at 2
[ "$(cat "$tmp/stopped.exit")" = 1 ] || fail "a stopped load exits $(cat "$tmp/stopped.exit"), not 1"
grep -x stopped "$tmp/stopped" > /dev/null || fail "the load does not say it stopped"
for i in 0 1; do
  [ "$(outcome "$tmp/stopped" "${files[$i]}")" = parsed ] || fail "${files[$i]} was not parsed before the stop"
done
[ "$(outcome "$tmp/stopped" "${files[2]}")" = skipped ] || fail "the stop was not honoured before ${files[2]}"
prj="$prog/libctf/libctf.prj"
grep "^prj$tab$prj${tab}saved$" "$tmp/stopped" > /dev/null || fail "the project document was not saved"
"$probe" project show "$prj" > "$tmp/show" || fail "the saved document does not load"
awk -F'\t' '$1 == "file" { print $4 }' "$tmp/show" | LC_ALL=C sort > "$tmp/listed"
printf '%s\n' "${files[0]}" "${files[1]}" > "$tmp/listed.expected"
cmp -s "$tmp/listed.expected" "$tmp/listed" || fail "the document lists $(tr '\n' ' ' < "$tmp/listed")"
grep -q "^complete${tab}1$" "$tmp/show" && fail "a stopped load marked the project complete"
# The tree of a load reads the rule catalogue the project's rule checks need.
cp "$(dirname "$probe")/c_cpp_rules.xml" "$prog/"
"$probe" tree --prog "$prog" --folder "$root" "$prj" > "$tmp/tree" || fail "probe tree: exit $?"
grep -x "complete${tab}0" "$tmp/tree" > /dev/null || fail "the tree takes the stopped project as complete"
[ "$(grep -c "^path$tab" "$tmp/tree")" = 2 ] || fail "the tree does not show the two files loaded"
[ "$(awk -F'\t' '$1 == "item" && $3 < 10000 && $3 > 0' "$tmp/tree" | wc -l)" -gt 0 ] ||
  fail "the tree shows no function of the files loaded"

# The next load keeps the two, parses the third and completes the project.
load "$tmp/again"
[ "$(cat "$tmp/again.exit")" = 0 ] || fail "the load after the stop exits $(cat "$tmp/again.exit")"
[ "$(outcome "$tmp/again" "${files[0]}")" = reused ] || fail "the first file was not reused"
[ "$(outcome "$tmp/again" "${files[2]}")" = parsed ] || fail "the third file was not parsed"
"$probe" project show "$prj" | grep -x "complete${tab}1" > /dev/null || fail "the project is not complete after the next load"
echo "load_stop_realcode: ok ($(grep -c "^item$tab" "$tmp/tree") items after the stop)"
