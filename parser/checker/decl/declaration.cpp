// The declaration handler: classifies the construct at the current token and hands it on;
// a function definition is numbered, gets its scope, has its body walked and is reported
// to the loading window.
#include <algorithm>
#include <cctype>

#include "core/paths/file_kind.h"
#include "core/scanner/head_groups.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/function_head_reader.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

namespace {

using namespace checker_kinds;
// Codes compared with the result of lexer.ClassifyDeclaration, so the numbers must stay in step
// with it. A value without a name here, such as 4 or 5, goes to the default branch of
// CheckDeclaration.
enum DeclarationCode {
    kFunctionDefinition = 1,
    kFunctionDeclaration = 2,
    kPointerToFunction = 3,
    kAggregateWithoutBody = 6,
    kAggregateWithBody = 7
};

// Looks at the first character only: "f", "_x" and "Foo" pass, while "~", "::", "*" and an empty
// text fail. Bytes from 128 up are ruled out before std::isalpha, so the answer for them does not
// depend on the locale.
bool IsWordToken(const std::string& text) {
    if (text.empty()) return false;
    unsigned char first = static_cast<unsigned char>(text[0]);
    return (first < 128 && std::isalpha(first)) || first == '_';
}

}  // namespace

// Each branch must hand back the token at which the caller goes on, so a ';' that closes a
// declaration is stepped over here, after it is kept in lastToken. At the end of the text the
// token comes back at once and no state changes.
TokenRange DeclarationChecker::CheckDeclaration(TokenRange token, iterator end) {
    if (IsEnd(token)) return token;
    platform::WindowHandle window = platform::FindWindow(platform::kLoadInfoWindow);
    scopes.deepestNesting = 0;
    TokenRange result;
    int kind = lexer.ClassifyDeclaration(token, end);
    // The lexer's answer stands when it already says definition. Otherwise a look ahead can still
    // turn the construct into one, and it must do so before the switch picks a branch.
    if (kind != kFunctionDefinition && IsBracketedNameDefinition(token, end)) kind = kFunctionDefinition;
    switch (kind) {
        case kFunctionDefinition:
            result = CheckFunctionDefinition(token, end, window);
            break;
        case kFunctionDeclaration: {
            TokenRange stop = CheckDeclarator(token, end);
            if (Is(stop, ";")) {
                lastToken = stop;
                result = NextToken(stop.second, end, 1);
            } else {
                result = SkipStatement(stop, end);
            }
            break;
        }
        case kPointerToFunction:
            result = CheckTemplateDecl(token, end);
            break;
        case kAggregateWithoutBody:
            result = CheckTagDeclaration(token, end);
            break;
        case kAggregateWithBody: {
            TokenRange t = token;
            std::string storageWords;
            // Storage words are gathered in source order, joined by one blank: "static const
            // struct S {...}" gives "static const" and leaves t at "struct". The check that
            // follows is chosen by t, so they have to be taken off first.
            while (Is(t, "extern") || Is(t, "static") || Is(t, "const")) {
                storageWords += (storageWords.empty() ? "" : " ") + CTokenScanner::TokenText(t);
                t = NextToken(t.second, end, 1);
            }
            if (Is(t, "union")) {
                result = CheckUnionDef(t, end, 0, storageWords);
            } else if (Is(t, "struct")) {
                result = CheckStructDef(t, end, 0, storageWords);
            } else if (Is(t, "enum")) {
                result = CheckEnumDef(t, end, 0, storageWords);
            } else {
                result = SkipStatement(t, end);
            }
            break;
        }
        default:
            // The order of these tests matters: macro calls are tried before the typed
            // declaration, and implicit int takes whatever is left. An unchanged start position in
            // next means that no macro call was found.
            if (const TokenRange next = MacroCallBeforeDeclaration(token, end); next.first != token.first) {
                // Nothing to record: the next declaration starts at next, as in the reformatter.
                for (TokenRange t = token; t.first != next.first; t = NextToken(t.second, end, 1)) lastToken = t;
                result = next;
            } else if (int macro = lexer.MfcMacroKind(token, end); macro != 0) {
                // The lexer counts lines on its own while it skips. It is given the current line
                // first and read back afterwards; without that, records made after the macro would
                // carry too small a line number.
                lexer.SetLine(currentLine);
                result = lexer.SkipMfcMacro(token, end, macro);
                currentLine = lexer.GetLine();
            } else if (lexer.IsDeclarationStart(token, end)) {
                TokenRange stop = CheckTypedDecl(token, end);
                if (Is(stop, ";")) {
                    lastToken = stop;
                    result = NextToken(stop.second, end, 1);
                } else {
                    result = stop;
                }
            } else {
                result = CheckImplicitIntDecl(token, end);
            }
            break;
    }
    // The per-function state ends with the construct. AddInitialiserConstructorCall files nothing
    // while currentFunctionIndex is 0, so no call is charged to a function already finished.
    // functionIndex is left alone because the numbering continues from it.
    function.ownerClassName.clear();
    function.currentOwnerClassId = 0;
    function.currentFunctionIndex = 0;
    return result;
}

