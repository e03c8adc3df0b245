# Shared by the real-code checks: source it, then call realcode_setup.

# realcode_setup NAME PROBE FIXTURES_DIR: finds the binutils corpus (bench/corpus_c.sh),
# makes a temporary program folder with the data files and the largest line limit the
# settings allow, and writes the deterministic sample (every n-th file of the sorted list,
# KELVO_REALCODE_SAMPLE files, default 40, or "all") to $tmp/files. Sets source_dir, corpus,
# tmp and prog; returns 1 when the corpus cannot be installed.
realcode_setup() {
  local probe="$2"
  source_dir="$(cd "$3/../.." && pwd)"
  local sample="${KELVO_REALCODE_SAMPLE:-40}"
  if ! bash "$source_dir/bench/corpus_c.sh" > /dev/null 2>&1; then
    echo "$1: skipped (the binutils-source corpus cannot be installed)"
    return 1
  fi
  corpus="$source_dir/bench/corpus/binutils"
  tmp="$(mktemp -d)"
  prog="$tmp/prog"
  mkdir -p "$prog"
  local probe_dir f total step
  probe_dir="$(dirname "$probe")"
  for f in specinfo.txt met_val.xml sys_incl.txt; do
    [ -f "$probe_dir/$f" ] && cp "$probe_dir/$f" "$prog/"
  done
  printf '_max_file_len=100000\n' > "$prog/kelvo.ini"
  find "$corpus" -name '*.c' | LC_ALL=C sort > "$tmp/all"
  total=$(wc -l < "$tmp/all")
  if [ "$sample" = "all" ] || [ "$sample" -ge "$total" ]; then
    cp "$tmp/all" "$tmp/files"
  else
    step=$(( total / sample ))
    awk -v s="$step" -v n="$sample" 'NR % s == 1 && c < n { print; c++ }' "$tmp/all" > "$tmp/files"
  fi
}

# realcode_parse NAME [OPTION...]: parses the sample ($tmp/files) with probe parse into $prog,
# the options before the files, and leaves the result lines in $tmp/parsed; a probe exit
# above 1 (a crash, a sanitizer report) ends the script with NAME's message.
realcode_parse() {
  local name="$1" status sample=()
  shift
  mapfile -t sample < "$tmp/files"
  set +e
  "$probe" parse --prog "$prog" "$@" "${sample[@]}" > "$tmp/parsed" 2> "$tmp/parse.err"
  status=$?
  set -e
  if [ "$status" -gt 1 ]; then
    echo "$name: probe parse exit $status: $(head -n 5 "$tmp/parse.err")"
    exit 1
  fi
}
