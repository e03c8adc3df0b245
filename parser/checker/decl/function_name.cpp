// The name of a function definition: its class qualification, a destructor's "~" and an
// operator's tokens; what the rest of the definition reads from it (current function name,
// owner class, inline and main flags, the parameter name map); rule kNameTooLong.
#include <cctype>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/function_head_reader.h"

namespace {

using namespace checker_kinds;

bool StartsWithWordChar(const std::string& text) {
    if (text.empty()) return false;
    unsigned char c = static_cast<unsigned char>(text[0]);
    return (c < 128 && std::isalpha(c)) || c == '_';
}

void DropLeadingVirtual(std::vector<std::string>& list) {
    if (!list.empty() && list.front() == "virtual") list.erase(list.begin());
}

// "A :: B :: f" is a member of B, the innermost qualifier (A is its namespace or enclosing
// class); "A < T > :: f" leaves the template's name.
std::string TakeQualifiers(std::vector<std::string>& list) {
    std::string className;
    while (!list.empty() && list.back() == "::") {
        list.pop_back();
        if (list.empty()) break;  // a "::" with nothing before it
        if (list.back() == ">") {
            while (list.size() > 1 && list.back() != "<") list.pop_back();
            list.pop_back();
            if (list.empty()) break;  // a ">" without its "<"
        }
        if (className.empty()) className = list.back();
        list.pop_back();
        if (list.empty()) break;
        DropLeadingVirtual(list);
    }
    return className;
}

}  // namespace

ScopeRecord FunctionHeadReader::HeaderScopeRecord() const {
    // A definition's header is read with the function's own scope already open; where the
    // header stands is the scope under it.
    if (scopes.records.size() >= 2) {
        const ScopeRecord& top = scopes.records.back();
        if (top.kind == kFunctionScope && top.ownerId == function.functionIndex && top.key == function.functionStartLine) {
            return scopes.records[scopes.records.size() - 2];
        }
    }
    return CurrentScopeRecord();
}

TokenRange FunctionHeadReader::CheckFunctionName(std::vector<std::string> tokens, TokenRange current,
                                                 TokenRange previous, iterator end, bool operatorFlag) {
    std::string className;
    std::string scannedName;
    bool destructor = false;
    if (!tokens.empty()) {
        scannedName = tokens.back();
        tokens.pop_back();
    }
    if (file.fileKind != kCFile && !tokens.empty()) {
        if (tokens.back() == "~") {
            tokens.pop_back();
            if (!tokens.empty() && tokens.back() == "::") {
                tokens.pop_back();
                if (!tokens.empty()) className = tokens.back();
            }
            tokens.clear();
            destructor = true;
        } else if (tokens.back() == "::") {
            className = TakeQualifiers(tokens);
        } else {
            DropLeadingVirtual(tokens);
        }
    }
    if (file.fileKind == kCppFile && !tokens.empty() && tokens.front() == "inline") {
        declarationWork.inlineFlag = true;
        tokens.erase(tokens.begin());
    }

    if (operatorFlag) {
        // "operator + (" stops at its '(' with + as previous token; "operator ( ) (" passes
        // the call operator's own pair.
        previous = current;
        for (;;) {
            lastToken = current;
            current = NextToken(current.second, end, 1);
            if (IsEnd(current)) break;
            if (Is(current, "(") && !Is(previous, "operator")) break;
            previous = current;
        }
    }

    std::string name;
    if (Is(current, "(")) {
        const std::string previousText = CTokenScanner::TokenText(previous);
        name = StartsWithWordChar(previousText) ? previousText : scannedName;
    }
    if (Declarations().IsNameTooLong(name, LengthCompare::kUnsigned)) {
        AddViolation(currentLine, rules::kNameTooLong, ViolationKind::kOrdinary, name, -1);
    }
    Declarations().CheckLookAlikeEnding(name);
    if (destructor) name = "~" + name;
    function.currentFunctionName = name;
    if (name == "main") file.mainFunctionFlag = true;
    if (scopes.classBodies.empty()) function.ownerClassName = className;

    const ScopeRecord top = HeaderScopeRecord();
    int owner = -1;
    if (className.empty()) {
        if (top.key > 0 && top.kind == kClassBody) {
            owner = top.ownerId;
            function.ownerClassName = top.name;
        }
    } else {
        const int namespaceNumber = top.key > 0 && top.kind == kNamespaceBody ? top.ownerId : 0;
        owner = 0;
        int anywhere = 0;  // a nested class, or a class of the namespace the qualifier names
        for (const ClassInfo* named : file.classTable.Named(className)) {
            const ClassInfo& record = *named;
            if (anywhere == 0) anywhere = record.classId;
            if (record.namespaceId == namespaceNumber) {
                owner = record.classId;
                break;
            }
        }
        if (owner == 0) owner = anywhere;
    }
    file.paramNameMap.emplace(function.currentFunctionName, owner);
    function.currentOwnerClassId = owner > 0 ? owner : 0;
    return current;
}
