// One parameter of a parameter list turned into a record of the declarator list, and the
// old-style parameter declarations between a function header and its '{'.
#include <cctype>
#include <cstdio>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/variable_declarator_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;
constexpr int kNameListMode = 2;
// Bound of the old-style walk, far beyond any real declaration list.
constexpr int kMaxOldStyleTokens = 100000;

// A read bounded by a parameter's end position stops with an empty token there.
bool AtLimit(const TokenRange& t) { return t.first.ptr == nullptr || t.first == t.second; }

// A "const" among the record's type words becomes its const flag.
void MoveConstToFlag(VariantData& record) {
    CTypeInfo types;
    if (!types.HasToken(record.typeText, "const")) return;
    record.flagCol78 = true;
    record.typeText = types.RemoveToken(record.typeText, "const");
}

// A definition's head of C may name its parameters without types ("f(a, b) int a; ..."),
// so a word there that no declarator follows is a name; C++ has no such heads: "f(int)",
// "f(const A&)" name no parameter.
bool LoneWordNamesParameter(bool inDefinitionHead, int fileKind) { return inDefinitionHead && fileKind != kCppFile; }

bool IsFundamentalTypeWord(const TokenRange& t) {
    for (const char* word : {"int", "char", "short", "long", "float", "double", "bool", "void", "signed", "unsigned",
                             "wchar_t", "char8_t", "char16_t", "char32_t"}) {
        if (CTokenScanner::IsWordAt(t, word)) return true;
    }
    return false;
}

// "const T&... t", "T&&...": the pack's '...' stands between the marks and the name and was
// read as part of the name; it belongs to the type, as in "T... t". Without a name the
// parameter is unnamed.
void MovePackMarkToType(VariantData& record) {
    if (record.name.rfind("...", 0) != 0) return;
    record.name = TrimmedText(record.name.substr(3));
    if (record.name.empty()) record.name = kUnnamed;
    record.typeText += " ...";
}

}  // namespace

bool DeclarationChecker::FollowsScope(TokenRange from, TokenRange word, iterator paramEnd) {
    const int savedLine = currentLine;
    TokenRange before;
    for (TokenRange t = from; !AtLimit(t) && !(t.first == word.first); t = NextToken(t.second, paramEnd, 0)) before = t;
    currentLine = savedLine;
    return Is(before, "::");
}

bool DeclarationChecker::FollowsQualifiersOnly(TokenRange from, TokenRange word, iterator paramEnd) {
    const int savedLine = currentLine;
    bool qualifiersOnly = true;
    TokenRange t = from;
    for (; !AtLimit(t) && !(t.first == word.first); t = NextToken(t.second, paramEnd, 0)) {
        if (!Is(t, "const") && !Is(t, "volatile")) qualifiersOnly = false;
    }
    currentLine = savedLine;
    return qualifiersOnly && !AtLimit(t);
}

