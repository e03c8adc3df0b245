// Labels: a name followed by ':' inside a function body. The label is recorded for the
// flow graph and the duplicate-name checks; the labelled statement is the caller's.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_kinds;

constexpr int kLabelNameKind = 5;
constexpr const char* kCasePrefix = "case";

}  // namespace

TokenRange StatementChecker::CheckLabel(TokenRange token, iterator end) {
    const std::string name = CTokenScanner::TokenText(token);
    // A label spelt like a case label among the statements of a case is easily misread.
    if (name.size() > 4 && name.compare(0, 4, kCasePrefix) == 0 && !scopes.records.empty() &&
        scopes.records.back().kind == kScopeCase) {
        AddViolation(currentLine, rules::kLabelNamedLikeCase, ViolationKind::kOrdinary, name, -1);
    }

    LabelData label;
    label.labelLine = currentLine;
    label.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    label.labelName = name;
    file.tables.labelTable.emplace(name, label);

    auto names = scopes.nameTable.find(function.functionStartLine);
    if (names != scopes.nameTable.end()) {
        DeclNameData declared;
        declared.name = name;
        declared.nameKind = kLabelNameKind;
        declared.line = currentLine;
        names->second.emplace(name, std::move(declared));
    }

    TokenRange statement = Advance(token, end);  // the ':'
    if (!IsEnd(statement)) statement = Advance(statement, end);
    if (IsEnd(statement)) return statement;
    TokenRange lookahead = PeekToken(statement.second, end);

    // Further labels of a chain name one statement; only the first is recorded.
    std::string chainName;
    while (!IsEnd(statement) && Is(lookahead, ":")) {
        chainName = CTokenScanner::TokenText(statement);
        statement = Advance(statement, end);
        if (!IsEnd(statement)) statement = Advance(statement, end);
        if (IsEnd(statement)) break;
        lookahead = PeekToken(statement.second, end);
    }
    if (!chainName.empty()) {
        AddViolation(currentLine, rules::kSeveralLabelsOnStatement, ViolationKind::kOrdinary, chainName, -1);
    }
    if (IsEnd(statement)) return statement;

    if (Is(statement, "goto") && CTokenScanner::TokenText(lookahead) == name) {
        AddViolation(currentLine, rules::kEndlessLoop, ViolationKind::kOrdinary, name, -1);
    }
    return statement;
}
