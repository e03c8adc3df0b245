// Exception statements: try with its catch clauses, __try with its __finally block, and
// throw. Each block is walked in a body block of its own; the try, catch and throw
// records carry the lines the flow graph joins the handlers by.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;

constexpr int kTryKind = 10;
constexpr int kCatchKind = 11;
constexpr int kFinallyKind = 34;
// The kinds above go to OpenBodyBlock, while these context values go to CheckStatement. The two
// sets are separate: __try opens its body with the same kind as try, 10, but its statements are
// checked under context 33 instead of 10.
constexpr int kContextTry = 10;
constexpr int kContextCatch = 1;
constexpr int kContextSehTry = 33;
constexpr int kContextFinally = 34;
constexpr const char* kCatchAll = "...";
constexpr const char* kFrameworkException = "CException";

}  // namespace

// A braced body comes back at its own '}', which is stepped over here. An unbraced body comes back
// at the token after it, so a '}' found there belongs to the enclosing block and must stay for it;
// that is why body is tested as well as closing.
TokenRange StatementChecker::PassBodyEnd(TokenRange body, TokenRange closing, iterator end) {
    return Is(body, "{") && Is(closing, "}") ? Advance(closing, end) : closing;
}

// Opens the block and checks the body as one statement. The caller gets the block through the
// reference because it must still leave and close it. A failed parse gives an empty range, so
// callers need only test IsEnd; on that path they return without leaving or closing the block.
TokenRange StatementChecker::WalkExceptionBody(TokenRange body, iterator end, int kind, int contextKind,
                                               BodyBlock& block) {
    block = OpenBodyBlock(kind, true);
    if (parseFailed) return TokenRange{};
    TokenRange closing = CheckStatement(body, end, currentLine, contextKind, function.nestingDepth);
    return parseFailed ? TokenRange{} : closing;
}

// Reads the try body and then every catch clause that directly follows it, and returns the token
// after the last one.
TokenRange StatementChecker::CheckTry(TokenRange token, iterator end) {
    const int tryLine = currentLine;
    TryData record;
    record.ordinal = ++file.tryCount;
    record.beginLine = tryLine;
    // Read before the body's block is opened, so it names the block around the try; 0 means that
    // no block is open.
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    // Set before the body is walked, because CheckThrow copies this line into the record of a
    // throw it meets there.
    statementWork.lastTryLine = tryLine;
    // The table also holds throws from before this try, so only growth past this size shows that
    // the body added one.
    const std::size_t throwsBefore = file.tables.throwTable.size();

    TokenRange body = Advance(token, end);
    if (IsEnd(body)) return body;
    record.intCol36 = function.nestingDepth;
    BodyBlock block;
    TokenRange closing = WalkExceptionBody(body, end, kTryKind, kContextTry, block);
    if (IsEnd(closing)) return closing;
    record.startLine = block.line;
    // Taken while the walk still stands at the end of the body; PassBodyEnd may advance, which
    // moves currentLine to the line of the next token.
    record.endLine = currentLine;
    file.tables.tryTable.emplace(tryLine, record);
    TokenRange t = PassBodyEnd(body, closing, end);
    LeaveBodyBlock(true);

    // A try block that no handler follows lets its throws escape.
    if (file.tables.throwTable.size() > throwsBefore && !Is(t, "catch")) {
        for (const auto& [line, thrown] : file.tables.throwTable) {
            if (thrown.throwLine > tryLine) {
                AddViolation(thrown.throwLine, rules::kThrowWithoutCatch, ViolationKind::kOrdinary, "throw", -1);
            }
        }
    }

    bool catchAllSeen = false;
    int catchAllLine = 0;
    while (Is(t, "catch")) {
        t = CheckCatch(t, end, tryLine);
        if (parseFailed) return TokenRange{};
        if (statementWork.lastCatch.catchText == kCatchAll) {
            catchAllSeen = true;
            catchAllLine = statementWork.lastCatch.beginLine;
        }
    }
    // A catch-all clause before another clause hides it.
    if (catchAllSeen && statementWork.lastCatch.catchText != kCatchAll) {
        AddViolation(catchAllLine, rules::kCatchAllNotLast, ViolationKind::kOrdinary, "catch", -1);
    }
    CloseBodyBlock(block, nullptr);
    return t;
}

// The try line comes as a parameter because lastTryLine may by now belong to a try nested in the
// body or in an earlier handler.
TokenRange StatementChecker::CheckCatch(TokenRange token, iterator end, int tryLine) {
    CatchData record;
    record.ordinal = ++file.catchCount;
    record.beginLine = currentLine;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.tryBeginLine = tryLine;

    TokenRange open = Advance(token, end);
    if (IsEnd(open)) return open;
    TokenRange t = Advance(open, end);
    // The opening parenthesis is already passed, so the count starts at 1. Inner pairs raise and
    // lower it and are kept in the text; the ')' that brings it to 0 ends the clause and is left
    // out.
    int depth = 1;
    bool first = true;
    while (!IsEnd(t)) {
        if (Is(t, "(")) {
            ++depth;
        } else if (Is(t, ")") && --depth == 0) {
            break;
        }
        // Tokens are joined by single spaces, so the comparison with kCatchAll holds only when the
        // dots arrive as one token.
        if (!first) record.catchText += ' ';
        record.catchText += CTokenScanner::TokenText(t);
        first = false;
        t = Advance(t, end);
    }
    if (IsEnd(t)) return t;

    TokenRange body = Advance(t, end);
    if (IsEnd(body)) return body;
    CheckBracePlacement(kCatchKind);
    BodyBlock block;
    TokenRange closing = WalkExceptionBody(body, end, kCatchKind, kContextCatch, block);
    if (IsEnd(closing)) return closing;
    record.startLine = block.line;
    record.endLine = currentLine;
    statementWork.lastCatch = record;
    file.tables.catchTable.emplace(record.beginLine, record);
    TokenRange after = PassBodyEnd(body, closing, end);
    LeaveBodyBlock(true);
    CloseBodyBlock(block, nullptr);
    return after;
}

