# Shared by the metric checks: source it.

# fun_met_readback PROBE_OUT LOADED: compares the met lines of a probe metrics output with
# what `probe load AUXBASE fun.met` read back from the same _fun.met (one record a function,
# in the loader's slot order), number by number. Prints each function whose record differs;
# returns 1 when one does.
fun_met_readback() {
  awk -F'\t' '
    # The loader record after its key: the id, then the codes in slot order ("-" a slot
    # that no line fills).
    BEGIN { n = split("id 13 15 14 0 1 29 2 3 4 5 6 27 8 9 7 28 10 11 12 30 - 21 22 23 24 25 26 19 18 20 35 33 32 34", slot, " ") }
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
