// For loops: the head read clause by clause (initialisation, condition, step) with the
// rules of each, the body walked in a block of its own, and one record per loop for the
// .for file and the flow graph, keyed by the line of its step.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

constexpr int kForKind = 4;
constexpr int kInitClause = 1;
constexpr int kConditionClause = 2;
constexpr int kStepClause = 3;

// A blank or tab between a head's ';' and the next clause. A line break does not count: the
// reformatter ends every clause of the head with one, so counting it would hide every
// missing blank; the source line, which the layout test reads, decides what was written.
bool HoldsBlank(const std::string& text) { return text.find_first_of(" \t") != std::string::npos; }

}  // namespace

TokenRange StatementChecker::CheckFor(TokenRange token, iterator end) {
    statementWork.forConstantTrue = false;
    TokenRange open = Advance(token, end);
    if (IsEnd(open)) return open;
    CheckBlankAfterKeyword(token, open, "for");
    ForData loop{};
    loop.ordinal = ++file.forCount;
    loop.beginLine = currentLine;
    loop.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    loop.funSeq = function.functionIndex;
    walk.forStack.push_back(loop);

    const int variablesBeforeHead = file.lastVariableNumber;
    TokenRange body = CheckForHeader(open, end);
    // A loop nested in the body reads a head of its own; this loop keeps what its head left.
    const bool constantTrue = statementWork.forConstantTrue;
    if (IsEnd(body) || parseFailed) return TokenRange{};
    CheckBracePlacement(kForKind);
    const StackMarks marks = MarkStacks();
    const BodyBlock block = OpenBodyBlock(kForKind, true);
    if (parseFailed) return TokenRange{};
    walk.forStack.back().startLine = currentLine;
    const int variablesBefore = file.lastVariableNumber;
    ScopedValue<bool> inLoop(function.inLoopFlag, true, false);
    TokenRange closing = CheckStatement(body, end, currentLine, kForKind, function.nestingDepth);
    if (IsEnd(closing) || parseFailed || walk.forStack.empty()) {
        RestoreStacks(marks);
        return TokenRange{};
    }
    inLoop.End();
    // What the head declares is out of scope after the loop: a later loop that declares the
    // same name reads its own variable. The function's end still closes them for the record.
    if (file.fileKind == kCppFile) {
        for (int id = variablesBeforeHead + 1; id <= variablesBefore; ++id) {
            auto found = file.variableTable.find(id);
            if (found != file.variableTable.end()) found->second.intCol36 = currentLine;
        }
    }

    for (int id = variablesBefore + 1; id <= file.lastVariableNumber; ++id) {
        auto found = file.variableTable.find(id);
        if (found != file.variableTable.end()) {
            AddViolation(found->second.intCol18, rules::kVariableDeclaredInLoop, ViolationKind::kOrdinary,
                         found->second.name, -1);
        }
    }
    ForData done = walk.forStack.back();
    done.endLine = currentLine;
    done.funSeq = function.functionIndex;
    file.tables.forTable.emplace(done.incrLine, done);
    // A condition that is always false: the range never run is the step up to the end.
    if (!file.tables.unreachableRanges.empty()) {
        ConditionData& last = file.tables.unreachableRanges.back();
        if (last.kind == kForKind && last.startLine == done.condLine) {
            last.startLine = done.incrLine;
            last.endLine = done.endLine;
        }
    }
    walk.forStack.pop_back();

    LoopJumpEntry entry{currentLine, constantTrue ? 1 : 0, "for"};
    CloseBodyBlock(block, &entry);
    CheckCommentAfter(closing, end, kForKind, block.line);
    TokenRange result = Is(body, "{") && Is(closing, "}") ? Advance(closing, end) : closing;
    LeaveBodyBlock(true);
    return result;
}