// Returning the token unchanged is the sign for "no macro call", which is also the answer for
// every file that is not C++.
TokenRange DeclarationChecker::MacroCallBeforeDeclaration(TokenRange token, iterator end) {
    if (file.fileKind != kCppFile) return token;
    return head_groups::SkipMacroCallBeforeDeclaration(lexer, token, end);
}

// Numbers the function, finds or makes its list entry, opens its scope, and only then reads the
// header and the body, since both rely on that number and scope. Returns the token after the body,
// or an empty range when the scope cannot be pushed.
TokenRange DeclarationChecker::CheckFunctionDefinition(TokenRange token, iterator end, std::uint64_t window) {
    function.prototypeMap.clear();
    // Name-case clashes are judged within one function.
    function.localNameMap.clear();
    // This exit comes before a number is taken, so a skipped body uses up no function index and
    // needs no list entry.
    if (!scopes.records.empty() && scopes.records.back().kind == kStructBody && file.fileKind != FILE_KIND_CPP) {
        // A function body inside a struct of a C file is not checked. The lexer's group
        // skip gives the token after the body's '}'.
        lexer.SetLine(currentLine);
        TokenRange after = lexer.SkipBraceGroup(token, end);
        currentLine = lexer.GetLine();
        return after;
    }
    // The larger of the two counters is used so that no number is given twice: with functionIndex
    // 3 and highestFunctionIndex 5 the new function gets 6.
    function.functionIndex = std::max(function.functionIndex, file.highestFunctionIndex) + 1;
    file.highestFunctionIndex = function.functionIndex;
    // The reference points into funNameTable, which can grow. It is used only until the name is
    // entered in the enclosing scope; after the header is read the entry is fetched again by
    // index.
    const FunNameData& entry = FunctionListEntry(token, end);
    function.currentFunctionName = entry.name;

    int enclosingKey = scopes.records.empty() ? 0 : scopes.records.back().key;
    auto names = scopes.nameTable.find(enclosingKey);
    // A positive spareInt4 is the number of the owner class. A member defined outside its class,
    // as in "int Foo::bar()", is therefore not entered as a name of the enclosing scope.
    if (names != scopes.nameTable.end() && entry.spareInt4 <= 0) {
        DeclNameData declared;
        declared.name = entry.name;
        declared.nameKind = 3;
        declared.line = currentLine;
        names->second.emplace(entry.name, std::move(declared));
    }
    // The name map has the same key as the scope record below, the starting line.
    // CheckDeclStatement finds the map through that key and enters no name when the map is
    // missing.
    scopes.nameTable.emplace(currentLine, DeclNameMap{});
    ScopeRecord scope;
    scope.ownerId = function.functionIndex;
    scope.startLine = currentLine;
    scope.key = currentLine;
    scope.parentKey = enclosingKey;
    scope.kind = kFunctionScope;
    scope.pendingLine = 0;
    if (!PushScopeRecord(scope)) return TokenRange{};

    // Set before the header is read, because constructor calls from the initialiser list are filed
    // only while this index is above 0.
    function.currentFunctionIndex = function.functionIndex;
    function.functionStartLine = currentLine;
    function.variableCountAtFunctionStart = static_cast<int>(file.variableTable.size());

    TokenRange t = FunctionHeads().CheckFunctionHeader(token, end);
    // Only an entry built from the header still lacks its parameter data, which is known once
    // CheckFunctionHeader has filled declaratorList. With two parameters, one of them having
    // flagCol42 set, intCol6 becomes 2 and intCol12 becomes 1.
    if (function.listEntryFromHeader) {
        FunNameData& listed = file.tables.funNameTable[function.functionIndex - 1];
        listed.paramTypes = ParameterTypeTexts(function.declaratorList);
        listed.intCol12 = 0;
        for (const VariantData& param : function.declaratorList) {
            if (param.flagCol42) ++listed.intCol12;
        }
        listed.intCol6 = static_cast<int>(function.declaratorList.size());
    }
    // Steps over whatever stands between the header and the body. In a C++ file "try" also stops
    // the walk, as a function try block starts with it; in a C file it is an ordinary word.
    while (!IsEnd(t) && !Is(t, "{") && !(file.fileKind == kCppFile && Is(t, "try"))) {
        lastToken = t;
        if (file.fileKind == kCppFile && Is(t, "(")) {
            // A bracket group of the declarator's tail ("-> decltype(f(S<I>{}))") is
            // stepped over whole: a '{' inside it opens no body.
            lexer.SetLine(currentLine);
            t = lexer.FindMatchingParen(t, end, true);
            currentLine = lexer.GetLine();
            continue;
        }
        t = NextToken(t.second, end, 1);
    }
    TokenRange after = CheckFunctionDef(t, end);
    scopes.NoteDepth();
    if (window != 0 && !parseFailed) {
        platform::SendMessage(window, platform::WM_ANLY_PROGRESS, 5, function.functionIndex);
    }
    return after;
}