TokenRange DeclarationChecker::CheckParamDeclarator(TokenRange token, iterator paramEnd, int paramLine, int flag) {
    TokenRange declarator = FindDeclaratorStart(token, paramEnd);
    if (flags.declarationFlag && declarator.first == token.first) return CheckOldStyleDeclarators(token, paramEnd, flag);

    if (file.fileKind == kCppFile) {
        const std::string functionName = BracketedFunctionName(declarator, paramEnd);
        if (!functionName.empty()) return FileFunctionTypeParameter(token, declarator, functionName, paramEnd);
    }
    const bool typeWords = !(declarator.first == token.first);
    std::string marks;
    TokenRange next = declarator;
    if (!typeWords && !IsMarkToken(declarator)) {
        // A lone word: what follows it tells a type without a name ("int )", "int = 5")
        // from a parameter written without type words.
        const int savedLine = currentLine;
        next = NextToken(declarator.second, paramEnd, 0);
        currentLine = savedLine;
    } else {
        while (IsMarkToken(next)) {
            marks += CTokenScanner::TokenText(next);
            lastToken = next;
            next = NextToken(next.second, paramEnd, 1);
        }
    }
    VariantData record;
    record.id = -1;
    record.funSeq = function.functionIndex;
    record.kind = 2;
    record.prefix = marks;
    // "f(const int, unsigned long)": a word of a fundamental type ends the type; so does the
    // last word of a qualified name, "f(std::nullptr_t, ns::Tag)", the one word after
    // qualifiers alone, "f(const T)", whatever T names, and the ')' of a type's bracket
    // group, "f(decltype (nullptr))". No parameter is named.
    if (file.fileKind == kCppFile && typeWords && marks.empty() &&
        (IsFundamentalTypeWord(declarator) || FollowsScope(token, declarator, paramEnd) ||
         FollowsQualifiersOnly(token, declarator, paramEnd) || Is(declarator, ")"))) {
        const int savedLine = currentLine;
        const TokenRange after = NextToken(declarator.second, paramEnd, 0);
        currentLine = savedLine;
        if (AtLimit(after) || Is(after, ")") || Is(after, ",") || Is(after, "=")) {
            record.typeText = TypeTextOfTokens(token, after, paramEnd);
            return FileUnnamedParameter(record, token, after, paramEnd, paramLine, flag);
        }
    }
    if (AtLimit(next) || Is(next, ")") || Is(next, ",") || Is(next, "=")) {
        record.typeText = LoneWordNamesParameter(flags.headerFlag, file.fileKind)
                              ? std::string()
                              : TypeTextOfTokens(token, typeWords ? declarator : next, paramEnd);
        return FileUnnamedParameter(record, token, next, paramEnd, paramLine, flag);
    }
    if (!typeWords) {
        if (flags.headerFlag) {
            declarationWork.declaratorLineMap.emplace(1, 1);
            record.name = CTokenScanner::TokenText(token);
        } else {
            record.typeText = TokenRangeText(token.first, paramEnd);
            record.name = kUnnamed;
        }
        MoveConstToFlag(record);
        record.intCol18 = currentLine;
        function.declaratorList.push_back(record);
        return next;
    }

    declarationWork.declaratorLineMap.emplace(2, 2);
    TokenRange lastType;
    std::string typeText = DeclaredTypeOfTokens(token, declarator, paramEnd, lastType);
    if (IsMarkToken(declarator) && !IsEnd(lastType)) {
        CheckMarkSpacing(TokenRangeText(lastType.first, declarator.second), 0);
        CheckMarkSpacing(TokenRangeText(declarator.first, next.second), 1);
    }
    CTypeInfo types;
    const bool constType = types.HasToken(typeText, "const");
    if (constType) typeText = types.RemoveToken(typeText, "const");
    declarationWork.declaredTypeText = typeText;

    if (StartsWith(declarator, '(')) {
        // C++: T() is a function type without a name, or, in a call read as a parameter
        // list (v = R(G<X>())), a value of T: one unnamed parameter either way.
        if (file.fileKind == kCppFile && Is(PeekToken(declarator.second, paramEnd), ")")) {
            record.typeText = typeText;
            return FileUnnamedParameter(record, token, declarator, paramEnd, paramLine, flag);
        }
        if (!IsPointerToFunctionAt(declarator, paramEnd)) return FailWalk();
        TokenRange stop = CheckStorageSpec(declarator, paramEnd);
        if (!(stop.first == declarator.first)) return stop;
        return FileUnnamedPointerParameter(record, typeText, declarator, paramEnd);
    }
    return ParseParameterDeclarator(declarator, paramEnd, paramLine, flag, constType);
}

