// The line and comment record of one function. Every search walks the engine's comment
// blocks or blank-line set; all lines are lines of the formatted source.
#include "metrics/engine/fun_metric_engine.h"
#include "metrics/file_lines.h"

int CFunMetricEngine::IfBlankLine(int line) const { return tables.blankLines.count(line) != 0 ? 1 : 0; }

int CFunMetricEngine::GetBlankLineCount(int low, int high) const {
    return CountBlankLinesBetween(tables.blankLines, low, high);
}

CommentRangeSums CFunMetricEngine::GetAnotateInfoInRange(int low, int high) const {
    CommentRangeSums sums;
    for (const AnotateData& block : tables.comments) {
        // The first line alone decides: with bounds 10 and 20, blocks starting on 11 to 19 count
        // in full, even one that ends after 20.
        if (block.startLine <= low || block.startLine >= high) continue;
        sums.lines += CommentBlockLines(block);
        sums.blankLines += block.extraCount;
        sums.textLines += block.contentLines;
    }
    return sums;
}

AnotateData CFunMetricEngine::GetFunHeadComment(int functionId) const {
    AnotateData none;
    none.endLine = -1;
    auto function = tables.functions.find(functionId);
    if (function == tables.functions.end()) return none;
    const int declLine = function->second.declStartLine;
    auto previous = tables.functions.find(functionId - 1);
    const int lowerBound = (functionId == 1 || previous == tables.functions.end()) ? 0 : previous->second.endLine;

    for (const AnotateData& block : tables.comments) {
        // Stopping here relies on the comment table being in ascending first-line order.
        if (block.startLine > declLine) break;
        // A block that starts on the declaration line is no head comment, and the exclusive lower
        // bound in GetFunLineRecord keeps it out of the inner sums too.
        if (block.startLine == declLine || block.startLine <= lowerBound) continue;
        // Only blank lines may stand between the block and the declaration.
        int next = block.endLine + 1;
        while (next < declLine && IfBlankLine(next) == 1) ++next;
        if (next == declLine) return block;
    }
    return none;
}

FunLineRecord CFunMetricEngine::GetFunLineRecord(int functionId) const {
    FunLineRecord record;
    record.functionId = functionId;
    auto found = tables.functions.find(functionId);
    if (found == tables.functions.end()) return record;
    const FunctionInfo& function = found->second;
    record.functionName = function.name;

    const CommentRangeSums inner = GetAnotateInfoInRange(function.declStartLine, function.endLine);
    record.innerCommentLines = inner.lines;
    const int innerBlankLines = inner.lines == 0 ? 0 : inner.blankLines;
    record.innerTextLines = inner.lines == 0 ? 0 : inner.textLines;

    record.bodyBlankLines = GetBlankLineCount(function.bodyStartLine, function.endLine);
    // Blank lines within inner comments are taken out here because MakeFunLineFigures subtracts
    // those comments whole; otherwise they would be subtracted twice.
    record.bodyBlankOutsideComments = record.bodyBlankLines - innerBlankLines;

    const AnotateData header = GetFunHeadComment(functionId);
    int headerBlankLines = 0;
    // An end line of -1 is the "no head comment" mark of GetFunHeadComment; the header figures
    // then keep their defaults.
    if (header.endLine != -1) {
        record.headerCommentLines = header.endLine - header.startLine + 1;
        record.headerTextLines = header.contentLines;
        headerBlankLines = header.extraCount;
    }
    record.effectiveCommentLines = record.headerTextLines + record.innerTextLines;
    record.emptyCommentLines = headerBlankLines + innerBlankLines;
    return record;
}

FunLineFigures MakeFunLineFigures(const FunctionInfo& function, const FunLineRecord& record) {
    FunLineFigures figures;
    figures.totalLines = function.endLine - function.declStartLine + 1;
    figures.executableLines = figures.totalLines - record.bodyBlankOutsideComments - record.innerCommentLines;
    figures.blankLines = record.bodyBlankLines;
    figures.commentLines = record.headerCommentLines + record.innerCommentLines;
    figures.headerCommentLines = record.headerCommentLines;
    figures.innerCommentLines = record.innerCommentLines;
    figures.effectiveCommentLines = record.effectiveCommentLines;
    figures.emptyCommentLines = record.emptyCommentLines;
    figures.headerTextLines = record.headerTextLines;
    figures.innerTextLines = record.innerTextLines;
    figures.executableBodyLines = figures.executableLines - (function.bodyStartLine - function.declStartLine);
    return figures;
}