bool DeclarationChecker::IsBracketedNameDefinition(TokenRange token, iterator end) {
    // "int * (f) (void) {": pointer marks, the name alone in brackets, the parameters, a body.
    auto peek = [&](const TokenRange& t) { return IsEnd(t) ? t : lexer.GetToken(t.second, end, false); };
    TokenRange previous = token;
    TokenRange t = peek(token);
    while (!IsEnd(t) && !Is(t, "(") && !Is(t, ";") && !Is(t, "{")) {
        previous = t;
        t = peek(t);
    }
    // In "int * (f) (void) {" previous is "*" when the first bracket is met. "int (f) (void) {" is
    // turned down here, since previous is "int".
    if (!Is(t, "(") || !(Is(previous, "*") || Is(previous, "&"))) return false;
    const TokenRange name = peek(t);
    const TokenRange close = peek(name);
    const TokenRange params = peek(close);
    if (!IsWordToken(CTokenScanner::TokenText(name)) || !Is(close, ")") || !Is(params, "(")) return false;
    // FindMatchingParen gives the token after the closing bracket. A '{' there means a body, while
    // the ';' of "int * (f) (void);" leaves the lexer's classification as it was.
    return Is(lexer.FindMatchingParen(params, end, false), "{");
}

bool DeclarationChecker::IsGroupWordOfHead(const TokenRange& token) const {
    return file.fileKind == kCppFile ? head_groups::IsGroupWord(token) : head_groups::IsTypeofWord(token);
}

