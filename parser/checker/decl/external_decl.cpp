// The top of the walk: one external declaration, dispatched by its first word; linkage
// blocks, access specifiers, _asm blocks and templates are handled here.
#include <cctype>

#include "core/scanner/head_groups.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/stmt/namespace_checker.h"
#include "parser/checker/stmt/statement_checker.h"
#include "core/recursion/depth_guard.h"

namespace {

bool IsIdentifierStart(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u < 128 && std::isalpha(u)) || c == '_' || c == '~';
}

// C++: friend class W<C>; (or friend W<C>;) names a class template's specialisation and
// declares no member; no bracket stands before its ';'.
template <typename PeekNext>
bool IsFriendClassWithArguments(TokenRange token, PeekNext peekNext) {
    if (!CTokenScanner::IsWordAt(token, "friend")) return false;
    bool angle = false;
    for (TokenRange t = peekNext(token); t.first.ptr != nullptr && !CTokenScanner::IsWordAt(t, ";"); t = peekNext(t)) {
        for (const char* bracket : {"(", "{", "}"}) {
            if (CTokenScanner::IsWordAt(t, bracket)) return false;
        }
        angle = angle || CTokenScanner::IsWordAt(t, "<");
    }
    return angle;
}

// How many lists a run of '>' closes: one per character (">>" two).
int ClosingAngles(const TokenRange& token) {
    int count = 0;
    for (auto it = token.first; it != token.second && *it == '>'; ++it) ++count;
    return count;
}

}  // namespace

// Every step of a declaration walk moves on: a declaration the checks hand back unread is
// passed over up to its ';', so the walk cannot stand still on it; one they cannot read is
// passed over and counted (PassOverFailed), and so is one whose check gave up inside it and
// handed back the end of the text (PassOverWalkStoppedShort): what follows it is read on.
TokenRange DeclarationChecker::CheckNextExternalDecl(TokenRange token, iterator end) {
    if (IsEnd(token) || parseFailed) return TokenRange{};
    const bool inBody = walkDepth > 0;
    const WalkMark mark = MarkWalk();
    const TokenRange next = CheckExternalDecl(token, end);
    if (parseFailed) return PassOverFailed(token, end, mark, inBody);
    // In C the construct's end is read as its first ';', which an old-style definition has
    // before its body: there the walk stopped short only if the function table did too.
    const bool stoppedShort = file.fileKind == checker_kinds::kCppFile ||
                              file.highestFunctionIndex < static_cast<int>(file.tables.funNameTable.size());
    if (IsEnd(next) && stoppedShort) return PassOverWalkStoppedShort(token, end, mark, inBody);
    if (IsEnd(next) || next.first != token.first) return next;
    return SkipStatement(token, end);
}

TokenRange DeclarationChecker::CheckExternalDecl(TokenRange token, iterator end) {
    if (IsEnd(token) || parseFailed) return TokenRange{};
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();

    // A compile-time assertion declares nothing: no function, no member, no call to record.
    if (file.fileKind == checker_kinds::kCppFile && Is(token, "static_assert")) return SkipStatement(token, end);
    if (Is(token, "extern") || Is(token, "static")) return CheckStorageOrLinkage(token, end);
    if (file.fileKind == checker_kinds::kCppFile &&
        IsFriendClassWithArguments(token, [&](TokenRange t) { return PeekToken(t.second, end); })) {
        return SkipStatement(token, end);
    }
    if (Is(token, "union") || Is(token, "struct") || Is(token, "enum")) {
        if (lexer.ScanDeclKind(token, end) == 3 ||
            (file.fileKind == checker_kinds::kCppFile && (head_groups::IsSpecialisationHead(lexer, token, end) ||
                                                          head_groups::IsClassHeadWithBracketedBaseArguments(lexer, token, end)))) {
            if (Is(token, "union")) return CheckUnionDef(token, end, 0);
            if (Is(token, "struct")) return CheckStructDef(token, end, 0);
            return CheckEnumDef(token, end, 0);
        }
        return CheckDeclaration(token, end);
    }
    int access = Is(token, "public") ? 5 : Is(token, "private") ? 6 : Is(token, "protected") ? 7 : 0;
    if (access != 0) {
        Statements().CheckCppOnlyConstruct(CTokenScanner::TokenText(token), ViolationKind::kFile);
        flags.declarationMode = access;
        flags.accessKind = access;
        lastToken = token;
        TokenRange colon = NextToken(token.second, end, 1);
        if (IsEnd(colon)) return colon;
        return NextToken(colon.second, end, 1);
    }
    if (Is(token, "template")) {
        Statements().CheckCppOnlyConstruct("template", ViolationKind::kFile);
        return CheckTemplate(token, end);
    }
    if (Is(token, "inline") && Is(PeekToken(token.second, end), "namespace")) {
        // An inline namespace is a namespace whose names its enclosing one also shows.
        lastToken = token;
        return CheckExternalDecl(NextToken(token.second, end, 1), end);
    }
    if (Is(token, "namespace")) {
        Statements().CheckCppOnlyConstruct("namespace", ViolationKind::kFile);
        return Namespaces().CheckNamespace(token, end);
    }
    if (Is(token, "typedef")) return CheckTypedef(token, end);
    if (Is(token, "using")) {
        Statements().CheckCppOnlyConstruct("using", ViolationKind::kFile);
        return Namespaces().CheckUsing(token, end);
    }
    if (Is(token, "class")) {
        Statements().CheckCppOnlyConstruct("class", ViolationKind::kFile);
        return Statements().CheckClassBody(token, end, 0);
    }
    if (Is(token, "_asm")) return CheckInlineAssembly(token, end);
    if (Is(token, ";")) return NextToken(token.second, end, 1);
    if (IsIdentifierStart(*token.first)) return CheckDeclaration(token, end);
    // C++: a type named from the global namespace (::std::string f();).
    if (file.fileKind == checker_kinds::kCppFile && Is(token, "::")) {
        const TokenRange name = PeekToken(token.second, end);
        if (!IsEnd(name) && IsIdentifierStart(*name.first)) return CheckDeclaration(token, end);
    }
    // A stray '}', a number or an operator cannot start a declaration.
    return FailWalk();
}

