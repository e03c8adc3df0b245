// Statements that start with no statement keyword: local type definitions, local
// declarations, local extern declarations, labels, local prototypes and expression
// statements. A declaration is recorded for the .qk file, gets the rules of a declaration
// among statements and has its declarators checked; an expression statement is parsed and
// handed to the expression checks, which say whether it has an effect or only compares.
#include <cctype>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

constexpr int kContextBlock = 15;

// Whether a comparison's value is thrown away where the statement's expression leaves it:
// the expression itself, an operand of a comma, or a branch of a conditional whose value is
// thrown away. A comparison that is assigned, passed, returned or tested is used.
bool DiscardsComparison(const nodNew* node, int depth = 0) {
    while (node != nullptr && node->kind == kExpParen) node = node->right;
    if (node == nullptr || depth > CExpBinTreeParser::kMaxTreeHeight) return false;
    if (node->kind >= kExpGreater && node->kind <= kExpNotEqual) return true;
    if (node->kind == kExpComma) return DiscardsComparison(node->left, depth + 1) || DiscardsComparison(node->right, depth + 1);
    if (node->kind == kExpQuestion && node->right != nullptr && node->right->kind == kExpColon) {
        return DiscardsComparison(node->right->left, depth + 1) || DiscardsComparison(node->right->right, depth + 1);
    }
    return false;
}

bool StartsAlnum(const TokenRange& token) {
    return token.first.ptr != nullptr && !(token.first == token.second) &&
           std::isalnum(static_cast<unsigned char>(*token.first)) != 0;
}

// A token of '>' characters only; count gets how many it holds.
bool ClosesAngles(const TokenRange& token, int& count) {
    count = 0;
    if (token.first.ptr == nullptr) return false;
    for (BrenStream::iterator it = token.first; !(it == token.second); ++it) {
        if (*it != '>') return false;
        ++count;
    }
    return count > 0;
}

