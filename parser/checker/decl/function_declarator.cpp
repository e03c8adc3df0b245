// A declaration whose first declarator declares a function without a body: specifiers,
// name, parameter list, "= 0" and "const" read, one function-declaration record filed, the
// spacing, parameter and return-type rules recorded, further declarators handed on.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/type_text_rules.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"
#include "core/recursion/depth_guard.h"
#include "core/scanner/head_groups.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

}  // namespace

// Looks at three neighbouring tokens of the specifier scan. In a run of marks, the blank before is
// checked only at the first mark and the blank after only at the last: for "int **f" that means
// "int *" with mode 0 and "*f" with mode 1. `beforePrevious` is null on the first round, when
// nothing has been read before `previous`.
void DeclarationChecker::CheckScanMarks(const TokenRange* beforePrevious, TokenRange previous, TokenRange current) {
    if (!IsMarkToken(previous)) return;
    if (beforePrevious != nullptr && !IsMarkToken(*beforePrevious)) {
        CheckMarkSpacing(TokenRangeText(beforePrevious->first, previous.second), 0);
    }
    if (!IsMarkToken(current)) CheckMarkSpacing(TokenRangeText(previous.first, current.second), 1);
}

// Opens a scope for the parameters as a copy of the enclosing one, so every field not reset here
// is inherited. On false nothing was pushed, and the caller must return without popping.
bool DeclarationChecker::PushParameterScope() {
    if (scopes.records.size() >= ScopeStack::kMaxDepth) {
        FailBeyondPassOver();
        return false;
    }
    ScopeRecord scope = CurrentScopeRecord();
    scope.parentKey = scope.key;
    scope.key = currentLine;
    scope.kind = kFunctionScope;
    scopes.records.push_back(scope);
    return true;
}

// Reads one declaration in a fixed order: specifiers up to the name, the return type, an
// operator's name, the parameter list inside its own scope, then trailing qualifiers and "= 0".
// Only then is the record filed, since each step fills part of it. On success the returned token
// is the one after the last declarator, such as the ';', which is not consumed here; on failure it
// is an empty range.
TokenRange DeclarationChecker::CheckDeclarator(TokenRange token, iterator end) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();
    // A copy is kept because the parameter scope is pushed on the same stack later, while the
    // name, kind and key of the enclosing scope are still needed after it.
    const ScopeRecord top = CurrentScopeRecord();
    const int scopeKind = top.kind;
    const int entryLine = currentLine;
    ScopedValue<int> mode(flags.declarationMode, 2);
    // StoreParameters later takes this list as the function's parameters, so entries left by an
    // earlier declaration would be filed with this one.
    function.declaratorList.clear();
    declarationWork.initialiserList.clear();
    // A prototype outside a body has its own parameter names: they clash with nothing
    // declared before it (a header's prototypes all call their first parameter alike).
    if (scopeKind == kFileScope || scopeKind == kNamespaceBody || scopeKind == kClassBody) function.localNameMap.clear();

    FunDeclData record = NewFunctionDeclRecord(top, entryLine);
    DeclaratorScan scan = ScanDeclaratorSpecifiers(token, end);
    TokenRange current = scan.current;
    TokenRange previous = scan.previous;
    // "int (*f (int x)) (int);": the name and its parameters inside the declarator's brackets.
    head_groups::PointerReturningDeclarator returnsPointer;
    if (Is(current, "(") && !scan.operatorFlag) returnsPointer = head_groups::ReadPointerReturningDeclarator(lexer, current, end);
    if (returnsPointer.found) {
        // Steps to the name inside the brackets, then one token further. For "int (*f (int x))
        // (int);" `previous` ends on f and `current` on the '(' before "int x", the same position
        // an ordinary "int f (int x)" has after the scan, so the code below serves both.
        while (!IsEnd(current) && !(current.first == returnsPointer.name.first)) {
            lastToken = current;
            current = NextToken(current.second, end, 1);
        }
        previous = current;
        lastToken = current;
        current = NextToken(current.second, end, 1);
    }

    // Runs from the start of the name to the end of the '(', including what stands between them.
    // For an operator the scan leaves both ranges on the word "operator", so no blank can be found
    // there.
    const std::string nameText = TokenRangeText(previous.first, current.second);
    CheckBlankAfterFunctionName(nameText, ViolationKindOf(scopeKind));
    const std::string returnType = DeclaredReturnType(token, scan, record);

    std::string name;
    if (scan.operatorFlag) name = ReadOperatorName(current, previous, end);

    if (Is(current, "(")) {
        if (!PushParameterScope()) return TokenRange{};
        bool named = scan.operatorFlag;
        if (StartsWithWordChar(previous) && !scan.operatorFlag) {
            name = CTokenScanner::TokenText(previous);
            named = true;
        }
        if (named) {
            record.name = name;
            // Only "f()" is recorded here; in "f(void)" the token after the '(' is a word. The
            // next token is peeked at, so the parameter list is still read from its '('.
            if (Is(PeekToken(current.second, end), ")")) AddViolation(currentLine, rules::kEmptyParameterList,
                                                                      ViolationKindOf(scopeKind), name, -1);
            current = CheckDeclaratorParamList(current, end);
        }
        // The ')' closing the declarator and the returned type's groups.
        while (returnsPointer.found && !parseFailed && !IsEnd(current) &&
               !(current.first == returnsPointer.after.first)) {
            lastToken = current;
            current = NextToken(current.second, end, 1);
        }
        // Popped before the failure test, so that the scope stack is balanced again when the
        // parameter list could not be read.
        if (!scopes.records.empty()) scopes.records.pop_back();
        if (parseFailed) return TokenRange{};
    } else {
        record.name = name;
    }

    // A constructor or destructor declared in its class ("A();", "~A();") and a conversion
    // function ("operator int() const;") have no return type to write.
    const bool declaresNoType = scan.operatorFlag || (scopeKind == kClassBody && name == top.name);
    // Runs before the trailing qualifiers are read, so its violations get the line reached at the
    // end of the parameter list.
    CheckReturnType(returnType, scopeKind, name, declaresNoType);
    current = ReadPureAndConst(current, end, record);
    // "virtual ~A();": the '~' was read with the words before the name.
    const bool destructor = StartsWith(token, '~') || (file.fileKind != kCFile && record.text2 == "~");
    // For "virtual ~A();" the scanned words are virtual, ~ and A. Dropping the name and the
    // leading "virtual" leaves "~" as the type text, which is a part of the name and no type; the
    // filing step puts it back in front of the name.
    if (destructor && record.text2 == "~") record.text2.clear();
    FileFunctionDeclaration(record, scopeKind, destructor, scan.friendFlag, entryLine);

    // In "int f(int), g(int);" the specifiers stand only once, before f, so each later declarator
    // is handed the record already filled for the first one.
    while (Is(current, ",") && !parseFailed) {
        lastToken = current;
        TokenRange next = NextToken(current.second, end, 1);
        current = CheckNextDeclarator(next, end, record);
    }
    mode.End();
    return parseFailed ? TokenRange{} : current;
}

