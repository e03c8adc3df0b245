// While and do loops: the head and its condition, the body walked in a block of its own,
// and one loop record each for the flow graph (plus a never-entered range for a while
// whose condition is the constant 0).
#include "core/paths/file_kind.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;

// This number is passed to the brace check, the body block and the walk of the body, and is also
// stored in the range of a loop that is never entered, so all four change with it.
constexpr int kWhileKind = 3;
constexpr int kDoKind = 6;

}  // namespace

// Any value but zero counts as endless: 1, -1 and 0.5 each give kEndlessLoop and true, while 0
// gives kLoopNeverEntered and false. CheckWhile uses the result to choose between marking the jump
// entry and recording an unreachable range.
bool StatementChecker::CheckConstantLoop(double value, int line, const std::string& conditionText) {
    const bool endless = value != 0.0;
    AddViolation(line, endless ? rules::kEndlessLoop : rules::kLoopNeverEntered, ViolationKind::kOrdinary,
                 kEntryCondition + conditionText, -1);
    return endless;
}

// Parses the condition first and then checks the resulting tree. Without a tree it returns early
// with just the lines and the stop token filled in, so callers must test the stop token for the
// end before stepping on from it.
StatementChecker::LoopCondition StatementChecker::CheckLoopCondition(CExpBinTreeParser& parser, ConditionUse use) {
    LoopCondition condition;
    condition.firstLine = currentLine;
    if (file.fileKind == FILE_KIND_CPP) SetTemplateNamesOf(parser);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(37);
    condition.stop = parser.Parse();
    // From here currentLine is where the parse stopped, so a caller that needs the line of the
    // keyword or of the condition's start must have kept it beforehand.
    currentLine = parser.GetLine();
    nodNew* root = parser.GetRoot();
    // Taken before anything prints the tree: printing may clear the flag too.
    const bool constant = parser.GetFlag();
    condition.rootLine = root != nullptr ? root->firstLine : condition.firstLine;
    // Operands left over from an earlier expression must not mix with those of this condition.
    walk.operandStack.clear();
    if (use != ConditionUse::Switch) ClearConditionFlags();
    if (root == nullptr) return condition;
    // The flag is up just for the check of a loop's condition, and is ended before the constant is
    // evaluated.
    ScopedValue<bool> loopCondition(flags.loopConditionFlag, use == ConditionUse::Loop, false);
    condition.text = Expressions().CheckExpression(root, root, 0, 0);
    loopCondition.End();
    // The value is worked out for constant conditions alone, so it means nothing unless the
    // constant member is set.
    if (constant) {
        condition.constant = true;
        condition.value = parser.EvalExpTree(root);
    }
    return condition;
}

// Relies on CheckWhile having emptied the map before the condition was read. One variable or none
// passes; variables a and b under ids 4 and 7 are reported as "a,b", in order of id.
void StatementChecker::CheckConditionVariables(int line) {
    const std::map<int, VariantData>& variables = GetLoopConditionVariableMap();
    if (variables.size() <= 1) return;
    std::string names;
    for (const auto& [id, variable] : variables) {
        if (!names.empty()) names += ',';
        names += variable.name;
    }
    AddViolation(line, rules::kSeveralVariablesInWhileCondition, ViolationKind::kOrdinary, names, -1);
}