// Whether the braces opened at brace hold a statement (a ';' at their own level), as a
// statement expression's do; a C++ brace list argument, "f({ a, b })", holds none.
template <class PeekNext>
bool BracesHoldStatement(TokenRange brace, PeekNext peekNext) {
    int depth = 0;
    for (TokenRange t = brace; t.first.ptr != nullptr; t = peekNext(t)) {
        if (CTokenScanner::IsWordAt(t, "{") || CTokenScanner::IsWordAt(t, "(") || CTokenScanner::IsWordAt(t, "[")) {
            ++depth;
        } else if (CTokenScanner::IsWordAt(t, "}") || CTokenScanner::IsWordAt(t, ")") ||
                   CTokenScanner::IsWordAt(t, "]")) {
            if (--depth <= 0) return false;
        } else if (CTokenScanner::IsWordAt(t, ";") && depth == 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

TokenRange StatementChecker::CheckLocalTypeDecl(TokenRange token, iterator end, int contextKind, int depth,
                                                int aggregateCode) {
    switch (lexer.ScanDeclKind(token, end)) {
        case 3:
            if (aggregateCode == 1) return Declarations().CheckStructDef(token, end, 0);
            if (aggregateCode == 2) return Declarations().CheckUnionDef(token, end, 0);
            return Declarations().CheckEnumDef(token, end, 0);
        case 1:
            return CheckDeclOrExpr(token, end, contextKind, depth);
        default:
            return SkipStatement(token, end);
    }
}

TokenRange StatementChecker::CheckDeclOrExpr(TokenRange token, iterator end, int /*contextKind*/, int depth) {
    const int entryLine = currentLine;
    const TokenRange second = PeekToken(token.second, end);
    SetControlStatementLine(currentLine);
    if (Is(token, "extern")) return CheckLocalExtern(token, end);
    if (lexer.IsDeclarationStart(token, end)) return CheckLocalDeclaration(token, end, entryLine, depth);
    if (Is(second, ":")) return CheckLabel(token, end);
    // In a C file a prototype whose type is one word ("int f(int);") comes here: the
    // declaration test takes a name and '(' after a type as a declaration in C++ only.
    if (!IsEnd(second) && StartsAlnum(token) && StartsAlnum(second) && lexer.ClassifyDeclaration(token, end) == 2) {
        return CheckLocalPrototype(token, second, end);
    }
    return CheckExpressionStatement(token, end, depth);
}

TokenRange StatementChecker::CheckLocalDeclaration(TokenRange token, iterator end, int entryLine, int depth) {
    file.tables.localDeclTable.emplace(function.functionIndex, currentLine);
    flags.declarationMode = kLocalDeclaration;
    const TokenRange start = Declarations().FindDeclaratorStart(token, end);
    if (IsEnd(start)) return start;
    NoteDeclarationInBlock(entryLine, CTokenScanner::TokenText(start), true);

    TokenRange lastWord;
    std::string typeText = CollectTypeWords(token, start, end, true, lastWord);
    // The dispatcher consumed the storage words; const is not put back.
    if (statementWork.staticLocalFlag) typeText = "static " + typeText;
    declarationWork.declaredTypeText = typeText;

    const TokenRange name = DeclaratorNameAt(start, end);
    const TokenRange lookahead = IsEnd(name) ? name : PeekToken(name.second, end);
    if (IsMarkToken(start)) {
        if (!IsEnd(lastWord)) Declarations().CheckMarkSpacing(TokenRangeText(lastWord.first, start.second), 0);
        if (!IsEnd(name)) Declarations().CheckMarkSpacing(TokenRangeText(start.first, name.second), 1);
    }

    if (file.fileKind == kCFile && Is(lookahead, "(")) {
        // A function declarator of C: "int (*f)..." after a name is no C, a prototype is
        // one inside a function body.
        const TokenRange inside = PeekToken(lookahead.second, end);
        if (Is(inside, "*")) {
            const TokenRange after = PeekToken(inside.second, end);
            AddViolation(entryLine, rules::kFunctionPointer, ViolationKind::kOrdinary,
                         IsEnd(after) ? std::string() : CTokenScanner::TokenText(after), -1);
            return SkipStatement(start, end);
        }
        const std::string functionName = CTokenScanner::TokenText(name);
        TokenRange result = FinishLocalStatement(Declarations().CheckDeclarator(token, end), end);
        AddViolation(entryLine, rules::kLocalFunctionPrototype, ViolationKind::kOrdinary, functionName, -1);
        return result;
    }

    // A pointer to member function, "int (C::*m)(int) = &C::f;": the expression parser
    // would take "(C::*m)" for a cast; it is read as a pointer-to-function declarator.
    if (file.fileKind == kCppFile && !Is(PeekToken(start.second, end), "*") && lexer.IsFunctionPointerDecl(start, end)) {
        return Declarations().CheckStorageClass(start, end);
    }

    bool rooted = false;
    // An initialiser that holds a statement expression, "int x = ({ ...; v; });", is more
    // than the expression parser reads: the declarator is read up to its '=' and the
    // initialiser's statements are walked.
    const TokenRange assign = StatementExpressionInitialiser(name, end);
    if (!IsEnd(assign)) {
        ParseDeclarators(start, assign.first, rooted);
        if (!rooted) return FailWalk();
        return PassStatement(assign, end, depth);
    }
    int usesBefore = file.functionUseNumber;
    TokenRange stop = ParseDeclarators(start, end, rooted);
    if (!rooted) return FailWalk();
    // int x{h()}, y{g()};: the parse of a declarator stops at its brace initialiser.
    while (file.fileKind == kCppFile && Is(stop, "{") && !parseFailed) {
        const int listLine = currentLine;
        const TokenRange close = lexer.FindMatchingBrace(stop, end, true);
        const std::string list = IsEnd(close) ? std::string() : TokenRangeText(stop.second, close.first);
        stop = Expressions().CheckBraceElements(stop, end);
        Expressions().ChooseBraceDeclaratorConstructor(usesBefore, list, listLine);
        if (!Is(stop, ",")) break;
        usesBefore = file.functionUseNumber;
        stop = ParseDeclarators(Advance(stop, end), end, rooted);
        if (!rooted) return FailWalk();
    }
    return FinishLocalStatement(stop, end);
}

TokenRange StatementChecker::CheckLocalPrototype(TokenRange token, TokenRange second, iterator end) {
    // The function's name stands just before the first '('.
    TokenRange name = token;
    if (!Is(second, "(")) {
        TokenRange t = second;
        while (!IsEnd(t) && !Is(t, "(") && !Is(t, ";")) {
            name = t;
            t = PeekToken(t.second, end);
        }
    }
    const std::string functionName = CTokenScanner::TokenText(name);
    AddViolation(currentLine, rules::kLocalFunctionPrototype, ViolationKind::kOrdinary, functionName, -1);
    NoteDeclarationInBlock(currentLine, functionName, true);

    const TokenRange stop = Declarations().CheckDeclarator(token, end);
    if (Is(stop, ";")) return NextToken(stop.second, end, 1);
    return SkipStatement(stop, end);
}

TokenRange StatementChecker::CheckExpressionStatement(TokenRange token, iterator end, int depth) {
    const int statementLine = currentLine;
    // The expression parser would stop at the first ';' inside the braces.
    if (HoldsStatementExpression(token, end)) return PassStatement(token, end, depth);
    CExpBinTreeParser parser(token, end, currentLine);
    if (file.fileKind == kCppFile) SetTemplateNamesOf(parser);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetIgnoreComments(true);
    parser.SetMode(kScannerMode);
    // No declaration starts so: "T { a }.swap (b);" makes a value of T.
    parser.SetValueAtStart(true);
    const TokenRange stop = parser.Parse();
    nodNew* node = parser.GetRoot();
    if (node != nullptr) {
        currentLine = parser.GetLine();
        while (node->kind == kExpParen && node->right != nullptr) node = node->right;
        walk.operandStack.clear();
        expressionWork.comparisonValueFlag = false;
        expressionWork.sideEffectFlag = false;
        const std::string text = Expressions().CheckExpression(node, node, 0, 0);
        // The last statement of a statement expression gives the expression's value.
        if (!expressionWork.sideEffectFlag && !EndsStatementExpression(stop, end)) {
            AddViolation(statementLine, rules::kStatementWithoutEffect, ViolationKind::kOrdinary, text, -1);
        }
        if (!walk.operandStack.empty() && (node->kind == kExpDot || node->kind == kExpArrow)) {
            CheckTypeCompat(std::string(), 0);
            if (!walk.operandStack.empty()) walk.operandStack.pop_back();
        }
        if (expressionWork.comparisonValueFlag && DiscardsComparison(node)) {
            AddViolation(statementLine, rules::kUnusedComparison, ViolationKind::kOrdinary, text, -1);
        }
        if (Is(stop, ";")) return Advance(stop, end);
    }
    // A statement the parser cannot read whole (a string next to a macro name it does not
    // know, such as "%" PRIx64, a macro that stands for a loop head before its body, a
    // type inside sizeof) is passed from its start with its brackets paired, so that one
    // such statement neither fails the file nor puts the walk out of step.
    currentLine = statementLine;
    return PassStatement(token, end, depth);
}

TokenRange StatementChecker::PassStatement(TokenRange token, iterator end, int depth) {
    TokenRange t = token;
    while (!IsEnd(t) && !parseFailed) {
        if (Is(t, ";")) return Advance(t, end);
        if (Is(t, "}")) return t;  // the enclosing block ends
        if (Is(t, "(")) {
            t = PassGroupWalkingStatements(t, end, depth);
        } else if (Is(t, "{")) {
            t = CheckBlockStatement(t, end, currentLine, kContextBlock, depth);
            if (!Is(t, ";")) return t;  // a braced body ends the statement
        } else {
            t = Advance(t, end);
        }
    }
    return TokenRange{};
}

TokenRange StatementChecker::PassGroupWalkingStatements(TokenRange open, iterator end, int depth) {
    if (!HoldsStatementExpression(open, end)) return PassParenGroup(open, end);
    const auto peekNext = [this, end](TokenRange t) { return PeekToken(t.second, end); };
    int groups = 0;
    TokenRange t = open;
    while (!IsEnd(t) && !parseFailed) {
        const TokenRange next = PeekToken(t.second, end);
        if (Is(t, "(") && Is(next, "{") && (file.fileKind != kCppFile || BracesHoldStatement(next, peekNext))) {
            // A statement expression: its braces are a block of the function, and the
            // walk comes back at the token after its '}'.
            ++groups;
            t = CheckBlockStatement(Advance(t, end), end, currentLine, kContextBlock, depth);
            continue;
        }
        if (Is(t, "(")) {
            ++groups;
        } else if (Is(t, ")") && --groups == 0) {
            return Advance(t, end);
        }
        t = Advance(t, end);
    }
    return parseFailed ? TokenRange{} : t;
}

bool StatementChecker::HoldsStatementExpression(TokenRange token, iterator end) {
    const bool oneGroup = Is(token, "(");
    const auto peekNext = [this, end](TokenRange t) { return PeekToken(t.second, end); };
    int groups = 0;
    for (TokenRange t = token; !IsEnd(t); t = PeekToken(t.second, end)) {
        if (Is(t, "(") || Is(t, "[") || Is(t, "{")) {
            const TokenRange next = PeekToken(t.second, end);
            if (Is(t, "(") && Is(next, "{") && (file.fileKind != kCppFile || BracesHoldStatement(next, peekNext))) {
                return true;
            }
            ++groups;
        } else if (Is(t, ")") || Is(t, "]") || Is(t, "}")) {
            // The group the search started at, or the enclosing block, is closed.
            if (--groups < 0 || (oneGroup && groups == 0)) return false;
        } else if (Is(t, ";") && groups == 0) {
            return false;
        }
    }
    return false;
}

TokenRange StatementChecker::StatementExpressionInitialiser(TokenRange name, iterator end) {
    if (IsEnd(name)) return name;
    const TokenRange assign = PeekToken(name.second, end);
    if (!Is(assign, "=")) return TokenRange{};
    return HoldsStatementExpression(PeekToken(assign.second, end), end) ? assign : TokenRange{};
}

bool StatementChecker::EndsStatementExpression(TokenRange stop, iterator end) {
    if (!Is(stop, ";")) return false;
    const TokenRange brace = PeekToken(stop.second, end);
    return Is(brace, "}") && Is(PeekToken(brace.second, end), ")");
}

TokenRange StatementChecker::DeclaratorNameAt(TokenRange start, iterator end) {
    TokenRange name = start;
    while (IsMarkToken(name)) name = PeekToken(name.second, end);
    return name;
}

void StatementChecker::NoteDeclarationInBlock(int line, const std::string& text, bool withRule) {
    if (scopes.records.empty()) return;
    ScopeRecord& top = scopes.records.back();
    // A block whose statements so far are declarations keeps its line at 0; the first
    // other statement sets it, and every declaration after that one comes too late.
    if (top.pendingLine == line) {
        top.pendingLine = 0;
    } else if (withRule && top.pendingLine < line) {
        AddViolation(currentLine, rules::kDeclarationAfterStatement, ViolationKind::kOrdinary, text, -1);
    }
}

std::string StatementChecker::CollectTypeWords(TokenRange first, TokenRange declaratorStart, iterator end, bool autoRule,
                                               TokenRange& lastWord) {
    const int savedLine = currentLine;
    std::string text;
    auto append = [&text](const TokenRange& t) {
        if (!text.empty()) text += ' ';
        text += CTokenScanner::TokenText(t);
    };
    auto atStart = [&declaratorStart](const TokenRange& t) { return t.first == declaratorStart.first; };
    lastWord = TokenRange{};
    TokenRange t = first;
    while (!IsEnd(t) && !(t.first == t.second) && !atStart(t)) {
        append(t);
        if (autoRule && CTokenScanner::TokenText(t) == "auto") {
            AddViolation(currentLine, rules::kAutoKeyword, ViolationKind::kOrdinary, "auto", -1);
        }
        lastWord = t;
        t = PeekToken(t.second, end);
        if (!Is(t, "<") || atStart(t)) continue;
        // A template argument list: every token up to the '>' that closes it, which is
        // then taken as the next type word. Its words are no type words of their own.
        text += " <";
        for (int open = 1;;) {
            t = PeekToken(t.second, end);
            if (IsEnd(t) || atStart(t)) break;
            int closing = 0;
            if (Is(t, "<")) {
                ++open;
            } else if (ClosesAngles(t, closing)) {
                open -= closing;
                if (open <= 0) break;
            }
            append(t);
        }
    }
    currentLine = savedLine;
    return text;
}

TokenRange StatementChecker::ParseDeclarators(TokenRange first, iterator end, bool& rooted) {
    CExpBinTreeParser parser(first, end, currentLine);
    if (file.fileKind == kCppFile) SetTemplateNamesOf(parser);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(kScannerMode);
    const TokenRange stop = parser.Parse();
    currentLine = parser.GetLine();
    nodNew* root = parser.GetRoot();
    rooted = root != nullptr;
    if (rooted) {
        walk.operandStack.clear();
        Declarations().CheckDeclList(root);
    }
    return stop;
}

TokenRange StatementChecker::FinishLocalStatement(TokenRange position, iterator end) {
    if (IsEnd(position)) return position;
    if (Is(position, ";")) return Advance(position, end);
    return SkipStatement(position, end);
}
