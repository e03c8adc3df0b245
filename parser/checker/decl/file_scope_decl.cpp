// Declarations at file scope and declarations without a type (taken as int): the declared
// type text, the spacing of pointer marks, and the declarator list handed to the
// expression parser and the declarator-list checks.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/variable_declarator_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

// Pushes 0 on the block line stack for the time of one declaration: it is no open block.
class NoBlockLine {
public:
    explicit NoBlockLine(std::vector<int>& stack) : stack_(stack) { stack_.push_back(0); }
    ~NoBlockLine() { stack_.pop_back(); }
    NoBlockLine(const NoBlockLine&) = delete;
    NoBlockLine& operator=(const NoBlockLine&) = delete;

private:
    std::vector<int>& stack_;
};

// Tokens a qualifier's template argument list may span ("D<std::map<K, V>>::p").
constexpr int kMaxQualifierArgumentTokens = 4096;

// The typedef table's kind of a function type ("typedef int fn (int);").
constexpr int kFunctionTypeTypedef = 7;

// Whether the declared type text (its words joined by blanks) holds the storage word.
bool HasStorageWord(const std::string& typeText, const std::string& word) {
    return (" " + typeText + " ").find(" " + word + " ") != std::string::npos;
}

}  // namespace

std::string DeclarationChecker::DeclaredTypeOfTokens(TokenRange start, TokenRange declaratorStart, iterator end,
                                                     TokenRange& lastTypeToken) {
    // The tokens were read once already: walking them again leaves the current line.
    const int savedLine = currentLine;
    std::string text;
    lastTypeToken = TokenRange{};
    for (TokenRange t = start; !IsEnd(t) && t.first != t.second && !(t.first == declaratorStart.first);
         t = NextToken(t.second, end, 0)) {
        if (!text.empty()) text += ' ';
        text += CTokenScanner::TokenText(t);
        lastTypeToken = t;
    }
    currentLine = savedLine;
    return text;
}

TokenRange DeclarationChecker::ParseDeclaratorRun(TokenRange first, iterator end, int nameListMode, bool copyTypeModule) {
    CExpBinTreeParser parser(first, end, currentLine);
    if (file.fileKind == kCppFile) parser.SetNameMap(libraryClassNames);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(kScannerMode);
    if (copyTypeModule) parser.SetTypeInfo(typeModule);
    TokenRange stop = parser.Parse();
    ReportNameListRules(parser, nameListMode);
    currentLine = parser.GetLine();
    if (parser.GetRoot() != nullptr) CheckDeclList(parser.GetRoot());
    return stop;
}

TokenRange DeclarationChecker::ParseDeclaratorList(TokenRange first, iterator end, int nameListMode, bool copyTypeModule) {
    TokenRange stop = ParseDeclaratorRun(first, end, nameListMode, copyTypeModule);
    // "int v{1}, w{2};": the parse stops at each brace initialiser (its braces are paired,
    // its elements not read outside a function); the declarators after it are parsed on.
    while (file.fileKind == kCppFile && Is(stop, "{") && !parseFailed) {
        lexer.SetLine(currentLine);
        stop = lexer.FindMatchingBrace(stop, end, true);
        currentLine = lexer.GetLine();
        if (!Is(stop, ",")) break;
        lastToken = stop;
        stop = ParseDeclaratorRun(NextToken(stop.second, end, 1), end, nameListMode, copyTypeModule);
    }
    return stop;
}

void DeclarationChecker::CheckExternInSource(ViolationKind kind) {
    // Only a declaration in the checked file itself, not one of its headers.
    const int fileNumber = FileNumberOfLine(currentLine);
    if (fileNumber > 0 && RelativePathOf(SourceFileOf(fileNumber)) == RelativeSourcePath()) {
        AddViolation(currentLine, rules::kExternDeclarationInSource, kind, "extern", -1);
    }
}