TokenRange DeclarationChecker::CheckStorageOrLinkage(TokenRange token, iterator end) {
    if (Is(token, "extern")) CheckExternInSource(ViolationKind::kFile);
    const int lineAtWord = currentLine;
    TokenRange next = NextToken(token.second, end, 1);
    if (!StartsWith(next, '"')) {
        // A look-ahead only: the declaration is read again from the word, so the line
        // breaks after it are counted then.
        currentLine = lineAtWord;
        return CheckDeclaration(token, end);
    }
    // A linkage block: extern "C" { ... } or extern "C" declaration.
    TokenRange after = NextToken(next.second, end, 1);
    if (IsEnd(after)) return after;
    if (!Is(after, "{")) return CheckExternalDecl(after, end);
    return CheckMemberList(NextToken(after.second, end, 1), end);
}

TokenRange DeclarationChecker::CheckInlineAssembly(TokenRange token, iterator end) {
    AddViolation(currentLine, rules::kInlineAssembly, ViolationKind::kOrdinary, "_asm", -1);
    lastToken = token;
    TokenRange brace = NextToken(token.second, end, 1);
    if (!Is(brace, "{")) return FailWalk();
    lexer.SetLine(currentLine);
    TokenRange after = lexer.FindMatchingBrace(brace, end, true);
    currentLine = lexer.GetLine();
    return after;
}

TokenRange DeclarationChecker::CheckMemberList(TokenRange first, iterator end) {
    TokenRange token = first;
    while (!IsEnd(token) && !parseFailed) {
        if (Is(token, "}")) {
            lastToken = token;
            return NextToken(token.second, end, 1);
        }
        token = CheckNextExternalDecl(token, end);
    }
    return parseFailed ? TokenRange{} : token;
}

TokenRange DeclarationChecker::CheckTemplate(TokenRange token, iterator end) {
    TokenRange opener = NextToken(token.second, end, 1);
    if (IsEnd(opener)) return opener;
    // A member template inside a class template: the class's parameters stay in force
    // after it, for the members that follow.
    TemplateParamMap enclosing = file.templateParamMap;
    TokenRange current = NextToken(opener.second, end, 1);
    TokenRange paramStart = current;
    int depth = 1;
    bool closed = Is(current, ">");
    while (!closed && !IsEnd(current)) {
        if (Is(current, "<")) {
            ++depth;
            current = NextToken(current.second, end, 1);
        } else if (StartsWith(current, '>') && !Is(current, ">=") && !Is(current, ">>=")) {
            // ">>" closes two lists (template <class T = A<B<int>>>).
            depth -= ClosingAngles(current);
            if (depth <= 0) {
                AddTemplateParam(paramStart, current, end);
                closed = true;
            } else {
                current = NextToken(current.second, end, 1);
            }
        } else if (Is(current, "class") || Is(current, "typename")) {
            current = NextToken(current.second, end, 1);
            paramStart = current;
        } else if (Is(current, ",")) {
            AddTemplateParam(paramStart, current, end);
            current = NextToken(current.second, end, 1);
            if (!Is(current, "class") && !Is(current, "typename")) paramStart = current;
        } else if (Is(current, "(")) {
            lexer.SetLine(currentLine);
            current = lexer.FindMatchingParen(current, end, true);
            currentLine = lexer.GetLine();
        } else {
            current = NextToken(current.second, end, 1);
        }
    }
    if (!closed) {
        file.templateParamMap = std::move(enclosing);
        return TokenRange{};
    }
    const int functionsBefore = file.highestFunctionIndex;
    TokenRange result = CheckExternalDecl(NextToken(current.second, end, 1), end);
    file.templateParamMap = std::move(enclosing);
    // A function template defined here: "f<A, B>(x)" names it with arguments from now on.
    const auto defined = static_cast<std::size_t>(functionsBefore);
    if (file.fileKind == checker_kinds::kCppFile && file.highestFunctionIndex > functionsBefore && defined < file.tables.funNameTable.size()) {
        file.templateNames.insert(file.tables.funNameTable[defined].name);
    }
    return result;
}

void DeclarationChecker::AddTemplateParam(TokenRange start, TokenRange stop, iterator end) {
    std::string text;
    std::string defaultText;
    bool inDefault = false;
    // The parameter's tokens were read already: they are read again without counting
    // their line breaks a second time.
    for (TokenRange t = start; !IsEnd(t) && !(t.first == stop.first); t = lexer.GetToken(t.second, end, false)) {
        std::string word = CTokenScanner::TokenText(t);
        if (!inDefault && word == "=") {
            inDefault = true;
            continue;
        }
        std::string& target = inDefault ? defaultText : text;
        if (!target.empty()) target += ' ';
        target += word;
    }
    TemplateParamData data;
    data.seq = static_cast<int>(file.templateParamMap.size());
    data.line = currentLine;
    data.text = text;
    data.defaultText = std::move(defaultText);
    file.templateParamMap.emplace(std::move(text), std::move(data));
}
