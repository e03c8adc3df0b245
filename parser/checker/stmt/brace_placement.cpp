// Brace placement: a construct whose opening '{' stood on the line of its head in the
// source (the reformatter moves every '{' to a line of its own) is reported by its number
// among the constructs of its kind. Catch clauses are also listed for the .qk file.
#include "parser/checker/stmt/statement_checker.h"

namespace {

constexpr int kCatchConstruct = 11;

struct BraceConstruct {
    int code;
    const char* message;
};

constexpr BraceConstruct kBraceConstructs[] = {
    {1, "行号为格式化文件中的行号，对应源文件中存在if(...){.."},
    {2, "行号为格式化文件中的行号，对应源文件中存在else(...){.."},
    {3, "行号为格式化文件中的行号，对应源文件中存在while(...){.."},
    {4, "行号为格式化文件中的行号，对应源文件中存在for(...){.."},
    {5, "行号为格式化文件中的行号，对应源文件中存在case(...){.."},
    {6, "行号为格式化文件中的行号，对应源文件中存在do(...){.."},
    {8, "行号为格式化文件中的行号，对应源文件中存在fun(...){.."},
    {kCatchConstruct, "行号为格式化文件中的行号，对应源文件中存在catch(...){.."},
};

constexpr const char* kCatchLayoutText = "对应源文件件中的catch(...){..";

const char* BraceMessage(int construct) {
    for (const BraceConstruct& entry : kBraceConstructs) {
        if (entry.code == construct) return entry.message;
    }
    return nullptr;
}

}  // namespace

int StatementChecker::ConstructCount(int construct) const {
    switch (construct) {
        case 1: return file.ifCount;
        case 2: return file.elseCount;
        case 3: return file.whileCount;
        case 4: return file.forCount;
        case 5: return file.caseCounter;
        case 6: return file.doCount;
        case 8: return function.functionIndex;
        case kCatchConstruct: return file.catchCount;
        default: return 0;
    }
}

void StatementChecker::CheckBracePlacement(int construct) {
    const char* message = BraceMessage(construct);
    if (message == nullptr) return;
    // The caller has just counted its construct: that count is the construct's number.
    const int number = ConstructCount(construct);
    const auto [first, last] = sourceLayoutMap.equal_range(construct);
    for (auto it = first; it != last; ++it) {
        if (it->second != number) continue;
        if (construct == kCatchConstruct) file.tables.braceLayoutTable.emplace(currentLine, kCatchLayoutText);
        AddViolation(currentLine, rules::kBraceNotOnConstructLine, ViolationKind::kFile, message, -1);
    }
}
