// The declaration handler: classifies the construct at the current token and hands it on;
// a function definition is numbered, gets its scope, has its body walked and is reported
// to the loading window.
#include <algorithm>
#include <cctype>

#include "parser/checker/rule_checker.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace {

enum DeclarationCode { kFunctionDefinition = 1, kPointerToFunction = 3, kAggregateWithBody = 7 };

}  // namespace

TokenRange CRuleChecker::CheckDeclaration(TokenRange token, iterator end) {
    if (IsEnd(token)) return token;
    platform::WindowHandle window = platform::FindWindow(platform::kLoadInfoWindow);
    deepestNesting = 0;
    TokenRange result;
    switch (lexer.ClassifyDeclaration(token, end)) {
        case kFunctionDefinition:
            result = CheckFunctionDefinition(token, end, window);
            break;
        case kPointerToFunction:
            result = CheckTemplateDecl(token, end);
            break;
        case kAggregateWithBody: {
            TokenRange t = token;
            while (Is(t, "extern") || Is(t, "static") || Is(t, "const")) t = NextToken(t.second, end, 1);
            if (Is(t, "union")) {
                result = CheckUnionDef(t, end, 0);
            } else if (Is(t, "struct")) {
                result = CheckStructDef(t, end, 0);
            } else if (Is(t, "enum")) {
                result = CheckEnumDef(t, end, 0);
            } else {
                result = SkipStatement(t, end);
            }
            break;
        }
        default:
            if (int macro = lexer.MfcMacroKind(token, end); macro != 0) {
                lexer.SetLine(currentLine);
                result = lexer.SkipMfcMacro(token, end, macro);
                currentLine = lexer.GetLine();
            } else {
                result = SkipStatement(token, end);
            }
            break;
    }
    ownerClassName.clear();
    currentFunctionIndex = 0;
    return result;
}

TokenRange CRuleChecker::CheckFunctionDefinition(TokenRange token, iterator end, std::uint64_t window) {
    if (!scopeStack.empty() && scopeStack.back().kind == 22 && fileKind != 101) {
        // A function body inside a struct of a C file is not checked.
        lexer.SetLine(currentLine);
        TokenRange after = lexer.SkipBraceGroup(token, end);
        currentLine = lexer.GetLine();
        return after;
    }
    ++functionIndex;
    const FunNameData* listed =
        functionIndex <= static_cast<int>(funNameList.size()) ? &funNameList[functionIndex - 1] : nullptr;
    currentFunctionName = listed != nullptr ? listed->name : HeaderName(token, end);

    int enclosingKey = scopeStack.empty() ? 0 : scopeStack.back().key;
    auto names = scopeNameTable.find(enclosingKey);
    if (names != scopeNameTable.end() && (listed == nullptr || listed->spareInt4 <= 0)) {
        DeclNameData entry;
        entry.name = currentFunctionName;
        entry.nameKind = 3;
        entry.line = currentLine;
        names->second.emplace(currentFunctionName, std::move(entry));
    }
    scopeNameTable.emplace(currentLine, DeclNameMap{});
    ScopeRecord scope;
    scope.ownerId = functionIndex;
    scope.startLine = currentLine;
    scope.key = currentLine;
    scope.parentKey = enclosingKey;
    scope.kind = 8;
    scopeStack.push_back(scope);

    currentFunctionIndex = functionIndex;
    functionStartLine = currentLine;
    variableCountAtFunctionStart = static_cast<int>(variableTable.size());

    TokenRange t = CheckFunctionHeader(token, end);
    while (!IsEnd(t) && !Is(t, "{")) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    TokenRange after = CheckFunctionDef(t, end);
    deepestNesting = std::max(deepestNesting, static_cast<int>(scopeStack.size()));
    if (window != 0 && !parseFailed) {
        platform::SendMessage(window, platform::WM_ANLY_PROGRESS, 5, functionIndex);
    }
    return after;
}

std::string CRuleChecker::HeaderName(TokenRange token, iterator end) {
    // The name is the token before the first '(' of the header (a look-ahead).
    TokenRange previous = token;
    for (TokenRange t = token; !IsEnd(t); t = lexer.GetToken(t.second, end, false)) {
        if (Is(t, "(")) return CTokenScanner::TokenText(previous);
        if (Is(t, "{") || Is(t, ";")) break;
        previous = t;
    }
    return CTokenScanner::TokenText(token);
}

TokenRange CRuleChecker::CheckFunctionHeader(TokenRange token, iterator end) {
    if (currentFunctionName == "main") mainFunctionFlag = true;
    // Up to the body's '{': parameter lists are passed as groups, and after the ':' of a
    // constructor initialiser list a '{' right after a member name is its initialiser.
    bool initialisers = false;
    bool afterWord = false;
    TokenRange t = token;
    while (!IsEnd(t)) {
        if (Is(t, "(")) {
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingParen(t, end, true);
            currentLine = lexer.GetLine();
            afterWord = false;
            continue;
        }
        if (Is(t, "{")) {
            if (!(initialisers && afterWord)) return t;
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingBrace(t, end, true);
            currentLine = lexer.GetLine();
            afterWord = false;
            continue;
        }
        if (Is(t, ":")) initialisers = true;
        unsigned char first = static_cast<unsigned char>(*t.first);
        afterWord = std::isalnum(first) || first == '_' || Is(t, ">");
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    return t;
}

TokenRange CRuleChecker::CheckFunctionDef(TokenRange brace, iterator end) {
    if (IsEnd(brace)) {
        if (!scopeStack.empty()) scopeStack.pop_back();
        return brace;
    }
    bool savedBodyFlag = bodyFlag;
    bodyFlag = false;
    nestingDepth = 1;
    int bodyLine = currentLine;
    TokenRange t = NextToken(brace.second, end, 1);
    while (!IsEnd(t) && !Is(t, "}") && !parseFailed) t = CheckStatement(t, end, currentLine, 8, 1);
    bodyFlag = savedBodyFlag;
    ScopeRecord scope = scopeStack.empty() ? ScopeRecord{} : scopeStack.back();
    if (!scopeStack.empty()) scopeStack.pop_back();
    if (IsEnd(t) || parseFailed) return TokenRange{};

    FunctionInfo info;
    const FunNameData* listed =
        functionIndex <= static_cast<int>(funNameList.size()) ? &funNameList[functionIndex - 1] : nullptr;
    info.id = functionIndex;
    if (listed != nullptr) {
        info.fixedText = listed->spareText1;
        info.spareText = listed->spareText2;
        info.retType = listed->text2;
    }
    info.name = currentFunctionName;
    info.declStartLine = functionStartLine;
    info.bodyStartLine = bodyLine;
    info.endLine = currentLine;
    info.entryCount = 1;
    functionTable[functionIndex] = std::move(info);

    scopeMap[scope.key] = scope;
    CloseScope(scope.key, currentLine);
    lastToken = t;
    return NextToken(t.second, end, 1);
}