TokenRange StatementChecker::CheckForHeader(TokenRange open, iterator end) {
    if (walk.forStack.empty()) return Advance(open, end);
    ForData loop = walk.forStack.back();
    // While the head is read the expression checks note what its clauses assign and use.
    ScopedValue<bool> forHeader(flags.forHeaderFlag, true, false);
    statementWork.forConditionVariables.clear();
    TokenRange t = Advance(open, end);
    statementWork.forClauseIndex = kInitClause;
    int clause = kInitClause;

    // Leading empty clauses.
    if (Is(t, ";")) {
        statementWork.forClauseIndex = kConditionClause;
        AddViolation(currentLine, rules::kEmptyForInitialisation, ViolationKind::kOrdinary, "for", -1);
        AddViolation(currentLine, rules::kIncompleteForHead, ViolationKind::kOrdinary, "for", -1);
        loop.initLine = currentLine;
        t = Advance(t, end);
        clause = kConditionClause;
        if (Is(t, ";")) {
            loop.condLine = currentLine;
            statementWork.forClauseIndex = kStepClause;
            AddViolation(loop.beginLine, rules::kEndlessLoop, ViolationKind::kOrdinary, "for", -1);
            statementWork.forConstantTrue = true;
            t = Advance(t, end);
            clause = kStepClause;
            if (Is(t, ")")) {
                loop.incrLine = currentLine;
                AddViolation(currentLine, rules::kEmptyForStep, ViolationKind::kOrdinary, "for", -1);
                AddViolation(currentLine, rules::kIncompleteForHead, ViolationKind::kOrdinary, "for", -1);
                clause = kStepClause + 1;
            }
        }
    }

    bool stepRead = clause > kStepClause;
    while (!IsEnd(t) && !parseFailed && clause <= kStepClause) {
        if (Is(t, ")")) break;
        TokenRange separator = CheckForClause(t, end, clause, loop);
        ++statementWork.forClauseIndex;
        if (clause == kStepClause) {
            stepRead = true;
            t = separator;
            break;
        }
        // A head that closes before its step (a range-based for, a clause the parser
        // stopped in) ends here: reading on would take the body for the step.
        if (IsEnd(separator) || Is(separator, ")")) {
            t = separator;
            break;
        }
        TokenRange next = Advance(separator, end);
        if (!IsEnd(next) && !HoldsBlank(TokenRangeText(separator.first, next.second))) {
            const std::string& text = clause == kInitClause ? loop.initText : loop.condText;
            AddViolation(currentLine, rules::kNoBlankAfterForSemicolon, ViolationKind::kOrdinary, text, -1);
        }
        t = next;
        ++clause;
    }

    // A head that reaches its step and finds it empty, "for (i = 0; i < n; )".
    if (!stepRead && clause == kStepClause && Is(t, ")")) {
        AddViolation(currentLine, rules::kEmptyForStep, ViolationKind::kOrdinary, "for", -1);
        AddViolation(currentLine, rules::kIncompleteForHead, ViolationKind::kOrdinary, "for", -1);
    }
    if (!statementWork.forConstantTrue && loop.condText.empty()) {
        AddViolation(loop.beginLine, rules::kEndlessLoop, ViolationKind::kOrdinary, "for", -1);
        statementWork.forConstantTrue = true;
    }
    if (!stepRead) loop.incrLine = currentLine;
    TokenRange result = IsEnd(t) ? t : Advance(t, end);
    walk.forStack.back() = loop;
    forHeader.End();
    statementWork.forClauseIndex = 0;
    return result;
}

void StatementChecker::CheckStepAssignments(int line) {
    for (const auto& [id, unused] : GetForHeaderWrittenSet()) {
        if (statementWork.forConditionVariables.count(id) == 0) {
            AddViolation(line, rules::kForStepVariableNotInCondition, ViolationKind::kOrdinary, "for", -1);
        }
    }
}