// Takes the next id at once, so a declaration that fails later leaves a gap in the numbering. The
// values are defaults for a free function: `intCol18` starts at 1 and becomes 2 for a leading
// "virtual" and 3 for "= 0", and `classId` stays -1 unless the declaration is filed in a class or
// struct body.
FunDeclData DeclarationChecker::NewFunctionDeclRecord(const ScopeRecord& top, int entryLine) {
    FunDeclData record;
    record.id = ++file.functionDeclCounter;
    record.intCol6 = entryLine;
    record.intCol18 = 1;
    record.classId = -1;
    record.spareInt1 = top.key;
    record.spareInt2 = -1;
    if (top.kind == kFileScope && top.key >= 0) {
        record.namespaceId = 0;
    } else if (top.kind == kNamespaceBody && top.key > 0) {
        record.namespaceId = top.ownerId;
    } else {
        // Class bodies, function bodies and other scopes belong to no namespace entry here; 0 is
        // reserved for file scope.
        record.namespaceId = -1;
    }
    return record;
}

// Collects the words and leaves `previous` on the last one read and `current` on the token that
// stopped the scan. For "static int *f (int)" the words are static, int, *, f, with `previous` on
// f and `current` on '('. The name is thus the last word, which BuildReturnType relies on.
DeclarationChecker::DeclaratorScan DeclarationChecker::ScanDeclaratorSpecifiers(TokenRange token, iterator end) {
    // The specifier scan, up to the name's '(' (or ';', '{', the end).
    DeclaratorScan scan;
    TokenRange& current = scan.current;
    TokenRange& previous = scan.previous;
    current = token;
    previous = token;
    TokenRange beforePrevious{};
    bool haveBefore = false;
    for (;;) {
        CheckScanMarks(haveBefore ? &beforePrevious : nullptr, previous, current);
        beforePrevious = previous;
        haveBefore = true;
        previous = current;
        std::string text = CTokenScanner::TokenText(current);
        if (text == "__declspec") {
            lastToken = current;
            current = NextToken(current.second, end, 1);
            if (Is(current, "(")) {
                // The lexer counts lines on its own while it passes the group, so the line is
                // handed over before and taken back after; otherwise a group spanning several
                // lines would leave `currentLine` behind.
                lexer.SetLine(currentLine);
                current = lexer.FindMatchingParen(current, end, true);
                currentLine = lexer.GetLine();
            }
            // The word after the group takes the place of "__declspec", which therefore never
            // reaches the return type text.
            text = CTokenScanner::TokenText(current);
        }
        scan.tokens.push_back(text);
        if (file.fileKind == kCppFile && text == "operator") {
            scan.operatorFlag = true;
            break;
        }
        // These three words count wherever they stand among the specifiers, whereas "virtual" is
        // looked for only as the first word.
        if (text == "static") scan.staticFlag = true;
        if (text == "extern") scan.externFlag = true;
        if (text == "friend") scan.friendFlag = true;
        if (IsEnd(current)) break;
        lastToken = current;
        current = NextToken(current.second, end, 1);
        if (IsEnd(current)) break;
        // A word followed by '(' ends the scan for "int f(" and for "int (*f" alike; the caller
        // tells the two apart.
        if (StartsWithWordChar(previous) && Is(current, "(")) break;
        // "struct s * (*f (void)) (int);": the declarator's brackets hold the name.
        if (Is(current, "(") && head_groups::ReadPointerReturningDeclarator(lexer, current, end).found) break;
        if (Is(current, ";") || Is(current, "{")) break;
    }
    return scan;
}