std::string DeclarationChecker::BracketedFunctionName(TokenRange lastTypeWord, iterator paramEnd) {
    const int savedLine = currentLine;
    const TokenRange open = NextToken(lastTypeWord.second, paramEnd, 0);
    const TokenRange name = Is(open, "(") ? NextToken(open.second, paramEnd, 0) : open;
    const TokenRange close = Is(open, "(") ? NextToken(name.second, paramEnd, 0) : open;
    const TokenRange params = Is(close, ")") ? NextToken(close.second, paramEnd, 0) : close;
    currentLine = savedLine;
    if (!Is(open, "(") || !Is(close, ")") || !Is(params, "(")) return std::string();
    const std::string text = CTokenScanner::TokenText(name);
    const unsigned char first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    if (!(std::isalpha(first) || first == '_')) return std::string();
    return text;
}

TokenRange DeclarationChecker::FileFunctionTypeParameter(TokenRange token, TokenRange lastTypeWord,
                                                         const std::string& name, iterator paramEnd) {
    const int savedLine = currentLine;
    const TokenRange open = NextToken(lastTypeWord.second, paramEnd, 0);
    currentLine = savedLine;
    declarationWork.declaredTypeText = TypeTextOfTokens(token, open, paramEnd);
    VariableDeclarators().FileFunctionTypeParameter(name, currentLine);
    // The declarator's tokens are passed up to the parameter's end.
    TokenRange t = lastTypeWord;
    while (!AtLimit(t)) {
        lastToken = t;
        t = NextToken(t.second, paramEnd, 1);
    }
    return t;
}

TokenRange DeclarationChecker::FileUnnamedParameter(VariantData record, TokenRange token, TokenRange next, iterator paramEnd,
                                                    int paramLine, int flag) {
    if (LoneWordNamesParameter(flags.headerFlag, file.fileKind)) {
        record.name = CTokenScanner::TokenText(token);
    } else {
        record.name = kUnnamed;
    }
    MoveConstToFlag(record);
    record.intCol18 = currentLine;
    TokenRange stop = token;
    if (Is(next, "=")) {
        lastToken = next;
        TokenRange value = NextToken(next.second, paramEnd, 1);
        CExpBinTreeParser parser(value, paramEnd, paramLine);
        if (file.fileKind == kCppFile) parser.SetNameMap(libraryClassNames);
        parser.fileKind = file.fileKind;
        parser.SetOutStream(nullptr);
        parser.SetMode(kScannerMode);
        parser.SetIgnoreComments(flag != 0);
        stop = parser.Parse();
        parser.SetIgnoreComments(false);
        ReportNameListRules(parser, kNameListMode);
        record.flagCol42 = true;
        record.defaultVal = parser.ExpTreeToString(parser.GetRoot(), parser.GetRoot());
    }
    function.declaratorList.push_back(record);
    declarationWork.declaratorLineMap.emplace(1, 1);
    return stop;
}

TokenRange DeclarationChecker::FileUnnamedPointerParameter(const VariantData& record, const std::string& typeText,
                                                           TokenRange declarator, iterator paramEnd) {
    // A pointer to a function without a name, "void (*)(int)": one unnamed
    // parameter. Its tokens are passed up to the parameter's end.
    VariantData unnamedPointer = record;
    unnamedPointer.typeText = typeText;
    unnamedPointer.prefix = "*";
    unnamedPointer.intCol72 = 3;
    unnamedPointer.name = kUnnamed;
    unnamedPointer.intCol18 = currentLine;
    function.declaratorList.push_back(unnamedPointer);
    TokenRange t = declarator;
    while (!AtLimit(t)) {
        lastToken = t;
        t = NextToken(t.second, paramEnd, 1);
    }
    return t;
}

