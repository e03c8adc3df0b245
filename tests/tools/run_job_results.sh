#!/usr/bin/env bash
# scripts/run.sh --headless and its results folder: a second run of a project while the first
# is still writing refuses in one line (exit 2) and leaves the first run and the folder
# whole; a different project of the same name keeps its results apart and replaces none of
# the first one's; a results folder that cannot be written is named with the reason in one
# line (exit 2), also for root.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
source "$(dirname "$0")/lib/run_job_env.sh" run_job_results "$1" "$2"
first_pid=""
# The first run is let go before the tree is removed.
trap ': > "$tmp/go"; [ -z "$first_pid" ] || wait "$first_pid" || true; chmod -R u+rwx "$tmp"; [ -n "${KEEP:-}" ] || rm -rf "$tmp"' EXIT

# refused NAME TEXT: the job wrote one line, holding TEXT, and no summary.
refused() {
  [ "$(wc -l < "$tmp/$1.err")" = 1 ] || fail "$1: not one line:$(printf '\n')$(cat "$tmp/$1.err")"
  has "$1" err "$2"
  [ ! -s "$tmp/$1.out" ] || fail "$1: a summary: $(cat "$tmp/$1.out")"
}
source_file() { mkdir -p "$(dirname "$1")"; printf 'int %s(int x)\n{\n    return x + 1;\n}\n' "$2" > "$1"; }

# Two runs of one project at once: the first is held inside its load (a probe that waits for
# a file) while the second starts; the second refuses, the first ends well, and a later run
# takes the folder.
source_file "$tmp/busy/one.c" one
held="$tmp/held_bin"
mkdir -p "$held"
for f in "$KELVO_BIN"/*; do [ -f "$f" ] && ln -s "$f" "$held/"; done
rm "$held/probe"
cat > "$held/probe" <<EOF
#!/usr/bin/env bash
if [ "\$1" = project ]; then
  : > "$tmp/loading"
  for _ in \$(seq 600); do [ -e "$tmp/go" ] && break; sleep 0.1; done
fi
exec "$probe" "\$@"
EOF
chmod +x "$held/probe"
set +e
KELVO_BIN="$held" "$repo/scripts/run.sh" --headless "$tmp/busy" > "$tmp/first.out" 2> "$tmp/first.err" &
first_pid=$!
set -e
for _ in $(seq 600); do [ -e "$tmp/loading" ] && break; sleep 0.1; done
[ -e "$tmp/loading" ] || fail "the first run did not reach its load: $(cat "$tmp/first.err")"
job second 2 "$tmp/busy"
refused second "another run is writing to $repo/build/run/busy"
: > "$tmp/go"
set +e
wait "$first_pid"
status=$?
set -e
first_pid=""
[ "$status" = 0 ] || fail "first: exit $status: $(tail -5 "$tmp/first.err") $(cat "$tmp/first.out")"
has first out "analysed    1 of 1 parsed files"
[ -f "$repo/build/run/busy/reports/one.c_vrr_rep.txt" ] || fail "first: no rule report"
[ -f "$repo/build/run/busy/.kelvo-run" ] || fail "first: the folder lost its marker"
job third 0 "$tmp/busy"
has third err "replacing the results of the earlier run in $repo/build/run/busy"
[ -f "$repo/build/run/busy/reports/one.c_vrr_rep.txt" ] || fail "third: no rule report"

# Two projects of one folder name: each keeps its own results folder, and a later run of
# either replaces only its own. So do two single files of one name without extension.
source_file "$tmp/a/src/alpha.c" alpha
source_file "$tmp/b/src/beta.c" beta
job src_a 0 "$tmp/a/src"
job src_b 0 "$tmp/b/src"
has src_b out "$repo/build/run/src-2"
[ -f "$repo/build/run/src/reports/alpha.c_vrr_rep.txt" ] || fail "the second src replaced the first one's results"
[ -f "$repo/build/run/src-2/reports/beta.c_vrr_rep.txt" ] || fail "src_b: no rule report in src-2"
job src_a_again 0 "$tmp/a/src"
has src_a_again err "replacing the results of the earlier run in $repo/build/run/src"
has src_a_again out "$repo/build/run/src"
[ -f "$repo/build/run/src-2/reports/beta.c_vrr_rep.txt" ] || fail "src_a_again replaced the second src's results"
[ ! -e "$repo/build/run/src-3" ] || fail "src_a_again took a new folder"
source_file "$tmp/c/unit.c" unit_c
cp "$tmp/c/unit.c" "$tmp/c/unit.cpp"
job unit_c 0 "$tmp/c/unit.c"
job unit_cpp 0 "$tmp/c/unit.cpp"
[ -f "$repo/build/run/unit/reports/unit.c_vrr_rep.txt" ] || fail "unit.cpp replaced unit.c's results"
[ -f "$repo/build/run/unit-2/reports/unit.cpp_vrr_rep.txt" ] || fail "unit_cpp: no rule report in unit-2"

# A results folder that cannot be written: below a regular file (which stops root as well),
# a regular file itself, and a folder without write permission to a user without root's
# privilege.
: > "$tmp/plain"
job below_file 2 --out "$tmp/plain/out" "$tmp/a/src"
refused below_file "run.sh: cannot write the results folder $tmp/plain/out: Not a directory"
job is_file 2 --out "$tmp/plain" "$tmp/a/src"
refused is_file "run.sh: cannot write the results folder $tmp/plain: not a folder"
mkdir -p "$tmp/closed"
chmod 555 "$tmp/closed"
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --inh-caps=-dac_override,-dac_read_search --bounding-set=-dac_override,-dac_read_search)
fi
job closed 2 --out "$tmp/closed/out" "$tmp/a/src"
refused closed "run.sh: cannot write the results folder $tmp/closed/out: Permission denied"
job closed_itself 2 --out "$tmp/closed" "$tmp/a/src"
refused closed_itself "run.sh: cannot write the results folder $tmp/closed: Permission denied"
as_user=()

echo "run_job_results: ok"
