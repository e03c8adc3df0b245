# Shared by the metric checks: source it.

# The table that writes, reads and labels every _fun.met code; the checks read the codes,
# their slots and their types from it, so a new code is one line there and none here.
fun_met_table="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/model/records/metric_table.inc"

# fun_met_rows: a line a code, "CODE SLOT TYPE", in the order of the file's lines.
fun_met_rows() {
  sed -nE 's/^KELVO_METRIC\( *([0-9]+), *([0-9]+), *[A-Za-z_][A-Za-z0-9_]*, *(int|float),.*/\1 \2 \3/p' \
    "$fun_met_table"
}

# fun_met_codes: the codes of one function's lines in file order, each followed by a space.
fun_met_codes() { fun_met_rows | awk '{ printf "%s ", $1 }'; }

# fun_met_float_codes: the codes written as an average with one decimal, one a line.
fun_met_float_codes() { fun_met_rows | awk '$3 == "float" { print $1 }'; }

# fun_met_readback PROBE_OUT LOADED: compares the met lines of a probe metrics output with
# what `probe load AUXBASE fun.met` read back from the same _fun.met (one record a function,
# in the loader's slot order), number by number. Prints each function whose record differs;
# returns 1 when one does.
fun_met_readback() {
  local rows
  rows="$(fun_met_rows)"
  [ -n "$rows" ] || { echo "no metric rows in $fun_met_table"; return 1; }
  awk -F'\t' -v rows="$rows" '
    # The loader record after its key: the id (slot 1), then the codes by slot ("-" a slot
    # that no code fills).
    BEGIN {
      n = 1; slot[1] = "id"
      count = split(rows, row, "\n")
      for (r = 1; r <= count; r++) {
        split(row[r], field, " ")
        slot[field[2]] = field[1]
        if (field[2] + 0 > n) n = field[2] + 0
      }
      for (k = 2; k <= n; k++) if (!(k in slot)) slot[k] = "-"
    }
    FNR == NR { if ($1 == "met") { value[$2, $3] = $4; ids[$2] = 1 } next }
    $1 == "fun.met" {
      id = $3; seen[id] = 1
      for (k = 1; k <= n; k++) {
        want = slot[k] == "id" ? id : (slot[k] == "-" ? 0 : value[id, slot[k]])
        if (want + 0 != $(k + 2) + 0) { print "function " id ": field " k " (code " slot[k] ") read back " $(k + 2) ", written " want; bad = 1 }
      }
    }
    END {
      for (id in ids) if (!(id in seen)) { print "function " id ": not read back"; bad = 1 }
      exit bad
    }' "$1" "$2"
}