// Shares the counter, the table and lastTryLine with CheckTry, but looks for no catch clauses and
// reports no escaping throws.
TokenRange StatementChecker::CheckSehTry(TokenRange token, iterator end) {
    TryData record;
    record.ordinal = ++file.tryCount;
    record.beginLine = currentLine;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    statementWork.lastTryLine = currentLine;

    TokenRange body = Advance(token, end);
    if (IsEnd(body)) return body;
    record.intCol36 = function.nestingDepth;
    BodyBlock block;
    TokenRange closing = WalkExceptionBody(body, end, kTryKind, kContextSehTry, block);
    if (IsEnd(closing)) return closing;
    record.startLine = block.line;
    record.endLine = currentLine;
    file.tables.tryTable.emplace(record.beginLine, record);
    TokenRange t = PassBodyEnd(body, closing, end);
    LeaveBodyBlock(true);
    CloseBodyBlock(block, nullptr);
    // An __except clause is left to the dispatcher as the next statement.
    return Is(t, "__finally") ? CheckFinally(t, end) : t;
}

// Walks the block without adding a record to the tables.
TokenRange StatementChecker::CheckFinally(TokenRange token, iterator end) {
    TokenRange body = Advance(token, end);
    if (IsEnd(body)) return body;
    BodyBlock block;
    TokenRange closing = WalkExceptionBody(body, end, kFinallyKind, kContextFinally, block);
    if (IsEnd(closing)) return closing;
    TokenRange t = PassBodyEnd(body, closing, end);
    LeaveBodyBlock(true);
    CloseBodyBlock(block, nullptr);
    return t;
}

// Fills one record per throw and stores it on both ways out: at once when the input ends after the
// keyword, otherwise after the operand is checked, since throwText is only known then.
TokenRange StatementChecker::CheckThrow(TokenRange token, iterator end) {
    TokenRange first = Advance(token, end);
    ThrowData record;
    record.intCol6 = static_cast<int>(file.tables.throwTable.size()) + 1;
    record.throwLine = currentLine;
    record.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    record.tryBeginLine = statementWork.lastTryLine;
    record.intCol30 = function.nestingDepth;
    if (IsEnd(first)) {
        file.tables.throwTable.emplace(record.throwLine, record);
        return first;
    }

    CExpBinTreeParser parser(first, end, currentLine);
    if (file.fileKind == kCppFile) SetTemplateNamesOf(parser);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(37);
    parser.SetValueAtStart(true);  // "throw E { a, b }" throws a value of E
    TokenRange stop = parser.Parse();
    Declarations().ReportNameListRules(parser, 0);
    // The parser counts lines on its own while it reads the operand, so the walk has to take its
    // line over.
    currentLine = parser.GetLine();
    if (nodNew* root = parser.GetRoot()) {
        // Emptied first so that an entry found after CheckExpression comes from this operand and
        // not from an earlier statement.
        walk.operandStack.clear();
        record.throwText = Expressions().CheckExpression(root, root, 0, 0);
        nodNew* node = root;
        while (node->kind == kExpParen && node->right != nullptr) node = node->right;
        // A null pointer thrown has no type a handler would look for.
        if (node->kind == kExpLeaf && (node->text2 == "0" || node->text2 == "NULL")) {
            AddViolation(record.throwLine, rules::kThrowOfNull, ViolationKind::kOrdinary, record.throwText, -1);
        }
        // CheckThrownVariable reads the top of the stack, so it must not be called when the
        // operand left nothing there.
        if (!walk.operandStack.empty()) {
            CheckThrownVariable(node, record.throwLine);
            CheckTypeCompat(std::string(), 0);
        }
    }
    TokenRange after = FinishJumpExpression(stop, end);
    file.tables.throwTable.emplace(record.throwLine, record);
    return after;
}

// Expects a non-empty operand stack and a node already stripped of its parentheses, so that "throw
// (&e)" is still seen as an address. The two tests are independent: with e declared as CException,
// "throw &e" breaks both rules.
void StatementChecker::CheckThrownVariable(const nodNew* thrown, int throwLine) {
    const VariantData variable = Expressions().FindVariable(walk.operandStack.back().varId);
    if (variable.typeText == kFrameworkException) {
        AddViolation(throwLine, rules::kThrownCException, ViolationKind::kOrdinary, variable.name, -1);
    }
    // A thrown pointer leaves the handler to free what it points at, or points at
    // storage that is gone when the handler runs.
    if (!variable.prefix.empty() || thrown->kind == kExpAddressOf) {
        AddViolation(throwLine, rules::kThrowOfPointer, ViolationKind::kOrdinary, variable.name, -1);
    }
}