TokenRange DeclarationChecker::CheckFileScopeDecl(TokenRange token, iterator end) {
    NoBlockLine noBlock(scopes.blockLines);
    if (Is(token, "extern") && (file.fileKind == kCFile || file.fileKind == kCppFile)) {
        CheckExternInSource(ViolationKindOf(CurrentScopeKind()));
    }
    TokenRange declarator = FindDeclaratorStart(token, end);
    if (IsEnd(declarator)) return declarator;
    TokenRange lastType;
    declarationWork.declaredTypeText = DeclaredTypeOfTokens(token, declarator, end, lastType);
    flags.declarationMode = 1;

    const int savedLine = currentLine;
    TokenRange afterMarks = declarator;
    while (IsMarkToken(afterMarks)) afterMarks = NextToken(afterMarks.second, end, 0);
    TokenRange following = IsEnd(afterMarks) ? afterMarks : NextToken(afterMarks.second, end, 0);
    currentLine = savedLine;

    if (IsMarkToken(declarator) && !IsEnd(lastType)) {
        CheckMarkSpacing(TokenRangeText(lastType.first, declarator.second), 0);
        CheckMarkSpacing(TokenRangeText(declarator.first, afterMarks.second), 1);
    }
    if (file.fileKind == kCFile && StartsWith(following, '(')) {
        TokenRange inside = NextToken(following.second, end, 0);
        currentLine = savedLine;
        if (StartsWith(inside, '*')) {
            TokenRange name = NextToken(inside.second, end, 0);
            currentLine = savedLine;
            AddViolation(currentLine, rules::kFunctionPointer, ViolationKind::kFile,
                         IsEnd(name) ? std::string() : CTokenScanner::TokenText(name), -1);
        }
        return SkipStatement(declarator, end);
    }
    if (lexer.IsFunctionPointerDecl(declarator, end)) return CheckStorageClass(declarator, end);
    if (file.fileKind == kCFile) {
        const TokenRange declared = CheckFunctionTypedefDecl(declarator, lastType, end);
        if (declared.first != declarator.first) return declared;
    }

    // "int X::count = 0;" and "T* X::p = 0;" define a member of class X: no variable of
    // their own.
    std::string pointerMember;
    int pointerMemberClass = 0;
    if (file.fileKind != kCFile && IsMarkToken(declarator)) {
        pointerMemberClass = QualifiedMemberAfterMarks(declarator, end, pointerMember);
    }
    const bool qualified = file.fileKind != kCFile && declarationWork.declaredTypeText.ends_with("::");
    if (!qualified && pointerMemberClass == 0) {
        return FinishDeclaratorList(ParseDeclaratorList(declarator, end, 1, true), end);
    }
    declarationWork.qualifiedMemberClass =
        qualified ? VariableDeclarators().TakeMemberQualifier(declarationWork.declaredTypeText) : pointerMemberClass;
    declarationWork.qualifiedMemberName = pointerMember;
    declarationWork.variableNumberBeforeMember = file.lastVariableNumber;
    const TokenRange next = FinishDeclaratorList(ParseDeclaratorList(declarator, end, 1, true), end);
    if (declarationWork.qualifiedMemberClass > 0) file.lastVariableNumber = declarationWork.variableNumberBeforeMember;
    declarationWork.qualifiedMemberClass = 0;
    declarationWork.qualifiedMemberName.clear();
    return next;
}

const TypedefData* DeclarationChecker::FunctionTypedefNamed(const std::string& name) const {
    for (auto it = file.tables.typedefTable.rbegin(); it != file.tables.typedefTable.rend(); ++it) {
        if (it->secondText == name) return it->intCol12 == kFunctionTypeTypedef ? &*it : nullptr;
    }
    return nullptr;
}

// "typedef int reloc_fn (int, int); static reloc_fn f, g;": the names declare functions, as a
// prototype does, not variables; a compiler takes f's later definition for the one declared
// here, and a table that lists f points at the function. Only plain names are read so: a
// pointer, an array or an initialiser makes an object of the type, which the declarator
// list reads. The token after the ';', or `declarator` when the declaration is none such.
TokenRange DeclarationChecker::CheckFunctionTypedefDecl(TokenRange declarator, TokenRange lastType, iterator end) {
    if (IsEnd(lastType)) return declarator;
    const TypedefData* type = FunctionTypedefNamed(CTokenScanner::TokenText(lastType));
    if (type == nullptr) return declarator;
    const int savedLine = currentLine;
    std::vector<std::pair<std::string, int>> names;
    TokenRange t = declarator;
    while (!IsEnd(t) && StartsWithWordChar(t)) {
        names.emplace_back(CTokenScanner::TokenText(t), currentLine);
        t = NextToken(t.second, end, 0);
        if (!Is(t, ",")) break;
        t = NextToken(t.second, end, 0);
    }
    const int lineAtEnd = currentLine;
    currentLine = savedLine;
    if (names.empty() || !Is(t, ";")) return declarator;

    const std::string returnType = typeModule.GetUltimateType(type->name, 0);
    const bool isStatic = HasStorageWord(declarationWork.declaredTypeText, "static");
    const bool isExtern = HasStorageWord(declarationWork.declaredTypeText, "extern");
    const ScopeRecord top = CurrentScopeRecord();
    for (const auto& [name, line] : names) {
        FunDeclData record = NewFunctionDeclRecord(top, line);
        record.name = name;
        record.text2 = returnType;
        record.isStatic = isStatic ? 1 : 0;
        record.spareInt3 = isExtern ? 1 : 0;
        record.intCol42 = 0;
        record.classId = -1;
        file.FileFunctionDecl(record);
        file.declaratorNameMap.emplace(record.spareInt1, record.name);
        function.prototypeMap.emplace(record.name, record);
    }
    currentLine = lineAtEnd;
    lastToken = t;
    return NextToken(t.second, end, 1);
}

