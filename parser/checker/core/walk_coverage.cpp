// Whether the walk reached all that the reformatter listed. A handler that misreads its
// construct may take the rest of the text with it and still succeed; the tables it leaves
// then stop short with no failure. Such a walk is counted as a pass-over, so that the run
// reports what it did not read instead of plain success. Each table the reformatter also
// lists is compared here.
#include "parser/checker/core/checker_base.h"

void CheckerBase::CountShortTables(int lastConstructLine) {
    if (!context.passOverLines.empty() && context.passOverLines.back() >= lastConstructLine) return;
    // The reformatter lists every function definition of the text; the walk numbers the
    // definitions it reaches from 1.
    const bool functionsShort = file.highestFunctionIndex < static_cast<int>(file.tables.funNameTable.size());
    if (functionsShort) CountPassOver(lastConstructLine);
}