// The ordinal is taken on entry but the record is stored after the body, so a nested while lands
// in the table before its enclosing one: ordinals 1 (outer) and 2 (inner) are stored as 2, 1.
TokenRange StatementChecker::CheckWhile(TokenRange token, iterator end) {
    WhileData record{};
    record.ordinal = ++file.whileCount;
    record.beginLine = currentLine;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.funSeq = function.functionIndex;

    TokenRange open = Advance(token, end);
    if (IsEnd(open)) return open;
    CheckBlankAfterKeyword(token, open, "while");
    TokenRange first = Advance(open, end);
    if (IsEnd(first)) return first;
    first = SkipQualifiedConditionDeclaration(first, end);
    if (IsEnd(first)) return first;
    CExpBinTreeParser parser(first, end, currentLine);
    // Must come before the condition is checked, or variables of an earlier loop would count
    // towards this one.
    ClearLoopConditionVariableMap();
    const LoopCondition condition = CheckLoopCondition(parser, ConditionUse::Loop);
    CheckBracePlacement(kWhileKind);
    CheckConditionVariables(record.beginLine);
    CheckBooleanOperand(parser.GetRoot(), condition.text, currentLine);
    CheckConditionFlags(condition, true);
    record.condLine = condition.rootLine;
    record.condText = condition.text;

    TokenRange body = IsEnd(condition.stop) ? condition.stop : Advance(condition.stop, end);
    if (IsEnd(body)) return TokenRange{};
    const BodyBlock block = OpenBodyBlock(kWhileKind, true);
    if (parseFailed) return TokenRange{};
    record.startLine = currentLine;
    // Past the body the flag is clear, within an enclosing loop's body too.
    ScopedValue<bool> inLoop(function.inLoopFlag, true, false);
    // For a braced body this yields its '}', for any other the token after the body: in "while (a)
    // b(); c();" it is "c".
    TokenRange closing = CheckStatement(body, end, currentLine, kWhileKind, function.nestingDepth);
    if (IsEnd(closing) || parseFailed) return TokenRange{};
    // Read before the step past '}', which could move currentLine on to the next statement.
    record.endLine = currentLine;
    inLoop.End();
    file.tables.whileTable.push_back(record);

    LoopJumpEntry loop{currentLine, 0, "while"};
    if (condition.constant) {
        if (CheckConstantLoop(condition.value, record.beginLine, condition.text)) {
            loop.flag = 1;
        } else {
            ConditionData never{};
            never.startLine = record.startLine;
            never.endLine = record.endLine;
            never.kind = kWhileKind;
            file.tables.unreachableRanges.push_back(never);
        }
    }
    CloseBodyBlock(block, &loop);
    CheckCommentAfter(closing, end, kWhileKind, record.beginLine);
    // A body that is no braced block has already been read past.
    TokenRange result = Is(body, "{") && Is(closing, "}") ? Advance(closing, end) : closing;
    LeaveBodyBlock(true);
    return result;
}

// The body is walked before the condition, the reverse of CheckWhile, so the in-loop flag is
// already down when the condition is parsed.
TokenRange StatementChecker::CheckDo(TokenRange token, iterator end) {
    ++file.doCount;
    DoData record{};
    record.beginLine = currentLine;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.funSeq = function.functionIndex;
    ++function.nestingDepth;

    TokenRange body = Advance(token, end);
    if (IsEnd(body)) return body;
    CheckBracePlacement(kDoKind);
    const BodyBlock block = OpenBodyBlock(kDoKind, false);
    if (parseFailed) return TokenRange{};
    record.startLine = currentLine;
    ScopedValue<bool> inLoop(function.inLoopFlag, true, false);
    TokenRange closing = CheckStatement(body, end, currentLine, kDoKind, function.nestingDepth);
    if (IsEnd(closing) || parseFailed) return TokenRange{};
    --function.nestingDepth;
    record.whileLine = currentLine;
    inLoop.End();

    // Either way this ends on the token after the body, where the loop's condition part begins: a
    // braced body needs one step past its '}', any other has been read past already.
    TokenRange tail = Is(body, "{") && Is(closing, "}") ? Advance(closing, end) : closing;
    if (IsEnd(tail)) return tail;
    TokenRange open = Advance(tail, end);
    if (IsEnd(open)) return open;
    CheckBlankAfterKeyword(tail, open, "do");
    TokenRange first = Advance(open, end);
    if (IsEnd(first)) return first;
    CExpBinTreeParser parser(first, end, currentLine);
    const LoopCondition condition = CheckLoopCondition(parser, ConditionUse::Loop);
    if (condition.constant) CheckConstantLoop(condition.value, condition.firstLine, condition.text);
    // A do has its rules at the condition's first line, and no rule on its variables.
    CheckBooleanOperand(parser.GetRoot(), condition.text, condition.firstLine);
    CheckConditionFlags(condition, true);

    TokenRange semicolon = condition.stop;
    if (!IsEnd(semicolon)) semicolon = Advance(semicolon, end);
    // Taken after the step to the ';', so the record covers the condition too, unlike a while's
    // record, which ends with its body.
    record.endLine = currentLine;
    record.condLine = condition.rootLine;
    record.condText = condition.text;
    record.ordinal = file.doCount;
    file.tables.doTable.push_back(record);

    // Built before the ';' is stepped over, so it holds the line where the loop ends and not that
    // of the following statement.
    LoopJumpEntry loop{currentLine, 0, "do"};
    CloseBodyBlock(block, &loop);
    // Only the ';' that ends the statement is stepped over; anything else is the next
    // statement.
    TokenRange result = Is(semicolon, ";") ? Advance(semicolon, end) : semicolon;
    LeaveBodyBlock(false);
    return result;
}