// Makes sure the table reaches functionIndex and returns that entry. functionIndex must already be
// raised for the new function, as it decides both whether an entry is missing and which one is
// returned.
FunNameData& DeclarationChecker::FunctionListEntry(TokenRange header, iterator end) {
    // The reformatter lists every definition; a walk without its list (a .ref text checked
    // on its own) takes name, owner class and return type from the header itself.
    function.listEntryFromHeader = static_cast<int>(file.tables.funNameTable.size()) < function.functionIndex;
    // listEntryFromHeader has to be worked out before this loop, because afterwards the table is
    // always long enough and the test would be false.
    while (static_cast<int>(file.tables.funNameTable.size()) < function.functionIndex) {
        std::vector<std::string> words;
        TokenRange previous{};
        for (TokenRange t = header; !IsEnd(t); previous = t, t = lexer.GetToken(t.second, end, false)) {
            if (Is(t, "(") && !words.empty() && IsGroupWordOfHead(previous)) {
                // "__typeof__ (impl) * f (...)", "decltype(x) f (...)": the group is part of the type word.
                const head_groups::BracketGroup group = head_groups::ReadBracketGroup(lexer, t, end);
                words.back() += group.text;
                // The loop's own step then moves past the closing bracket and makes it previous,
                // so a '(' that follows is read as the parameter list and not as a second type
                // group.
                t = group.close;
                if (IsEnd(t)) break;
                continue;
            }
            if (Is(t, "(")) {
                // "int (name) (...)": the bracketed word is the name.
                const TokenRange name = lexer.GetToken(t.second, end, false);
                const TokenRange close = IsEnd(name) ? name : lexer.GetToken(name.second, end, false);
                if (IsWordToken(CTokenScanner::TokenText(name)) && Is(close, ")") &&
                    Is(lexer.GetToken(close.second, end, false), "(")) {
                    // For "int (f) (void)" words becomes "int", "f", so the name is last, just as
                    // it is for a head without the brackets.
                    words.push_back(CTokenScanner::TokenText(name));
                } else if (!words.empty() && IsWordToken(words.back()) &&
                           head_groups::IsMacroNameGroup(lexer, t, end)) {
                    // "CONCAT2 (prefix_, callback) (...)": the word and its macro arguments.
                    words.back() += head_groups::ReadBracketGroup(lexer, t, end).text;
                }
                break;
            }
            if (Is(t, "{") || Is(t, ";")) break;
            words.push_back(CTokenScanner::TokenText(t));
        }
        FunNameData entry;
        entry.ordinal = static_cast<int>(file.tables.funNameTable.size()) + 1;
        // nameAt marks where the name starts, and the words before it form the return type.
        // "static int Foo::bar" has bar at 4; taking off "::" and Foo sets the owner to Foo and
        // nameAt to 2, which leaves "static int".
        std::size_t nameAt = words.empty() ? 0 : words.size() - 1;
        if (!words.empty()) {
            entry.name = words[nameAt];
            // Both steps belong to the if. For "Foo::~Foo" the name becomes "~Foo" and nameAt
            // moves from 3 to 2, so the next test finds "::" just before it.
            if (nameAt > 0 && words[nameAt - 1] == "~") entry.name = "~" + entry.name, --nameAt;
            if (nameAt >= 2 && words[nameAt - 1] == "::" && IsWordToken(words[nameAt - 2])) {
                entry.spareText3 = words[nameAt - 2];
                nameAt -= 2;
            }
        }
        // "inline" is dropped from the return type: "static inline int" is stored as "static int".
        for (std::size_t i = 0; i < nameAt; ++i) {
            if (words[i] == "inline") continue;
            if (!entry.text2.empty()) entry.text2 += ' ';
            entry.text2 += words[i];
        }
        // Stays -1 when no owner is named or the owner cannot be resolved, and
        // CheckFunctionDefinition then enters the name in the enclosing scope.
        entry.spareInt4 = -1;
        if (!entry.spareText3.empty()) {
            ClassInfo owner = TypeNames().ResolveTypeName(entry.spareText3);
            if (owner.classId > 0) entry.spareInt4 = owner.classId;
        }
        file.tables.funNameTable.push_back(std::move(entry));
    }
    // Function numbers start at 1 and table positions at 0, hence the step back by one.
    return file.tables.funNameTable[function.functionIndex - 1];
}