int DeclarationChecker::QualifiedMemberAfterMarks(TokenRange declarator, iterator end, std::string& memberName) {
    // A look-ahead: the declarator is read again, so its line breaks count then.
    const int savedLine = currentLine;
    TokenRange t = declarator;
    while (IsMarkToken(t)) t = NextToken(t.second, end, 0);
    std::string qualifier;
    std::string last;
    while (!IsEnd(t) && StartsWithWordChar(t)) {
        last = CTokenScanner::TokenText(t);
        TokenRange after = NextToken(t.second, end, 0);
        // "T* D<T>::p": a class template's arguments stand between its name and the "::".
        if (Is(after, "<")) after = PassQualifierArguments(after, end);
        if (!Is(after, "::")) break;
        qualifier = last;
        t = NextToken(after.second, end, 0);
    }
    currentLine = savedLine;
    if (qualifier.empty() || last == qualifier) return 0;
    memberName = last;
    int found = 0;
    const auto named = file.classTable.Named(qualifier);
    if (!named.empty()) found = named.back()->classId;
    return found;
}

TokenRange DeclarationChecker::PassQualifierArguments(TokenRange open, iterator end) {
    int angles = 0;
    TokenRange t = open;
    for (int count = 0; !IsEnd(t) && count < kMaxQualifierArgumentTokens; ++count) {
        if (Is(t, ";") || Is(t, "{") || Is(t, "}") || Is(t, "=")) return open;
        if (Is(t, "<")) ++angles;
        if (Is(t, ">")) --angles;
        if (Is(t, ">>")) angles -= 2;
        t = NextToken(t.second, end, 0);
        if (angles <= 0) return t;
    }
    return open;
}

TokenRange DeclarationChecker::CheckImplicitIntDecl(TokenRange token, iterator end) {
    NoBlockLine noBlock(scopes.blockLines);
    declarationWork.declaredTypeText = "int";
    flags.declarationMode = 1;
    if (IsMarkToken(token)) {
        // Nothing stands before the mark, so only the blank after the marks is checked.
        const int savedLine = currentLine;
        TokenRange afterMarks = token;
        while (IsMarkToken(afterMarks)) afterMarks = NextToken(afterMarks.second, end, 0);
        currentLine = savedLine;
        CheckMarkSpacing(TokenRangeText(token.first, afterMarks.second), 1);
    }
    return FinishDeclaratorList(ParseDeclaratorList(token, end, 1, true), end);
}

// Real declarations hold what the expression parser cannot read (a declarator made by a
// macro, "CONCAT2(a, b)(bfd *)", an attribute macro before the '='): the rest of such a
// statement is passed up to its ';'. A list that itself runs into a '}' or the end of the
// text is no declaration and fails the file.
TokenRange DeclarationChecker::FinishDeclaratorList(TokenRange stop, iterator end) {
    if (Is(stop, ";")) {
        lastToken = stop;
        return NextToken(stop.second, end, 1);
    }
    if (IsEnd(stop) || Is(stop, "}")) return FailWalk();
    const int scopeKind = CurrentScopeRecord().kind;
    if (file.fileKind == checker_kinds::kCppFile &&
        (scopeKind == checker_kinds::kClassBody || scopeKind == checker_kinds::kStructBody)) {
        return SkipMemberDeclarationRest(stop, end);
    }
    return SkipStatement(stop, end);
}

// Macro calls that declare members often end a class body without a ';' of their own
// (class A { ... M(A) N(A) };): the ';' after the body is no end of theirs.
TokenRange DeclarationChecker::SkipMemberDeclarationRest(TokenRange stop, iterator end) {
    int depth = 0;
    TokenRange current = stop;
    while (!IsEnd(current)) {
        if (Is(current, ";") && depth == 0) {
            lastToken = current;
            return NextToken(current.second, end, 1);
        }
        if (Is(current, "(") || Is(current, "[") || Is(current, "{")) {
            ++depth;
        } else if (Is(current, ")") || Is(current, "]") || Is(current, "}")) {
            if (depth == 0) return current;
            --depth;
        }
        lastToken = current;
        current = NextToken(current.second, end, 1);
    }
    return current;
}
