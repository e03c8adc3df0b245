#!/usr/bin/env bash
# The probe's interface over its whole command list: every command answers --help and -h
# with its usage and exit 0 and writes nothing; every command given an input that does not
# exist exits non-zero and says so on standard error; an unknown command is named before the
# list; a command that cannot write its output names the file and the system's reason. One row of the table below per command: a command the list names without a row
# fails the check, so a new command brings its row.
set -euo pipefail
source "$(dirname "$0")/lib/check.sh"
probe="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
tmp="$(mktemp -d)"
trap 'chmod -R u+rwx "$tmp"; rm -rf "$tmp"' EXIT

fail() { echo "probe_commands: $*"; exit 1; }

M="$tmp/missing"   # no file or folder of this name exists
P="$tmp/prog"      # an empty program folder
mkdir -p "$P" "$tmp/cwd"

# Each command with arguments whose input does not exist.
declare -A missing=(
  [anly]="--prog $P $M.c"
  [calltree]="--prog $P $M.c"
  [catalogue]="--prog $M"
  [check]="--prog $P $M.c"
  [check-ref]="--prog $P $M.ref"
  [cond]="$M --to 3"
  [expand]=""
  [expr]=""
  [flow]="$M"
  [flowpage]="--prog $P $M.c"
  [header]="--prog $P $M.h"
  [layout-judge]="--folders $M"
  [lines]="$M.c"
  [load]="$M"
  [lookup]="$M GetIfList 1"
  [macro]=""
  [metrics]="--prog $P $M.c"
  [open]="--prog $P --folder $M"
  [parse]="--prog $P $M.c"
  [paths]="$M 1"
  [preprocess]="--prog $P $M.c"
  [project]="load --prog $P $M"
  [reform]="--prog $P $M.c"
  [report]="all --prog $P $M.c $tmp/out"
  [rules]="--prog $P $M.c"
  [ruleset]="--prog $M"
  [scan]="--prog $P ${M}_full.pre"
  [select]="--prog $P --folder $M $M.prj"
  [thresholds]="--prog $M"
  [tree]="--prog $P --folder $M $M.prj"
  [settings]="--prog $M"
  [slice]="$M"
  [stdheader]="no_such_header.h"
  [tokens]="$M.c"
  [ulti]="$M x"
  [usweep]="$M"
  [viewer]="report $M.txt"
  [vio]="$M"
  [xml]="$M.xml"
)
# The other forms of the commands that have several.
more_missing=(
  "project show $M.prj"
  "project check --prog $P $M.prj"
  "project metrics --prog $P $M.prj"
  "paths $M --to 3"
  "xml --roundtrip $M.xml $tmp/out.xml"
  "viewer source $M.c"
)

"$probe" --help > "$tmp/list" || fail "probe --help: exit $?"
commands=$(awk '/^  [a-z]/ { print $1 }' "$tmp/list")
[ -n "$commands" ] || fail "probe --help lists no command"
for command in "${!missing[@]}"; do
  grep -x "$command" <<< "$commands" > /dev/null || fail "the table names $command, which the list does not"
done
for command in $commands; do
  [ "$(grep -cx "$command" <<< "$commands")" = 1 ] || fail "the list names $command more than once"
done

# Writing is watched with strace where it can run; the probe's working folder must stay empty
# in any case. LeakSanitizer cannot run under strace.
watch=()
if ASAN_OPTIONS=detect_leaks=0 strace -f -qq --seccomp-bpf -o /dev/null true 2> /dev/null; then
  watch=(strace -f -qq --seccomp-bpf -o "$tmp/trace" -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,truncate,symlink,symlinkat,link,linkat)
fi

for command in $commands; do
  [ "${missing[$command]+set}" = set ] || fail "$command has no row in the table of $(basename "$0")"
  for help in --help -h; do
    # Writing is watched on --help; -h takes the same way through the probe.
    tracer=()
    [ "$help" = -h ] || tracer=(${watch[@]+"${watch[@]}"})
    rm -f "$tmp/trace"
    set +e
    (cd "$tmp/cwd" && ASAN_OPTIONS=detect_leaks=0 ${tracer[@]+"${tracer[@]}"} "$probe" "$command" "$help" > "$tmp/help" 2> "$tmp/help.err")
    status=$?
    set -e
    [ "$status" = 0 ] || fail "probe $command $help: exit $status: $(head -3 "$tmp/help.err")"
    head -1 "$tmp/help" | grep "^usage: probe $command " > /dev/null || fail "probe $command $help: $(head -1 "$tmp/help")"
    [ -z "$(ls -A "$tmp/cwd")" ] || fail "probe $command $help wrote $(ls -A "$tmp/cwd")"
    if [ -f "$tmp/trace" ] && grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(|mkdir|rename|unlink|truncate|link\(' "$tmp/trace" > "$tmp/writes"; then
      fail "probe $command $help writes: $(head -3 "$tmp/writes")"
    fi
  done
  # The usage names every form the list names.
  awk -v c="$command" '$1 == c { sub(/^  [^ ]+ /, ""); print; next } /^  [a-z]/ { c = "" } /^    / && c != "" { sub(/^ +/, ""); print }' \
    "$tmp/list" > "$tmp/forms"
  while IFS= read -r form; do
    grep -F -- "probe $command $form" "$tmp/help" > /dev/null || fail "probe $command --help lacks the form: $form"
  done < "$tmp/forms"
done

run_missing() {
  local status
  set +e
  "$probe" "$@" > "$tmp/out.txt" 2> "$tmp/err.txt" < /dev/null
  status=$?
  set -e
  [ "$status" != 0 ] || fail "probe $*: exit 0 on a missing input"
  [ "$status" -lt 128 ] || fail "probe $*: ended by signal $((status - 128))"
  [ -s "$tmp/err.txt" ] || fail "probe $*: no message on standard error"
}
for command in $commands; do
  # shellcheck disable=SC2086
  run_missing "$command" ${missing[$command]}
done
for args in "${more_missing[@]}"; do
  # shellcheck disable=SC2086
  run_missing $args
done

# Outputs that cannot be written: below a missing folder, below a file.
printf 'x' > "$tmp/plain"
cannot_write() {
  local expected="$1"
  shift
  set +e
  "$probe" "$@" > /dev/null 2> "$tmp/err.txt"
  local status=$?
  set -e
  [ "$status" = 1 ] || fail "probe $*: exit $status where the output cannot be written"
  grep -xF "$expected" "$tmp/err.txt" > /dev/null || fail "probe $*: $(cat "$tmp/err.txt")"
}
cannot_write "probe xml: cannot write $M/out.xml: No such file or directory" \
  xml --roundtrip "$2/xml/plain_utf8.xml" "$M/out.xml"
cannot_write "probe check-ref: cannot write $tmp/plain/auxfiles/external.ref: Not a directory" \
  check-ref --prog "$tmp/plain" "$2/checker/external.c.ref"

set +e
"$probe" no-such-command > /dev/null 2> "$tmp/unknown"
status=$?
set -e
[ "$status" = 2 ] || fail "an unknown command: exit $status"
[ "$(head -1 "$tmp/unknown")" = "unknown command no-such-command" ] || fail "unknown command: $(head -1 "$tmp/unknown")"
grep "^  project load " "$tmp/unknown" > /dev/null || fail "an unknown command is not followed by the list"

echo "probe_commands: ok ($(wc -w <<< "$commands") commands)"