TokenRange StatementChecker::CheckForClause(TokenRange first, iterator end, int clause, ForData& loop) {
    TokenRange start = first;
    bool declaration = false;
    if (clause == kInitClause && lexer.IsDeclarationStart(first, end)) {
        declaration = true;
        flags.declarationMode = kLocalDeclaration;
        start = Declarations().FindDeclaratorStart(first, end);
        if (IsEnd(start)) return start;
        declarationWork.declaredTypeText = Declarations().TypeTextOfTokens(first, start, end);
    }
    const int clauseLine = currentLine;
    ClearForHeaderSets();

    std::string text;
    nodNew* root = nullptr;
    nodNew* node = nullptr;
    bool constant = false;
    double value = 0.0;
    TokenRange separator = start;
    CExpBinTreeParser parser(start, end, currentLine);
    if (file.fileKind == kCppFile) SetTemplateNamesOf(parser);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(37);
    if (!Is(start, ";")) {
        SetControlStatementLine(currentLine);
        separator = parser.Parse();
        currentLine = parser.GetLine();
        root = parser.GetRoot();
        // Taken before anything prints the tree: printing may clear the flag too.
        constant = parser.GetFlag();
        walk.operandStack.clear();
        node = OperandOf(root);
        if (node != nullptr && node->kind == kExpComma) {
            AddViolation(node->firstLine, rules::kCommaInForClause, ViolationKind::kOrdinary, "for", -1);
        }
        if (declaration) {
            if (node != nullptr) text = Declarations().CheckDeclList(node);
        } else {
            ClearConditionFlags();
            ScopedValue<bool> loopCondition(flags.loopConditionFlag, clause == kConditionClause, false);
            if (node != nullptr) text = Expressions().CheckExpression(node, node, 0, 0);
            loopCondition.End();
            CheckBooleanOperand(root, text, currentLine);
        }
        if (constant && root != nullptr) value = parser.EvalExpTree(root);
    }

    switch (clause) {
        case kInitClause: RecordForInit(loop, node, text); break;
        case kConditionClause:
            RecordForCondition(loop, node, text, constant ? &value : nullptr);
            if (node != nullptr) CheckConditionFlags(LoopCondition{separator, clauseLine, 0, text, false, 0.0}, true);
            break;
        default: RecordForStep(loop, node, text); break;
    }
    return separator;
}

void StatementChecker::RecordForInit(ForData& loop, nodNew* node, const std::string& text) {
    if (node != nullptr) {
        loop.initLine = node->firstLine;
        if (node->kind != kExpAssign || node->right == nullptr || node->right->kind != kExpLeaf) {
            AddViolation(currentLine, rules::kComplexForInitialisation, ViolationKind::kOrdinary, text, -1);
        }
    } else {
        loop.initLine = currentLine;
    }
    loop.initText = text;
}

void StatementChecker::RecordForCondition(ForData& loop, nodNew* node, const std::string& text, const double* value) {
    statementWork.forConditionVariables = GetForHeaderReadSet();
    if (node != nullptr) {
        loop.condLine = node->firstLine;
        if (value != nullptr) {
            if (CheckConstantLoop(*value, loop.beginLine, text)) {
                statementWork.forConstantTrue = true;
            } else {
                ConditionData never{};
                never.startLine = loop.condLine;
                never.kind = kForKind;
                file.tables.unreachableRanges.push_back(never);
            }
        }
    } else {
        loop.condLine = currentLine;
        AddViolation(loop.beginLine, rules::kEndlessLoop, ViolationKind::kOrdinary, kEntryCondition + text, -1);
        statementWork.forConstantTrue = true;
    }
    loop.condText = text;
}

void StatementChecker::RecordForStep(ForData& loop, nodNew* node, const std::string& text) {
    if (node != nullptr) {
        CheckStepAssignments(node->firstLine);
        loop.incrLine = node->firstLine;
        if (!IsSimpleOperand(node)) {
            AddViolation(currentLine, rules::kComplexForStep, ViolationKind::kOrdinary, text, -1);
        }
    } else {
        loop.incrLine = currentLine;
    }
    loop.incrText = text;
    if (text.empty()) {
        AddViolation(currentLine, rules::kEmptyForStep, ViolationKind::kOrdinary, "for", -1);
        AddViolation(currentLine, rules::kIncompleteForHead, ViolationKind::kOrdinary, "for", -1);
    }
}
