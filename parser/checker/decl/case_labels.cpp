// Case labels: one label of a switch body with the statements after it, up to the next
// label or the switch's '}'. Each label opens a case scope and files one CaseData record.
#include <algorithm>

#include "core/types/enum_type_table.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/stmt/statement_checker.h"
#include "core/recursion/depth_guard.h"

namespace {

constexpr int kCaseScope = 5;
constexpr int kBlockStatement = 15;

}  // namespace

TokenRange DeclarationChecker::CheckCaseLabel(TokenRange token, iterator end, int switchLine, const std::string& /*text*/) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();
    ++file.caseCounter;
    CaseData record;
    const int labelLine = currentLine;
    record.beginLine = labelLine;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.funSeq = function.currentFunctionIndex;
    record.caseFlag = Is(token, "default");
    record.switchBeginLine = switchLine;

    TokenRange t = Advance(token, end);
    record.auxLine = currentLine;
    if (!record.caseFlag && statementWork.switchEnumFlag) CheckEnumCaseValue(t, end);

    // The label up to its ':' ("::" belongs to the value).
    std::string label;
    while (!IsEnd(t)) {
        if (StartsWith(t, ':') && !Is(t, "::")) {
            t = Advance(t, end);
            break;
        }
        if (StartsWith(t, ';') || StartsWith(t, '{') || StartsWith(t, '}')) {
            // No ':' before the statement ends: the switch cannot be walked on from here and
            // is passed over; nothing has been pushed for the label yet.
            return FailWalk();
        }
        if (!label.empty()) label += ' ';
        label += TokenRangeText(t.first, t.second);
        t = Advance(t, end);
    }
    record.caseText = label;

    Statements().CheckBracePlacement(kCaseScope);
    const int bodyLine = currentLine;
    ScopeRecord scope;
    scope.key = bodyLine;
    scope.parentKey = CurrentScopeRecord().key;
    scope.kind = kCaseScope;
    if (!PushScopeRecord(scope)) return TokenRange{};
    scopes.blockLines.push_back(bodyLine);
    scopes.blockMarks.push_back(kCaseScope);
    scopes.nameTable.emplace(bodyLine, DeclNameMap{});
    record.startLine = bodyLine;

    ++function.nestingDepth;
    // Only a body that opens with '{' can be an empty block.
    Statements().CheckEmptyBody(t, end, labelLine, rules::kEmptyCaseBody, "case");
    t = CheckCaseBody(t, end, labelLine);

    ++file.caseCounter;
    record.ordinal = file.caseCounter;
    record.endLine = currentLine;
    if (IsEnd(t)) return t;

    const bool leavesByBreak = !file.tables.breakTable.empty() && file.tables.breakTable.back().exitLine == bodyLine;
    record.endsWithBreak = leavesByBreak;
    if (!leavesByBreak) AddViolation(labelLine, rules::kCaseWithoutBreak, ViolationKind::kOrdinary, "break", -1);

    file.tables.caseTable.push_back(std::move(record));
    --function.nestingDepth;
    if (!scopes.blockLines.empty()) scopes.blockLines.pop_back();
    if (!scopes.blockMarks.empty()) scopes.blockMarks.pop_back();
    scopes.deepestAtCaseLabel = std::max(scopes.deepestAtCaseLabel, static_cast<int>(scopes.records.size()));
    scope.spareInt1 = currentLine;
    scopes.closedScopes[bodyLine] = scope;
    if (!scopes.records.empty()) scopes.records.pop_back();
    CloseScope(bodyLine, currentLine);
    return t;
}

TokenRange DeclarationChecker::CheckCaseBody(TokenRange token, iterator end, int labelLine) {
    auto endsBody = [this](const TokenRange& t) {
        return IsEnd(t) || parseFailed || StartsWith(t, '}') || Is(t, "case") || Is(t, "default");
    };
    TokenRange t = token;
    // A braced statement is walked as a block of its own, which reads its own '}'.
    while (!endsBody(t)) t = Statements().CheckStatement(t, end, labelLine, Is(t, "{") ? kBlockStatement : kCaseScope, function.nestingDepth);
    if (parseFailed) return TokenRange{};
    return t;
}

void DeclarationChecker::CheckEnumCaseValue(TokenRange value, iterator end) {
    const std::string text = CTokenScanner::TokenText(value);
    const TokenRange next = PeekToken(value.second, end);
    if (StartsWith(next, ':') && !Is(next, "::")) {
        const CEnumTypeTable enums(file.tables.enumTable);
        const std::vector<std::string> names = enums.GetEnumerators(statementWork.switchEnumType);
        if (std::find(names.begin(), names.end(), text) != names.end()) return;
    }
    AddViolation(currentLine, rules::kCaseValueNotEnumerator, ViolationKind::kOrdinary, text, -1);
}
