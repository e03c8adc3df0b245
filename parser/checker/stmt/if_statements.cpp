// If statements: the head and its condition, the body in a block of its own, one record
// for the flow graph, and then the else chain, counted branch by branch. The condition
// check here serves the else-if branches too.
#include <cctype>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

// A condition's declaration longer than this is left to the expression parser.
constexpr int kMaxConditionDeclarationTokens = 64;

}  // namespace

// Used when a body fails to read: entries pushed since the marks were taken are cut off, while a
// stack already shorter than its mark is left alone, because growing it would add blank entries.
// The nesting depth is put back outright.
void StatementChecker::RestoreStacks(const StackMarks& marks) {
    if (scopes.records.size() > marks.scopes) scopes.records.resize(marks.scopes);
    if (scopes.blockLines.size() > marks.blockLines) scopes.blockLines.resize(marks.blockLines);
    if (scopes.blockMarks.size() > marks.blockKinds) scopes.blockMarks.resize(marks.blockKinds);
    function.nestingDepth = marks.depth;
}

// True says only that the operand is a single name, not that the lookup found it: a leaf starting
// with a digit or a quote is refused, and variable then stays untouched.
bool StatementChecker::NamedVariable(const nodNew* operand, VariantData& variable) {
    if (operand == nullptr || operand->kind != kExpLeaf || operand->text2.empty()) return false;
    const unsigned char first = static_cast<unsigned char>(operand->text2[0]);
    if (!std::isalpha(first) && first != '_') return false;
    variable = Expressions().ResolveName(operand->text2, operand->firstLine);
    return true;
}

// Relies on the operand stack left by the expression check just before it. A leaf is tested for a
// boolean type; a subscript, arrow or dot goes straight to the type check; any other operator, as
// in "a < b", returns early with the stack unchanged.
void StatementChecker::CheckBooleanOperand(nodNew* root, const std::string& text, int line) {
    const nodNew* operand = OperandOf(root);
    if (operand == nullptr) return;
    if (walk.operandStack.empty()) {
        // A name the lookup does not resolve leaves no operand record; it has no type,
        // which is no boolean type either.
        VariantData unresolved;
        if (NamedVariable(operand, unresolved)) {
            AddViolation(line, rules::kNonBooleanCondition, ViolationKind::kOrdinary, text, -1);
        }
        return;
    }
    if (operand->kind == kExpLeaf) {
        const VariantData variable = Expressions().FindVariable(walk.operandStack.back().varId);
        const std::string type = variable.id > 0 ? TypeNames().ResolveTypedefChain(variable.typeText) : std::string();
        if (!IsBooleanType(type)) AddViolation(line, rules::kNonBooleanCondition, ViolationKind::kOrdinary, text, -1);
    } else if (operand->kind != kExpSubscript && operand->kind != kExpArrow && operand->kind != kExpDot) {
        return;
    }
    CheckTypeCompat(std::string(), 0);
    // Just the one entry examined here is removed; entries below it stay for whoever pushed them.
    walk.operandStack.pop_back();
}

// The name map has to be set before CheckLoopCondition runs the parser, and the root can be
// fetched only afterwards.
StatementChecker::LoopCondition StatementChecker::CheckBranchCondition(CExpBinTreeParser& parser, bool alwaysNameMap) {
    if (alwaysNameMap && file.fileKind != kCppFile) parser.SetNameMap(libraryClassNames);
    LoopCondition condition = CheckLoopCondition(parser, ConditionUse::Branch);
    CheckBooleanOperand(parser.GetRoot(), condition.text, currentLine);
    return condition;
}

// Call before a condition's expression is checked. CheckConditionFlags reads these flags
// afterwards, and one left over from an earlier clause, such as the "i = 0" of a for head, would
// be reported against the condition.
void StatementChecker::ClearConditionFlags() {
    ResetConditionState();
    expressionWork.assignmentSeenFlag = false;
}

