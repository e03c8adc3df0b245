#include "model/loader/violation_filing.h"

namespace model::loader {

int FindFileNumber(const std::map<int, std::string>& filePaths, const std::string& path) {
    int number = -1;
    for (const auto& [fileNumber, filePath] : filePaths) {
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
    int fileNumber = FindFileNumber(context.filePaths, entry.fileName);
    if (fileNumber == -1) return ViolationTable::File;
    entry.line = FormattedLineOf(context.lineMap, entry.sourceLine, fileNumber);
    if (!IsLineInAnyFunction(context.functions, entry.line)) return ViolationTable::File;
    entry.kind = KindCode(ViolationKind::kOrdinary);
    return ViolationTable::Scoped;
}

}  // namespace model::loader
