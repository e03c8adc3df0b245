/*
 * Turns the checker's statement lists into one list per block type, ordered by line, so that a
 * marker's number becomes an index. Find then only has to look up the type and the place. The else
 * list is built apart from the others, because its numbering also counts else-ifs.
 */
#include "app/rules/marked_statements.h"

#include <algorithm>

namespace app::rules {

namespace {

constexpr int kIf = 1;
constexpr int kElse = 2;
constexpr int kWhile = 3;
constexpr int kFor = 4;
constexpr int kDo = 6;
constexpr int kSwitch = 9;
constexpr int kElseIf = 42;

// The begin lines of a list's records, each with no condition.
template <typename Records>
std::vector<MarkedStatement> Lines(const Records& records) {
    std::vector<MarkedStatement> statements;
    for (const auto& record : records) statements.push_back({record.beginLine, ""});
    return statements;
}

void SortByLine(std::vector<MarkedStatement>& statements) {
    // A stable sort keeps statements that begin on the same line in the order of their input list.
    std::stable_sort(statements.begin(), statements.end(),
                     [](const MarkedStatement& a, const MarkedStatement& b) { return a.line < b.line; });
}

}  // namespace

MarkedStatements::MarkedStatements(const RuleEngineInputs& inputs) {
    byType[kIf] = Lines(inputs.ifList);
    byType[kWhile] = Lines(inputs.whileList);
    byType[kDo] = Lines(inputs.doList);
    byType[kSwitch] = Lines(inputs.switchList);
    std::vector<MarkedStatement>& fors = byType[kFor];
    for (const auto& [key, record] : inputs.forMap) fors.push_back({record.beginLine, ""});
    std::vector<MarkedStatement>& elseIfs = byType[kElseIf];
    for (const ElseIfData& record : inputs.elseIfList) elseIfs.push_back({record.beginLine, record.condText});
    for (auto& [type, statements] : byType) SortByLine(statements);

    // The else numbering runs over the else-ifs too; their places answer nothing.
    std::vector<std::pair<int, bool>> chain;  // (line, plain else)
    for (const ElseData& record : inputs.elseList) chain.emplace_back(record.beginLine, true);
    for (const ElseIfData& record : inputs.elseIfList) chain.emplace_back(record.beginLine, false);
    std::stable_sort(chain.begin(), chain.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<MarkedStatement>& elses = byType[kElse];
    for (const auto& [line, plainElse] : chain) elses.push_back({plainElse ? line : 0, ""});
}

MarkedStatement MarkedStatements::Find(int blockType, int number) const {
    const auto statements = byType.find(blockType);
    if (statements == byType.end() || number < 1 || static_cast<std::size_t>(number) > statements->second.size()) {
        return {};
    }
    return statements->second[static_cast<std::size_t>(number) - 1];
}

}  // namespace app::rules