void StatementChecker::CheckConstantBranch(const LoopCondition& condition, int line, int startLine, int endLine,
                                           int construct) {
    if (!condition.constant) return;
    if (condition.value != 0.0) {
        AddViolation(line, rules::kConstantTrueCondition, ViolationKind::kOrdinary, condition.text, -1);
        return;
    }
    ConditionData never{};
    never.startLine = startLine;
    never.endLine = endLine;
    never.kind = construct;
    file.tables.unreachableRanges.push_back(never);
}

void StatementChecker::CheckConditionFlags(const LoopCondition& condition, bool withDepth) {
    if (expressionWork.assignmentSeenFlag) {
        AddViolation(condition.firstLine, rules::kAssignmentInCondition, ViolationKind::kOrdinary, condition.text, -1);
    }
    if (GetBitwiseAndSeen()) {
        AddViolation(condition.firstLine, rules::kBitwiseAndInCondition, ViolationKind::kOrdinary, condition.text, -1);
    }
    if (GetBitwiseOrSeen()) {
        AddViolation(condition.firstLine, rules::kBitwiseOrInCondition, ViolationKind::kOrdinary, condition.text, -1);
    }
    // Three levels pass, the fourth is reported.
    if (withDepth && GetGreatestDepth() > 3) {
        AddViolation(condition.firstLine, rules::kConditionTooDeep, ViolationKind::kOrdinary, condition.text, -1);
    }
}

// Returns the token after the whole statement, else chain included, or an empty range when parsing
// fails.
TokenRange StatementChecker::CheckIf(TokenRange token, iterator end) {
    ++file.ifCount;
    IfData record{};
    record.beginLine = currentLine;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.funSeq = function.functionIndex;

    TokenRange open = Advance(token, end);
    if (IsEnd(open)) return open;
    CheckBlankAfterKeyword(token, open, "if");
    // "if constexpr (...)": the condition is read as any other.
    if (Is(open, "constexpr")) open = Advance(open, end);
    if (IsEnd(open)) return open;
    record.condLine = currentLine;
    SetControlStatementLine(currentLine);
    TokenRange first = Advance(open, end);
    if (IsEnd(first)) return first;
    // Must precede the parser's construction, since the parser starts reading at the token left
    // here.
    first = SkipQualifiedConditionDeclaration(first, end);
    if (IsEnd(first)) return first;
    CExpBinTreeParser parser(first, end, currentLine);
    const LoopCondition condition = CheckBranchCondition(parser, false);
    // Kept for the negated-condition rule, which can be decided only once the else chain has been
    // counted.
    const nodNew* operand = OperandOf(parser.GetRoot());
    CheckBracePlacement(kIfKind);
    CheckConditionFlags(condition, true);
    record.condText = condition.text;

    TokenRange body = IsEnd(condition.stop) ? condition.stop : Advance(condition.stop, end);
    if (IsEnd(body)) return body;
    // Taken before the block opens and the depth is raised, so that a failed body undoes both.
    const StackMarks marks = MarkStacks();
    const BodyBlock block = OpenBodyBlock(kIfKind, false);
    if (parseFailed) return TokenRange{};
    record.startLine = block.line;
    const bool braced = Is(body, "{");
    CheckEmptyBody(body, end, condition.firstLine, rules::kEmptyIfBody, "if");
    ++function.nestingDepth;
    TokenRange closing = CheckStatement(body, end, currentLine, kIfKind, function.nestingDepth);
    if (IsEnd(closing) || parseFailed) {
        RestoreStacks(marks);
        return TokenRange{};
    }

    TokenRange after = PeekToken(closing.second, end);
    if (!IsEnd(after) && !Is(after, "else")) CheckCommentAfter(closing, end, kIfKind, record.beginLine);
    // Read before Advance steps past the closing brace, which can move the current line on to the
    // next statement.
    record.endLine = currentLine;
    CheckConstantBranch(condition, condition.firstLine, record.startLine, record.endLine, kIfKind);

    // A body that is no braced block has already been read past.
    TokenRange next = braced && Is(closing, "}") ? Advance(closing, end) : closing;
    CloseBodyBlock(block, nullptr);
    LeaveBodyBlock(true);
    if (!Is(next, "else")) {
        file.tables.ifTable.push_back(record);
        return next;
    }

    record.hasElse = true;
    // The table stores a copy, so hasElse has to be set before this push.
    file.tables.ifTable.push_back(record);
    int branches = 0;
    int preceding = record.beginLine;
    while (Is(next, "else") && !parseFailed) {
        ++branches;
        const int elseLine = currentLine;
        next = CheckElse(next, end, record.beginLine, preceding);
        preceding = elseLine;
    }
    if (parseFailed) return TokenRange{};
    // A final plain else counts as a branch too.
    if (branches > nestingLimit) {
        AddViolation(condition.firstLine, rules::kTooManyElseIfBranches, ViolationKind::kOrdinary, "else if", -1);
    }
    // Applies to exactly one else branch, as in "if (a != b) ... else ..."; a longer chain is not
    // reported.
    if (branches == 1 && operand != nullptr && (operand->kind == kExpNotEqual || operand->kind == kExpLogNot)) {
        AddViolation(condition.firstLine, rules::kNegatedElseIfCondition, ViolationKind::kOrdinary, "else if", -1);
    }
    return next;
}

