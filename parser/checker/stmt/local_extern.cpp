// Extern declarations inside a function body: their declarators are checked and filed as
// any local declaration's are, then every record the statement made is marked extern. An
// extern of a lone name (old-style implicit int) gets the type text QK_EXTERN_UNKNOWN.
// None of the rules of a local declaration among statements applies to them.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;

constexpr const char* kUnknownExternType = "QK_EXTERN_UNKNOWN";

}  // namespace

TokenRange StatementChecker::CheckLocalExtern(TokenRange token, iterator end) {
    const int counterAtEntry = file.lastVariableNumber;
    const TokenRange first = Advance(token, end);
    if (lexer.IsDeclarationStart(first, end)) {
        const TokenRange result = CheckLocalExternDecl(first, end);
        MarkExternSince(counterAtEntry);
        return result;
    }
    if (IsEnd(first)) return first;

    const TokenRange next = PeekToken(first.second, end);
    TokenRange position;
    if (IsEnd(next) || !(Is(next, ",") || Is(next, ";"))) {
        position = Declarations().CheckDeclarator(first, end);
    } else {
        declarationWork.declaredTypeText = kUnknownExternType;
        position = ParseDeclaratorList(first, end);
        MarkExternSince(counterAtEntry);
    }
    return FinishLocalStatement(position, end);
}

TokenRange StatementChecker::CheckLocalExternDecl(TokenRange token, iterator end) {
    NoteDeclarationInBlock(currentLine, std::string(), false);
    file.tables.localDeclTable.emplace(function.functionIndex, currentLine);
    flags.declarationMode = kLocalDeclaration;
    const TokenRange start = Declarations().FindDeclaratorStart(token, end);
    if (IsEnd(start)) return start;

    TokenRange lastWord;
    std::string typeText = CollectTypeWords(token, start, end, false, lastWord);
    if (statementWork.staticLocalFlag) typeText = "static " + typeText;
    declarationWork.declaredTypeText = typeText;

    const TokenRange name = DeclaratorNameAt(start, end);
    const TokenRange lookahead = IsEnd(name) ? name : PeekToken(name.second, end);
    if (file.fileKind == kCFile && Is(lookahead, "(")) {
        if (Is(PeekToken(lookahead.second, end), "*")) return SkipStatement(start, end);
        return FinishLocalStatement(Declarations().CheckDeclarator(token, end), end);
    }
    if (lexer.IsFunctionPointerDecl(start, end)) return Declarations().CheckStorageClass(start, end);
    return FinishLocalStatement(ParseDeclaratorList(start, end), end);
}

TokenRange StatementChecker::ParseDeclaratorList(TokenRange first, iterator end) {
    // Without a tree nothing is filed; the caller passes the statement from where the
    // parse stopped.
    bool rooted = false;
    return ParseDeclarators(first, end, rooted);
}

void StatementChecker::MarkExternSince(int counterAtEntry) {
    for (auto it = file.variableTable.upper_bound(counterAtEntry); it != file.variableTable.end() && it->first <= file.lastVariableNumber;
         ++it) {
        it->second.isExtern = true;
    }
}
