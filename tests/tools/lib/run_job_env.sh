# Set-up shared by the tests of scripts/run.sh --headless. Sourced with the test's name, the
# probe and the fixtures folder: the job runs on the test build's binaries (KELVO_BIN) from a
# copy of the scripts, so that its default results folder lies in a temporary tree ($tmp).
# The test sets its own EXIT trap right after sourcing this.
job_test="$1"
probe="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
fixtures="$(cd "$3" && pwd)"
source_dir="$(cd "$fixtures/../.." && pwd)"
tmp="$(mktemp -d)"

fail() { echo "$job_test: $*"; exit 1; }

repo="$tmp/repo"
mkdir -p "$repo/scripts"
cp "$source_dir/scripts/run.sh" "$source_dir/scripts/run_summary.awk" "$repo/scripts/"
export KELVO_BIN
KELVO_BIN="$(dirname "$probe")"

# Set to a command prefix (e.g. setpriv ...) to run the job as a user without root's rights.
as_user=()

# job NAME EXPECTED_STATUS ARGS...: runs the job; its summary in $tmp/NAME.out, its progress
# and messages in $tmp/NAME.err. A test that checks every summary defines check_summary NAME.
job() {
  local name="$1" expected="$2" status
  shift 2
  set +e
  ${as_user[@]+"${as_user[@]}"} "$repo/scripts/run.sh" --headless "$@" > "$tmp/$name.out" 2> "$tmp/$name.err"
  status=$?
  set -e
  [ "$status" = "$expected" ] || fail "$name: exit $status, expected $expected: $(tail -5 "$tmp/$name.err") $(cat "$tmp/$name.out")"
  if declare -F check_summary > /dev/null; then check_summary "$name"; fi
}
has() { grep -F -- "$3" "$tmp/$1.$2" > /dev/null || fail "$1: no \"$3\" in:$(printf '\n')$(cat "$tmp/$1.$2")"; }
