#!/usr/bin/env bash
# probe anly and probe calltree on real code: a sample of binutils' C files
# (bench/corpus_c.sh) parsed by probe parse under a source root, then for each file that
# went through the pipeline one analysis run and one call-tree run, both headless. Each run
# exits 0 with nothing on standard error (no sanitizer report); the analysis run ends with
# its done message; the call tree covers every free function of the file that calls or is
# called (--verify) and holds a root whenever the file defines a function.
# KELVO_REALCODE_SAMPLE widens the sample (default 4 here; "all" for every file).
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/realcode.sh"
probe="$1"
export KELVO_REALCODE_SAMPLE="${KELVO_REALCODE_SAMPLE:-4}"
realcode_setup anly_realcode "$probe" "$2" || exit 0
trap 'rm -rf "$tmp"' EXIT

fail() { echo "anly_realcode: $*"; exit 1; }
tab="$(printf '\t')"

# Run one probe command; fail on a non-zero exit or anything on standard error.
run_clean() {
  local what="$1"; shift
  set +e
  "$probe" "$@" > "$tmp/out" 2> "$tmp/err"
  local code=$?
  set -e
  [ "$code" -eq 0 ] || fail "$what: exit $code: $(head -n 5 "$tmp/err")"
  [ ! -s "$tmp/err" ] || fail "$what: $(head -n 5 "$tmp/err")"
}

mapfile -t files < "$tmp/files"
realcode_parse anly_realcode --root "$corpus"

analysed=0
roots=0
while IFS="$tab" read -r src result base; do
  [ "$result" = 1 ] || continue
  run_clean "$src: anly" anly --prog "$prog" --root "$corpus" "$src"
  grep "^END${tab}done$tab" "$tmp/out" > /dev/null || fail "$src: the analysis run did not end with done"
  run_clean "$src: calltree" calltree --prog "$prog" --root "$corpus" --verify "$src"
  listed=$(grep -c . "$tmp/out" || true)
  defined=$(awk '$1 > 0 && $1 < 70000' "$base.fun" 2> /dev/null | grep -c . || true)
  if [ "$defined" -gt 0 ] && [ "$listed" -eq 0 ]; then fail "$src: no call-tree root for $defined functions"; fi
  roots=$((roots + listed))
  analysed=$((analysed + 1))
done < <(grep "^/" "$tmp/parsed")
[ "$analysed" -gt 0 ] || fail "no file went through the pipeline"
echo "anly_realcode: ok ($analysed of ${#files[@]} real C files analysed; $roots call-tree roots)"
