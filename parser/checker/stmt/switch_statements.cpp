// Switch statements: the type of the switch expression, the body walked label by label
// through the case-label check, one record for the flow graph, and the judgement of the
// switch's own labels (a missing, misplaced or repeated default; too few labels).
#include <algorithm>
#include <cctype>

#include "core/types/enum_type_table.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_helpers;

constexpr int kSwitchKind = 9;
constexpr int kCaseContext = 5;

bool IsNameLeaf(const nodNew* node) {
    if (node == nullptr || node->kind != kExpLeaf || node->text2.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(node->text2[0]);
    return std::isalpha(first) != 0 || first == '_';
}

// Whether the expression refers to anything by name: only then are its operands typed.
bool NamesAnything(nodNew* root) {
    for (const nodNew* node : SubtreeNodes(root)) {
        if (IsNameLeaf(node)) return true;
    }
    return false;
}

bool IsLabel(const TokenRange& token) {
    return CTokenScanner::IsWordAt(token, "case") || CTokenScanner::IsWordAt(token, "default");
}

}  // namespace

void StatementChecker::CheckSwitchOperand(nodNew* root, const std::string& text, int beginLine) {
    nodNew* node = OperandOf(root);
    if (node == nullptr || !NamesAnything(root)) return;
    if (node->kind == kExpLogAnd || node->kind == kExpLogOr || node->kind == kExpLogNot) {
        AddViolation(beginLine, rules::kBooleanSwitchExpression, ViolationKind::kOrdinary, text, -1);
        return;
    }
    VariantData variable;
    if (!NamedVariable(node, variable)) return;
    // A name the lookup does not find is tested with an empty type.
    const std::string type = variable.id > 0 ? TypeNames().ResolveTypedefChain(variable.typeText) : std::string();
    if (IsBooleanType(type)) {
        AddViolation(beginLine, rules::kBooleanSwitchExpression, ViolationKind::kOrdinary, text, -1);
    }
    const CEnumTypeTable enums(file.tables.enumTable);
    if (!type.empty() && enums.IsEnumType(type)) {
        statementWork.switchEnumType = type;
        statementWork.switchEnumFlag = true;
    } else {
        AddViolation(beginLine, rules::kSwitchOnNonEnumVariable, ViolationKind::kOrdinary,
                     variable.id > 0 ? variable.name : node->text2, -1);
    }
}

TokenRange StatementChecker::WalkSwitchBody(TokenRange body, iterator end, int beginLine) {
    CheckEmptyBody(body, end, beginLine, rules::kEmptySwitchBody, "switch");
    TokenRange t = Advance(body, end);
    if (!IsEnd(t) && !Is(t, "}") && !IsLabel(t)) {
        AddViolation(currentLine, rules::kStatementOutsideCaseLabel, ViolationKind::kOrdinary,
                     CTokenScanner::TokenText(t), -1);
    }
    // Code before the first label is never reached; it is passed unexamined. A block in
    // it is passed whole, so that its '}' is not taken for the end of the switch.
    while (!IsEnd(t) && !Is(t, "}") && !IsLabel(t)) {
        if (Is(t, "{")) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingBrace(t, end, true);
            currentLine = lexer.GetLine();
        } else {
            t = Advance(t, end);
        }
    }
    while (!IsEnd(t) && !Is(t, "}") && !parseFailed) {
        if (IsLabel(t)) {
            t = Declarations().CheckCaseLabel(t, end, beginLine, std::string());
            continue;
        }
        // The label check walks its statements up to the next label; whatever it
        // leaves is walked here as a statement of the label.
        const TokenRange statement = t;
        t = CheckStatement(t, end, currentLine, kCaseContext, function.nestingDepth);
        if (Is(statement, "{") && Is(t, "}")) t = Advance(t, end);
    }
    return t;
}

