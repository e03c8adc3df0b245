# The summary of scripts/run.sh, from the load's output (probe project load) and the
# analysis lines (the FILE and HEADER lines of probe report --summary). A finding in a header
# stands in the report of every file that includes it; the summary counts it once: a file's
# own findings from its FILE line, a header's from the HEADER lines of its places. Variables:
# kind (folder|file), target, root, out, seconds, limit (--max-files or empty). Exits 0 when
# every file found was analysed, 1 when some were not, 2 when none was.

# A path below the root relative to it; a very long one by its ends and its length.
function shown(path,    n) {
  if (index(path, root "/") == 1) path = substr(path, length(root) + 2)
  n = length(path)
  return n <= 160 ? path : substr(path, 1, 60) " ... " substr(path, n - 59) " (" n " bytes)"
}

# Load output.
FILENAME == ARGV[1] && $1 == "file" { found++; if ($3 == "parsed" || $3 == "reused") parsed++; if ($3 == "skipped") unloaded++; next }
FILENAME == ARGV[1] && $1 == "failed" { failed[++failedCount] = shown($2) ": " $3; next }
FILENAME == ARGV[1] && $1 == "skipped" { skipped[++skippedCount] = shown($2) ": " $3; next }
FILENAME == ARGV[1] && $1 == "same" { same[++sameCount] = shown($2) " (the same file as " shown($3) ")"; next }
FILENAME == ARGV[1] && ($1 == "prj" || $1 == "abs") && $3 == "failed" { unsaved[++unsavedCount] = $2; next }
FILENAME == ARGV[1] { next }

# Analysis lines: FILE SOURCE done|failed|why ...
$1 == "FILE" && $3 != "done" {
  analysisFailed[++analysisFailedCount] = shown($2) ": " ($3 == "failed" ? "a report step failed (see the messages above)" : $3)
  next
}
# A header's place: the most findings one file's run counted there.
$1 == "HEADER" {
  place = $2 SUBSEP $3 SUBSEP $4
  if (!(place in placeCount) || $6 + 0 > placeCount[place]) { placeCount[place] = $6 + 0; placeSeverity[place] = $5 + 0 }
  next
}
$1 == "FILE" {
  analysed++
  split($4, severity, " ")          # "severity" "1-5:" n1 .. n5
  split($7, inHeaders, " ")         # "in" "headers" "1-5:" h1 .. h5: those of the n in headers
  for (s = 1; s <= 5; s++) { bySeverity[s] += severity[s + 2] - inHeaders[s + 3]; headerRows += inHeaders[s + 3] }
  split($5, score, " ")             # "scores:" rule readability maintainability testability total
  split($6, most, " ")              # "most:" the same five
  for (s = 1; s <= 5; s++) {
    if (most[s + 1] > max[s]) max[s] = most[s + 1]
    sum[s] += score[s + 1]
    if (analysed == 1 || score[s + 1] < lowest[s]) { lowest[s] = score[s + 1]; lowestFile[s] = shown($2) }
  }
}

function counted(n, noun) { return (n + 0) " " noun (n == 1 ? "" : "s") }

function listed(title, count, items,    i) {
  if (count == 0) return
  printf "  %-11s %d %s\n", title, count, listNote[title]
  for (i = 1; i <= count; i++) printf "      %s\n", items[i]
}

END {
  print "kelvo: " (kind == "folder" ? "folder " : "file ") target
  if (found + 0 == 0 && skippedCount == 0) {
    print "  no source files (.c, .C, .cpp, .CPP, .cc, .cxx, .c++) found"
    print "The reports would be written in Chinese (UTF-8), as the program is designed."
    exit 2
  }
  printf "  %-11s %d source file%s\n", "found", found, (found == 1 ? "" : "s")
  printf "  %-11s %d\n", "parsed", parsed
  listNote["failed"] = "(not parsed, for the reason given)"
  listNote["skipped"] = "(passed over by the folder walk)"
  listNote["loaded once"] = "(a second name of a file already loaded)"
  listNote["not saved"] = "(project documents)"
  listNote["unanalysed"] = "(parsed, but the analysis failed)"
  listed("failed", failedCount, failed)
  listed("skipped", skippedCount, skipped)
  listed("loaded once", sameCount, same)
  if (unloaded > 0)
    printf "  %-11s %d (the file-count limit %s was reached; --max-files sets it)\n", "not loaded", unloaded, limit
  listed("unanalysed", analysisFailedCount, analysisFailed)
  listed("not saved", unsavedCount, unsaved)
  printf "  %-11s %d of %d parsed files\n", "analysed", analysed, parsed

  if (analysed > 0) {
    for (place in placeCount) {
      split(place, key, SUBSEP)
      bySeverity[placeSeverity[place]] += placeCount[place]
      headerFindings += placeCount[place]
      if (!(key[1] in headers)) { headers[key[1]] = 1; headerCount++ }
      if (index(key[1], root "/") == 1) continue
      outside += placeCount[place]
      if (!(key[1] in outsideHeaders)) { outsideHeaders[key[1]] = 1; outsideCount++ }
    }
    printf "violations by severity 1 to 5, as the reports word it: 最严重 %d, 严重 %d, 一般 %d, 较低 %d, 低 %d\n",
           bySeverity[1], bySeverity[2], bySeverity[3], bySeverity[4], bySeverity[5]
    if (headerFindings > 0) {
      printf "  %d of them in %s, each counted once (the reports list them under every file that\n", headerFindings, counted(headerCount, "header")
      printf "  includes the header: %d rows); %d in %s outside the project folder\n", headerRows, outside, counted(outsideCount, "header")
    }
    printf "%-30s %6s %7s %7s  %s\n", "scores of a file (" analysed " analysed)", "mean", "lowest", "most",
           "what it measures (higher is better)"
    name[1] = "rule check";      what[1] = "findings outside functions, its headers' too, by severity"
    name[2] = "readability";     what[2] = "comments, sizes, path lengths within limits"
    name[3] = "maintainability"; what[3] = "complexity and path figures within limits"
    name[4] = "testability";     what[4] = "complexity, paths, exits, fan-in/out within limits"
    name[5] = "total";           what[5] = "the sum of the four; lowest: " lowestFile[5]
    for (s = 1; s <= 5; s++)
      printf "  %-28s %6.1f %7.1f %7.1f  %s\n", name[s], sum[s] / analysed, lowest[s], max[s], what[s]
  }
  print "results in " out ":"
  print "  reports/    six reports a file: _vrr_rep.txt rule violations, _met_rep.txt metrics, _clarity_rep.txt"
  print "              readability, _maint_rep.txt maintainability, _testa_rep.txt testability, _eva_rep.txt scores"
  print "  load.txt    the load: a line a file, the failed with their reason, the loading log (log lines)"
  print "  summary.txt this summary"
  printf "took %d s\n", seconds
  print "The reports are written in Chinese (UTF-8), as the program is designed."
  if (analysed == 0) exit 2
  if (analysed < found || failedCount + skippedCount + analysisFailedCount + unsavedCount > 0) exit 1
  exit 0
}