// Fills the record's type, storage and virtual marks from the scanned words and returns the
// resolved type text. A declaration starting with '~' has its words dropped, so its type text is
// empty.
std::string DeclarationChecker::DeclaredReturnType(TokenRange first, DeclaratorScan& scan, FunDeclData& record) {
    std::string returnType;
    if (StartsWith(first, '~')) {
        scan.tokens.clear();
    } else if (!scan.tokens.empty()) {
        if (file.fileKind == kCppFile && scan.tokens.front() == "virtual") {
            record.intCol18 = 2;
        } else if (scan.tokens.front() == "friend") {
            record.intCol30 = 1;
        }
        returnType = BuildReturnType(scan.tokens);
    }
    record.spareInt3 = scan.externFlag ? 1 : 0;
    record.isStatic = scan.staticFlag ? 1 : 0;
    // A lone "extern" is no type to resolve; it stays for rule kDeclarationWithoutType.
    if (returnType != "extern") returnType = typeModule.GetUltimateType(returnType, 0);
    record.text2 = returnType;
    return returnType;
}

// A '(' directly after "operator" belongs to the name, any later one opens the parameters:
// "operator ()(int)" gives " ( )" and stops at the second '('. Each token is preceded by a blank,
// so the name always starts with one if any token was read.
std::string DeclarationChecker::ReadOperatorName(TokenRange& current, TokenRange& previous, iterator end) {
    // The operator's tokens up to its parameter list: "operator + (" gives " +".
    std::string name;
    previous = current;
    for (;;) {
        lastToken = current;
        current = NextToken(current.second, end, 1);
        if (IsEnd(current)) break;
        if (Is(current, "(") && !Is(previous, "operator")) break;
        name += ' ';
        name += CTokenScanner::TokenText(current);
        previous = current;
    }
    return name;
}

TokenRange DeclarationChecker::ReadPureAndConst(TokenRange current, iterator end, FunDeclData& record) {
    // C++ writes the qualifiers of a member function before its "= 0"
    // ("virtual int f() const noexcept override = 0;"); a C declaration has none of them.
    record.intCol36 = 0;
    // The const mark must be reset before this call, which may set it.
    current = ReadTrailingQualifiers(current, end, record);
    if (Is(current, "=")) {
        lastToken = current;
        current = NextToken(current.second, end, 1);
        if (Is(current, "0")) {
            // Replaces the 2 that a leading "virtual" gave, so "virtual int f() = 0;" ends as 3.
            record.intCol18 = 3;
            declarationWork.pureVirtualFlag = true;
            lastToken = current;
            current = NextToken(current.second, end, 1);
        } else if (file.fileKind == kCppFile && (Is(current, "default") || Is(current, "delete"))) {
            // A defaulted or deleted member has no body to write: the mark tells the
            // declared-but-not-implemented rule so.
            record.intCol24 = 1;
            lastToken = current;
            current = NextToken(current.second, end, 1);
        }
    }
    // The older order "= 0 const" is read as well.
    if (Is(current, "const")) {
        record.intCol36 = 1;
        lastToken = current;
        current = NextToken(current.second, end, 1);
    }
    return current;
}

// Passes qualifiers in any order and returns the first token that is none, such as '=' or ';'.
// Only "const" is recorded. In "const noexcept(true) override = 0" it stops at the '='.
TokenRange DeclarationChecker::ReadTrailingQualifiers(TokenRange current, iterator end, FunDeclData& record) {
    for (;;) {
        if (Is(current, "const")) {
            record.intCol36 = 1;
        } else if (Is(current, "noexcept") || Is(current, "throw")) {
            // This branch already ends on the token after the specifier or its bracket group, so
            // it must skip the common step at the loop's end, which would swallow one token more.
            lastToken = current;
            TokenRange next = NextToken(current.second, end, 1);
            if (Is(next, "(")) {
                lexer.SetLine(currentLine);
                current = lexer.FindMatchingParen(next, end, true);
                currentLine = lexer.GetLine();
            } else {
                current = next;
            }
            continue;
        } else if (!(Is(current, "volatile") || Is(current, "&") || Is(current, "&&") || Is(current, "override") ||
                     Is(current, "final"))) {
            return current;
        }
        lastToken = current;
        current = NextToken(current.second, end, 1);
    }
}