TokenRange StatementChecker::CheckSwitch(TokenRange token, iterator end) {
    const int beginLine = currentLine;
    const std::size_t firstCase = file.tables.caseTable.size();
    SwitchData record{};
    record.ordinal = ++file.switchCount;
    record.beginLine = beginLine;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.funSeq = function.functionIndex;

    TokenRange open = Advance(token, end);
    if (IsEnd(open)) return open;
    record.condLine = currentLine;
    statementWork.switchEnumFlag = false;
    statementWork.switchEnumType.clear();
    SetControlStatementLine(currentLine);
    TokenRange first = Advance(open, end);
    if (IsEnd(first)) return first;
    CExpBinTreeParser parser(first, end, currentLine);
    const LoopCondition expression = CheckLoopCondition(parser, ConditionUse::Switch);
    record.condText = expression.text;
    CheckSwitchOperand(parser.GetRoot(), expression.text, beginLine);
    if (!walk.operandStack.empty()) {
        CheckTypeCompat(std::string(), 0);
        walk.operandStack.pop_back();
    }

    TokenRange body = IsEnd(expression.stop) ? expression.stop : Advance(expression.stop, end);
    if (IsEnd(body)) return body;
    record.startLine = currentLine;
    const StackMarks marks = MarkStacks();
    const BodyBlock block = OpenBodyBlock(kSwitchKind, true);
    if (parseFailed) return TokenRange{};
    walk.switchStack.push_back(beginLine);

    TokenRange t = Is(body, "{") ? WalkSwitchBody(body, end, beginLine) : body;
    if (parseFailed) return TokenRange{};
    record.endLine = currentLine;
    file.tables.switchTable.push_back(record);
    CheckCommentAfter(t, end, kSwitchKind, record.startLine);
    TokenRange result = IsEnd(t) ? t : Advance(t, end);

    // The body's scope closes without CloseScope: its declarations belong to the labels'
    // scopes, which close themselves.
    scopes.NoteDepth();
    ScopeRecord closed = block.scope;
    closed.spareInt1 = currentLine;
    scopes.closedScopes[block.line] = closed;
    // Back to the stacks from before the body, also when a label the text ended in left
    // its own pushed.
    RestoreStacks(marks);
    if (!walk.switchStack.empty()) walk.switchStack.pop_back();
    JudgeSwitchLabels(beginLine, firstCase);
    return result;
}

void StatementChecker::JudgeSwitchLabels(int beginLine, std::size_t firstCase) {
    std::vector<const CaseData*> labels;
    for (std::size_t i = firstCase; i < file.tables.caseTable.size(); ++i) {
        if (file.tables.caseTable[i].switchBeginLine == beginLine) labels.push_back(&file.tables.caseTable[i]);
    }
    if (labels.size() == 1 && labels[0]->caseFlag) {
        AddViolation(beginLine, rules::kSwitchWithOnlyDefault, ViolationKind::kOrdinary, "switch", -1);
    }
    if (labels.size() == 2 && (labels[0]->caseFlag || labels[1]->caseFlag)) {
        AddViolation(beginLine, rules::kSwitchWithOneCase, ViolationKind::kOrdinary, "switch", -1);
    }
    std::vector<int> defaultLines;
    for (const CaseData* label : labels) {
        if (label->caseFlag) defaultLines.push_back(label->beginLine);
    }
    if (defaultLines.empty()) {
        AddViolation(beginLine, rules::kSwitchWithoutDefault, ViolationKind::kOrdinary, "switch", -1);
    } else if (defaultLines.size() == 1) {
        if (defaultLines[0] != labels.back()->beginLine) {
            AddViolation(beginLine, rules::kDefaultNotLast, ViolationKind::kOrdinary, "switch", -1);
        }
    } else {
        std::string text;
        for (int line : defaultLines) text += "," + std::to_string(line);
        AddViolation(beginLine, rules::kSeveralDefaults, ViolationKind::kOrdinary, text, -1);
    }
}
