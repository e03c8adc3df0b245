// The branches of an if chain: a plain else and an else if, each with its body in a block
// of its own and one record that links it to the chain's if and to the branch before it.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_kinds;

constexpr int kElseKind = 2;
constexpr int kElseIfKind = 42;

}  // namespace

TokenRange StatementChecker::CheckElse(TokenRange token, iterator end, int firstIfLine, int precedingLine) {
    TokenRange ahead = PeekToken(token.second, end);
    if (Is(ahead, "if")) return CheckElseIf(token, end, firstIfLine, precedingLine);

    ElseData record{};
    record.ordinal = ++file.elseCount;
    record.beginLine = currentLine;
    record.ifBeginLine = firstIfLine;
    record.prevBeginLine = precedingLine;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.funSeq = function.functionIndex;

    TokenRange body = Advance(token, end);
    if (IsEnd(body)) return body;
    CheckBracePlacement(kElseKind);
    const StackMarks marks = MarkStacks();
    const BodyBlock block = OpenBodyBlock(kElseKind, false);
    if (parseFailed) return TokenRange{};
    record.startLine = block.line;
    const bool braced = Is(body, "{");
    CheckEmptyBody(body, end, record.beginLine, rules::kEmptyElseBody, "else");
    ++function.nestingDepth;
    TokenRange closing = CheckStatement(body, end, currentLine, kElseKind, function.nestingDepth);
    if (IsEnd(closing) || parseFailed) {
        RestoreStacks(marks);
        return TokenRange{};
    }

    CheckCommentAfter(closing, end, kElseKind, record.startLine);
    record.endLine = currentLine;
    file.tables.elseTable.push_back(record);
    TokenRange next = braced && Is(closing, "}") ? Advance(closing, end) : closing;
    CloseBodyBlock(block, nullptr);
    LeaveBodyBlock(true);
    return next;
}

TokenRange StatementChecker::CheckElseIf(TokenRange token, iterator end, int firstIfLine, int precedingLine) {
    ElseIfData record{};
    record.beginLine = currentLine;
    record.ifBeginLine = firstIfLine;
    record.prevBeginLine = precedingLine;
    TokenRange keyword = Advance(token, end);
    if (IsEnd(keyword)) return keyword;
    ++file.elseIfCount;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.funSeq = function.functionIndex;

    TokenRange open = Advance(keyword, end);
    if (IsEnd(open)) return open;
    CheckBlankAfterKeyword(keyword, open, "if");
    // "else if constexpr (...)": the condition is read as any other, as after a first if.
    if (Is(open, "constexpr")) open = Advance(open, end);
    if (IsEnd(open)) return open;
    record.condLine = currentLine;
    SetControlStatementLine(currentLine);
    TokenRange first = Advance(open, end);
    if (IsEnd(first)) return first;
    CExpBinTreeParser parser(first, end, currentLine);
    // The library class names go to the parser in a C file too.
    const LoopCondition condition = CheckBranchCondition(parser, true);
    CheckBracePlacement(kIfKind);
    CheckConditionFlags(condition, false);
    record.condText = condition.text;

    TokenRange body = IsEnd(condition.stop) ? condition.stop : Advance(condition.stop, end);
    if (IsEnd(body)) return body;
    // The branch's body takes no place on the block-kind stack: what is nested in it sees
    // the kind of the construct around the whole if statement.
    const StackMarks marks = MarkStacks();
    BodyBlock block = OpenBodyBlock(kElseIfKind, false);
    if (parseFailed) return TokenRange{};
    scopes.blockMarks.pop_back();
    record.startLine = block.line;
    const bool braced = Is(body, "{");
    CheckEmptyBody(body, end, record.beginLine, rules::kEmptyIfBody, "else if");
    ++function.nestingDepth;
    TokenRange closing = CheckStatement(body, end, currentLine, kIfKind, function.nestingDepth);
    if (IsEnd(closing) || parseFailed) {
        RestoreStacks(marks);
        return TokenRange{};
    }

    TokenRange after = PeekToken(closing.second, end);
    if (!IsEnd(after) && !Is(after, "else")) CheckCommentAfter(closing, end, kElseIfKind, record.startLine);
    record.endLine = currentLine;
    TokenRange next = braced && Is(closing, "}") ? Advance(closing, end) : closing;
    CloseBodyBlock(block, nullptr);
    --function.nestingDepth;
    if (!scopes.blockLines.empty()) scopes.blockLines.pop_back();

    if (Is(next, "else")) {
        record.hasElse = true;
    } else {
        AddViolation(record.beginLine, rules::kElseIfWithoutElse, ViolationKind::kOrdinary, "else if", -1);
    }
    file.tables.elseIfTable.push_back(record);
    CheckConstantBranch(condition, record.beginLine, record.startLine, record.endLine, kElseIfKind);
    return next;
}