// For "const ns::T* p = f()" the scan meets "::", reaches "=" with p as the previous token, stores
// "const ns :: T * " as the type of p, and returns the range at f. In every other case first comes
// back unchanged. The scan only peeks, so giving up needs no rewinding.
TokenRange StatementChecker::SkipQualifiedConditionDeclaration(TokenRange first, iterator end) {
    // The expression parser reads "const R r = v" as one assignment but stops at a
    // qualified type's declared name, so the value's uses were lost: the value alone is
    // read. A condition that declares through an unqualified type is read as before.
    if (file.fileKind != FILE_KIND_CPP) return first;
    bool qualified = false;
    TokenRange previous;
    TokenRange t = first;
    for (int steps = 0; !IsEnd(t) && steps < kMaxConditionDeclarationTokens; ++steps) {
        if (Is(t, "=")) {
            // Without "::" before it, as in "x = 5", the "=" leaves the condition whole for the
            // parser.
            if (!qualified || IsEnd(previous) || !StartsWithWordChar(previous)) return first;
            // The declared object's type stays known for the member calls on it.
            std::string typeText;
            for (TokenRange word = first; !IsEnd(word) && !(word.first == previous.first); word = PeekToken(word.second, end)) {
                typeText += CTokenScanner::TokenText(word) + " ";
            }
            // Keyed by function and name, so a later declaration of the same name in that function
            // replaces the earlier type.
            file.conditionObjectTypes[{function.functionIndex, CTokenScanner::TokenText(previous)}] = typeText;
            // Walks the tokens again with Advance rather than jumping to "=", so that the current
            // line follows any line breaks in the declaration.
            TokenRange value = first;
            while (!IsEnd(value) && !(value.first == t.first)) value = Advance(value, end);
            return IsEnd(value) ? value : Advance(value, end);
        }
        if (Is(t, "::")) {
            qualified = true;
        } else if (Is(t, "<")) {
            t = lexer.FindMatchingAngle(t, end, false);
            // A template argument list is no declared name, so an "=" directly after it does not
            // match.
            previous = TokenRange{};
            continue;
        } else if (!StartsWithWordChar(t) && !Is(t, "*") && !Is(t, "&") && !Is(t, "&&")) {
            // Other punctuation rules out a declaration: "ns::f(x) == 1" stops at the "(" and is
            // read whole.
            return first;
        }
        previous = t;
        t = PeekToken(t.second, end);
    }
    return first;
}
