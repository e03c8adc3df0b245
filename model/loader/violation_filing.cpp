/*
 * Decides which violation table a record belongs in and, for records without a formatted line,
 * rewrites the entry on the way. A ViolationContext is built once from the loaded tables, then
 * passed to PlaceViolation for each record. It copies paths and function spans but only refers to
 * the line map, which must outlive it.
 */
#include "model/loader/violation_filing.h"

#include <algorithm>
#include <iterator>

namespace model::loader {

namespace {

// Sorted by first line, with spans that overlap or touch joined: a line is then inside a
// function exactly when the last span starting at or before it ends after it.
std::vector<std::pair<int, int>> MergedFunctionSpans(const std::map<int, FunctionInfo>& functions) {
    std::vector<std::pair<int, int>> spans;
    for (const auto& [id, function] : functions) {
        // A half-open span that ends at or before its start holds no line.
        if (function.declStartLine < function.endLine) spans.emplace_back(function.declStartLine, function.endLine);
    }
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& span : spans) {
        if (!merged.empty() && span.first <= merged.back().second) {
            // The larger end is kept because a nested span must not shrink its outer one: (10,20),
            // (12,15), (20,30) become (10,30).
            merged.back().second = std::max(merged.back().second, span.second);
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

}  // namespace

ViolationContext::ViolationContext(const std::map<int, std::string>& filePaths,
                                   const std::map<int, std::map<int, LineRangeEntry>>& lineMap,
                                   const std::map<int, FunctionInfo>& functions)
    : lineMap(lineMap), functionSpans(MergedFunctionSpans(functions)) {
    // In number order, so a path listed twice keeps its last number.
    for (const auto& [fileNumber, filePath] : filePaths) fileNumbers[filePath] = fileNumber;
}

int ViolationContext::FileNumberOf(const std::string& path) const {
    const auto found = fileNumbers.find(path);
    return found == fileNumbers.end() ? -1 : found->second;
}

bool ViolationContext::IsLineInAnyFunction(int line) const {
    auto after = std::upper_bound(functionSpans.begin(), functionSpans.end(), line,
                                  [](int value, const std::pair<int, int>& span) { return value < span.first; });
    return after != functionSpans.begin() && line < std::prev(after)->second;
}

int FindFileNumber(const std::map<int, std::string>& filePaths, const std::string& path) {
    int number = -1;
    for (const auto& [fileNumber, filePath] : filePaths) {
        // No early exit, so the last match wins, as in ViolationContext.
        if (filePath == path) number = fileNumber;
    }
    return number;
}

int FormattedLineOf(const std::map<int, std::map<int, LineRangeEntry>>& lineMap, int sourceLine, int fileNumber) {
    auto file = lineMap.find(fileNumber);
    if (file == lineMap.end()) return sourceLine;
    auto line = file->second.find(sourceLine);
    if (line == file->second.end()) return sourceLine;
    return line->second.start;
}

bool IsLineInAnyFunction(const std::map<int, FunctionInfo>& functions, int line) {
    for (const auto& [id, function] : functions) {
        if (function.declStartLine <= line && line < function.endLine) return true;
    }
    return false;
}

ViolationTable PlaceViolation(int code, ViolationEntry& entry, const ViolationContext& context) {
    if (code == 1) return ViolationTable::Scoped;
    if (entry.line != 0) return ViolationTable::File;
    int fileNumber = context.FileNumberOf(entry.fileName);
    if (fileNumber == -1) return ViolationTable::File;
    // Without a line map entry this is the source line itself, which is then tested against the
    // function spans as if formatted.
    entry.line = FormattedLineOf(context.LineMap(), entry.sourceLine, fileNumber);
    if (!context.IsLineInAnyFunction(entry.line)) return ViolationTable::File;
    // Only this path changes the kind; a record sent to the file table just above keeps its kind
    // but has its new line.
    entry.kind = KindCode(ViolationKind::kOrdinary);
    return ViolationTable::Scoped;
}

}  // namespace model::loader