// Completes the record and enters it in the tables. The name has to be final first, because it is
// stored beside the scope key and is the key of the prototype map. `record` is the caller's own,
// so the "~" added here stays on it for the declarators that follow.
void DeclarationChecker::FileFunctionDeclaration(FunDeclData& record, int scopeKind, bool destructor, bool friendFlag,
                                                 int entryLine) {
    if (scopeKind == kClassBody || scopeKind == kStructBody) {
        if (destructor) record.name = "~" + record.name;
        record.intCol42 = flags.accessKind;
        record.classId = scopeKind == kClassBody ? file.classCounter : file.structCounter;
    } else {
        record.intCol42 = 0;
        record.classId = -1;
    }
    StoreParameters(record, function.declaratorList);
    record.spareMapB = file.templateParamMap;
    // Overrides the value set with the return type, which saw "friend" only as the first word.
    record.intCol30 = friendFlag ? 1 : 0;

    file.FileFunctionDecl(record);
    file.declaratorNameMap.emplace(record.spareInt1, record.name);
    function.prototypeMap.emplace(record.name, record);
    CheckNamedAndUnnamedParameters(entryLine, ViolationKindOf(scopeKind), record.name);
}

// Works on its own copy of the words, so the caller's list stays whole. "virtual int A::g" loses
// g, "::", "virtual" and A in turn and gives "int"; a constructor "A();" has only its name and
// gives an empty text, which CheckReturnType takes as no type.
std::string DeclarationChecker::BuildReturnType(std::vector<std::string> tokens) {
    if (!tokens.empty()) tokens.pop_back();  // the name
    if (!tokens.empty() && tokens.back() == "::") {
        // One level of qualification: "int A :: g" gives int.
        tokens.pop_back();
        if (!tokens.empty() && tokens.front() == "virtual") tokens.erase(tokens.begin());
        if (!tokens.empty()) tokens.pop_back();
    } else if (!tokens.empty() && (tokens.front() == "virtual" || tokens.front() == "friend")) {
        tokens.erase(tokens.begin());
    }
    return JoinTypeTokens(tokens);
}

void DeclarationChecker::CheckBlankAfterFunctionName(const std::string& nameText, ViolationKind kind) {
    // The search starts at the second character, so "f (" is reported and "f(" is not.
    if (nameText.find(' ', 1) != std::string::npos) {
        AddViolation(currentLine, rules::kBlankBeforeCallParenthesis, kind, nameText, -1);
    }
}

void DeclarationChecker::CheckNamedAndUnnamedParameters(int line, ViolationKind kind, const std::string& functionName) {
    // Reported at the line where the declaration began, not at the one reached after its
    // parameters.
    if (declarationWork.declaratorLineMap.size() > 1) AddViolation(line, rules::kNamedAndUnnamedParameters, kind, functionName, -1);
}

// The tests are independent, so one type can be recorded under several rules.
void DeclarationChecker::CheckReturnType(const std::string& returnType, int scopeKind, const std::string& name,
                                         bool declaresNoType) {
    const std::string& type = returnType;
    if (type_text_rules::IsPlainChar(typeModule, type)) {
        AddViolation(currentLine, rules::kPlainChar, ViolationKindOf(scopeKind), type, -1);
    }
    if (type_text_rules::HasTooManyIndirections(type)) {
        AddViolation(currentLine, rules::kTooManyIndirections, ViolationKindOf(scopeKind), type, -1);
    }
    if (type.empty() || type == "extern") {
        AddViolation(currentLine, rules::kDeclarationWithoutType, ViolationKind::kFile, name, -1);
    }
    // Compares the whole text, so a longer type such as "void **" does not match.
    if (type == "void *") AddViolation(currentLine, rules::kVoidPointer, ViolationKindOf(scopeKind), name, -1);
    // A lone "extern" is covered by the test for a missing type above; only an empty text gets
    // here, and constructors, destructors and operators named by the caller are exempt.
    if (type.empty() && !declaresNoType) {
        AddViolation(currentLine, rules::kPrototypeWithoutReturnType, ViolationKind::kOrdinary, name, -1);
    }
    if (type_text_rules::HasTwoOrMoreStars(type)) {
        AddViolation(currentLine, rules::kDoublePointer, ViolationKindOf(scopeKind), type + " " + name, -1);
    }
}
