// The statement dispatcher: every statement of a function body comes here by its first
// token, gets the rules that belong to the statement as a whole and goes on to the
// handler of its kind.
#include "core/scanner/head_groups.h"
#include "parser/checker/stmt/namespace_checker.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "core/recursion/depth_guard.h"

namespace {

constexpr int kJumpReturn = 400;
constexpr int kJumpBreak = 401;
constexpr int kJumpGoto = 402;
constexpr int kJumpContinue = 403;
constexpr int kJumpThrow = 404;

// Statements that exist only in C++ (and Windows C): a C file gets rule
// kCppConstructInCFile for them.
bool IsCppOnlyStatement(const TokenRange& token) {
    for (const char* word : {"delete", "using", "namespace", "try", "__try", "__leave"}) {
        if (CTokenScanner::IsWordAt(token, word)) return true;
    }
    return false;
}

}  // namespace

TokenRange StatementChecker::CheckStatement(TokenRange token, iterator end, int /*line*/, int statementKind,
                                            int depth) {
    if (IsEnd(token) || parseFailed) return TokenRange{};
    const WalkMark mark = MarkWalk();
    LambdaStatement lambdas;
    const TokenRange next = FindLambdas(token, end, lambdas)
                                ? CheckLambdaStatement(token, end, lambdas, statementKind, depth)
                                : DispatchStatement(token, end, statementKind, depth);
    if (parseFailed) return PassOverFailed(token, end, mark, true);
    // A handler that gave up inside the statement and handed back the end of the text costs
    // that statement, not the rest of the body and the file.
    if (IsEnd(next)) return PassOverWalkStoppedShort(token, end, mark, true);
    return next;
}

TokenRange StatementChecker::DispatchStatement(TokenRange token, iterator end, int statementKind, int depth) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();

    // Control keywords count as operators of the file (for, else, break and continue do not).
    if (file.runMode == 1 && CTokenScanner::IsControlKeywordAt(token)) {
        file.distinctOperatorSet.emplace(CTokenScanner::TokenText(token), 1);
        file.distinctOperatorCount = static_cast<int>(file.distinctOperatorSet.size());
        ++file.operatorCounter;
    }

    if (StartsWith(token, ';')) {
        AddViolation(currentLine, rules::kEmptyStatement, ViolationKind::kOrdinary, ";", -1);
        return Advance(token, end);
    }
    if (StartsWith(token, '{')) return CheckBlockStatement(token, end, currentLine, statementKind, depth);

    // The first statement of a scope marks where its statements begin.
    if (!scopes.records.empty() && scopes.records.back().pendingLine <= 0) scopes.records.back().pendingLine = currentLine;

    if (Is(token, "_asm")) return CheckAsmStatement(token, end);
    if (Is(token, "if")) return CheckIf(token, end);
    if (Is(token, "while")) return CheckWhile(token, end);
    if (Is(token, "do")) return CheckDo(token, end);
    if (Is(token, "for")) return CheckFor(token, end);
    if (Is(token, "switch")) return CheckSwitch(token, end);
    if (Is(token, "case")) {
        // A case outside every switch has no switch line; 0 keeps its check running.
        const int switchLine = walk.switchStack.empty() ? 0 : walk.switchStack.back();
        return Declarations().CheckCaseLabel(token, end, switchLine, std::string());
    }
    if (Is(token, "typedef")) return Declarations().CheckTypedef(token, end);
    if (Is(token, "goto")) return CheckCodeAfterJump(CheckGoto(token, end), end, currentLine, kJumpGoto);
    if (Is(token, "return")) {
        return CheckCodeAfterJump(CheckReturn(token, end, statementKind, depth), end, currentLine, kJumpReturn);
    }
    if (Is(token, "continue")) return CheckCodeAfterJump(CheckContinue(token, end), end, currentLine, kJumpContinue);
    if (Is(token, "break")) {
        return CheckCodeAfterJump(CheckBreak(token, end, statementKind), end, currentLine, kJumpBreak);
    }
    // In a C file only a try that a block follows is the C++ statement: try(x) is a call.
    const bool nameInC = file.fileKind == checker_kinds::kCFile && Is(token, "try") && !Is(PeekToken(token.second, end), "{");
    if (IsCppOnlyStatement(token) && !nameInC) {
        CheckCppOnlyConstruct(CTokenScanner::TokenText(token), ViolationKind::kFile);
        if (Is(token, "delete")) return CheckDelete(token, end);
        if (Is(token, "using")) return Namespaces().CheckUsing(token, end);
        if (Is(token, "namespace")) return Namespaces().CheckNamespace(token, end);
        if (Is(token, "try")) return CheckTry(token, end);
        if (Is(token, "__try")) return CheckSehTry(token, end);
        return CheckLeave(token, end);
    }
    if (Is(token, "throw")) {
        AddViolation(currentLine, rules::kThrowStatement, ViolationKind::kOrdinary, "throw", -1);
        CheckCppOnlyConstruct(CTokenScanner::TokenText(token), ViolationKind::kOrdinary);
        if (function.inLoopFlag) AddViolation(currentLine, rules::kThrowInLoop, ViolationKind::kOrdinary, "throw", -1);
        return CheckCodeAfterJump(CheckThrow(token, end), end, currentLine, kJumpThrow);
    }

    // Storage words before a local declaration: any run of static and const.
    statementWork.staticLocalFlag = false;
    TokenRange t = token;
    while (Is(t, "static") || Is(t, "const")) {
        if (Is(t, "static")) statementWork.staticLocalFlag = true;
        t = Advance(t, end);
    }
    if (IsEnd(t)) return t;
    if (file.fileKind == kCppFile && (Is(t, "class") || Is(t, "struct")) &&
        (lexer.ScanDeclKind(t, end) == 3 || head_groups::IsClassHeadWithBracketedBaseArguments(lexer, t, end))) {
        return CheckLocalClass(t, end);
    }
    if (Is(t, "union")) return CheckLocalTypeDecl(t, end, statementKind, depth, 2);
    if (Is(t, "struct")) return CheckLocalTypeDecl(t, end, statementKind, depth, 1);
    if (Is(t, "enum")) return CheckLocalTypeDecl(t, end, statementKind, depth, 3);
    return CheckDeclOrExpr(t, end, statementKind, depth);
}

TokenRange StatementChecker::CheckAsmStatement(TokenRange token, iterator end) {
    AddViolation(currentLine, rules::kInlineAssembly, ViolationKind::kOrdinary, "_asm", -1);
    AddViolation(currentLine, rules::kAssemblyInFunctionBody, ViolationKind::kOrdinary, "_asm", -1);
    TokenRange next = Advance(token, end);
    if (!Is(next, "{")) return next;  // the caller checks it as the next statement
    lexer.SetLine(currentLine);
    TokenRange after = lexer.FindMatchingBrace(next, end, true);
    currentLine = lexer.GetLine();
    return after;
}