TokenRange DeclarationChecker::ParseParameterDeclarator(TokenRange declarator, iterator paramEnd, int paramLine, int flag,
                                                        bool constType) {
    // The parameter's record is made from the parsed declarator, in parameter mode.
    ScopedValue<int> mode(flags.declarationMode, 2);
    CExpBinTreeParser parser(declarator, paramEnd, paramLine);
    if (file.fileKind == kCppFile) parser.SetNameMap(libraryClassNames);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(kScannerMode);
    parser.SetIgnoreComments(flag != 0);
    TokenRange stop = parser.Parse();
    parser.SetIgnoreComments(false);
    ReportNameListRules(parser, kNameListMode);
    std::vector<VariantData>& records = flags.declarationFlag ? declarationWork.initialiserList : function.declaratorList;
    const std::size_t before = records.size();
    // A C++ parameter is one declarator: a comma at the top of its tree is a default
    // value's template arguments read as comparisons ("int n = G<A, B>()"), and the
    // declarator is the list's first element. (C keeps the list: a macro's doubled
    // brackets, "f OF((int a, int b))", make one there.)
    nodNew* tree = parser.GetRoot();
    while (file.fileKind == kCppFile && tree != nullptr && tree->kind == kExpComma) tree = tree->left;
    if (tree != nullptr) CheckDeclList(tree);
    // The record is made from the declared type text, which lost its "const" above.
    if (constType && records.size() > before) records.back().flagCol78 = true;
    if (records.size() > before) MovePackMarkToType(records.back());
    if (flag == 0) currentLine = parser.GetLine();
    return stop;
}

void DeclarationChecker::CheckOldStyleName(TokenRange& token, iterator end, const std::string& typeWords,
                                           const std::string& marks) {
    CExpBinTreeParser parser(token, end, currentLine);
    if (file.fileKind == kCppFile) parser.SetNameMap(libraryClassNames);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(kScannerMode);
    TokenRange stop = parser.Parse();
    ReportNameListRules(parser, kNameListMode);
    VariantData record;
    record.id = -1;
    record.kind = 2;
    record.typeText = typeWords;
    record.prefix = marks;
    record.intCol18 = currentLine;
    nodNew* node = parser.GetRoot();
    while (node != nullptr && node->kind == kExpSubscript) {
        std::string size = "-1";
        if (node->right != nullptr) {
            size = parser.ExpTreeToString(node->right, node->right);
            if (typeModule.IsConstantExpr(size)) {
                CExpBinTreeParser evaluator;
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(evaluator.EvalExpString(size)));
                size = buffer;
            }
        }
        record.dimList.push_back(size);
        node = node->left;
    }
    record.name = node == nullptr ? std::string() : parser.ExpTreeToString(node, node);
    function.declaratorList.push_back(record);
    currentLine = parser.GetLine();
    // A declarator the parser could not read at all is passed over token by token.
    if (stop.first == token.first && !IsEnd(stop)) {
        lastToken = stop;
        stop = NextToken(stop.second, end, 1);
    }
    token = stop;
}

TokenRange DeclarationChecker::CheckOldStyleDeclarators(TokenRange token, iterator end, int /*flag*/) {
    std::string typeWords;
    std::string marks;
    int declarators = 0;
    TokenRange t = token;
    for (int count = 0; count < kMaxOldStyleTokens && !AtLimit(t); ++count) {
        if (Is(t, "{")) return t;
        if (Is(t, ";")) {
            lastToken = t;
            return NextToken(t.second, end, 1);
        }
        if (StartsWithWordChar(t)) {
            if (declarators == 0) {
                if (!typeWords.empty()) typeWords += ' ';
                typeWords += CTokenScanner::TokenText(t);
                lastToken = t;
                t = NextToken(t.second, end, 1);
            } else {
                CheckOldStyleName(t, end, typeWords, marks);
            }
            continue;
        }
        if (IsMarkToken(t)) {
            marks += CTokenScanner::TokenText(t);
        } else if (Is(t, "(")) {
            lastToken = t;
            t = NextToken(t.second, end, 1);
            while (IsMarkToken(t)) {
                marks += CTokenScanner::TokenText(t);
                lastToken = t;
                t = NextToken(t.second, end, 1);
            }
            if (Is(t, ")")) {
                ++declarators;
            } else if (!AtLimit(t)) {
                CheckOldStyleName(t, end, typeWords, marks);
                ++declarators;
                continue;
            }
        } else if (Is(t, ",")) {
            marks.clear();
        }
        // ')' and every other token ('=', ':', a number, a stray '[') are passed over.
        if (AtLimit(t)) break;
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    return t;
}
