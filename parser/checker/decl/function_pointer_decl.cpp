// Pointer-to-function declarators, "int (*f)(void);" as a declaration and "(*cb)(int)" as
// a parameter: the general declarator checks make no record for them, these do. The
// storage words static and extern go out of the type text into the record's two flags; the
// functions an initialiser names are recorded as pointer-to-function uses.
#include <cctype>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;
constexpr int kParameterAccess = 2;
constexpr int kLocalAccess = 3;
constexpr int kFileAccess = 1;
constexpr int kUnionAccess = 10;
constexpr int kPointerToFunctionForm = 3;

}  // namespace

std::string DeclarationChecker::FunctionPointerName(TokenRange token, iterator end) {
    int open = 0;
    TokenRange t = token;
    while (!IsEnd(t) && !(t.first == t.second)) {
        if (Is(t, "(")) {
            ++open;
        } else if (Is(t, ")")) {
            if (--open <= 0) return std::string();
        } else if (Is(t, "*")) {
            t = PeekToken(t.second, end);
            // "(*const f)": the qualifiers of the pointer come before its name.
            while (IsPointerQualifier(t)) t = PeekToken(t.second, end);
            // "(* const& name)", "(* const& ::ns::name)": a reference to the pointer, and
            // the definition of one a namespace declares, are named by their last word.
            if (Is(t, "&") || Is(t, "&&")) t = PeekToken(t.second, end);
            if (Is(t, "::")) t = PeekToken(t.second, end);
            while (StartsWithWordChar(t) && Is(PeekToken(t.second, end), "::")) {
                t = PeekToken(PeekToken(t.second, end).second, end);
            }
            if (StartsWithWordChar(t)) return CTokenScanner::TokenText(t);
            continue;  // the walk goes on from that token
        }
        // Any other token (a calling-convention word) is stepped over.
        t = PeekToken(t.second, end);
    }
    return std::string();
}

VariantData DeclarationChecker::FunctionPointerRecord(const std::string& name) {
    const ScopeRecord top = CurrentScopeRecord();
    VariantData record;
    if (top.key >= 0) {
        record.intCol30 = top.key;
        record.namespaceId = 0;
        record.funSeq = function.currentFunctionIndex;
        record.kind = kLocalAccess;
        record.ownerTypeId = -1;
        switch (top.kind) {
            case kFunctionScope:
                record.namespaceId = -1;
                break;
            case kClassBody:
                record.namespaceId = -1;
                record.funSeq = 0;
                record.kind = flags.accessKind;
                record.ownerTypeId = file.classCounter;
                break;
            case kStructBody:
                record.namespaceId = -1;
                record.funSeq = 0;
                record.kind = flags.accessKind;
                record.ownerTypeId = top.ownerId;
                break;
            case kUnionBody:
                record.namespaceId = -1;
                record.funSeq = 0;
                record.kind = kUnionAccess;
                record.ownerTypeId = top.ownerId;
                break;
            case kFileScope:
                record.funSeq = 0;
                record.kind = kFileAccess;
                flags.declarationMode = kFileLevelMode;
                break;
            case kNamespaceBody:
                record.namespaceId = top.ownerId;
                record.funSeq = 0;
                record.kind = kFileAccess;
                break;
            default:
                break;
        }
    }
    record.intCol18 = currentLine;
    record.intCol24 = function.nestingDepth;
    record.intCol36 = -1;
    record.intCol72 = kPointerToFunctionForm;
    record.name = name;
    std::string typeText = declarationWork.declaredTypeText;
    if (typeModule.HasToken(typeText, "static")) {
        record.isStatic = true;
        typeText = typeModule.RemoveToken(typeText, "static");
    }
    if (typeModule.HasToken(typeText, "extern")) {
        record.isExtern = true;
        typeText = typeModule.RemoveToken(typeText, "extern");
    }
    record.typeText = typeText;
    return record;
}

TokenRange DeclarationChecker::CollectInitialiser(TokenRange first, iterator end, bool stopAtSemicolon, std::string& text) {
    int open = 1;
    TokenRange t = first;
    while (!IsEnd(t) && !(t.first == t.second)) {
        if (stopAtSemicolon && Is(t, ";")) break;
        if (open == 1 && Is(t, ",")) break;
        // A brace list ("= { f, g }", an array of pointers) is one initialiser.
        if (Is(t, "(") || Is(t, "{")) {
            ++open;
        } else if (Is(t, ")") || Is(t, "}")) {
            if (open == 1) break;  // the bracket that closes the enclosing list
            --open;
        }
        text += CTokenScanner::TokenText(t);
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    return t;
}

TokenRange DeclarationChecker::CheckStorageClass(TokenRange token, iterator end) {
    const std::string name = FunctionPointerName(token, end);
    if (name.empty()) return token;
    lexer.SetLine(currentLine);
    const TokenRange params = lexer.FindMatchingParen(token, end, true);
    currentLine = lexer.GetLine();
    if (!Is(params, "(") && !Is(params, "[")) return params;  // no parameter list: nothing is built

    VariantData record = FunctionPointerRecord(name);
    // "(*(*f)(int))[3]": the array a returned pointer points to has a group per dimension.
    TokenRange after = params;
    do {
        lexer.SetLine(currentLine);
        after = Is(after, "(") ? lexer.FindMatchingParen(after, end, true) : lexer.FindMatchingBracket(after, end, true);
        currentLine = lexer.GetLine();
    } while (Is(after, "["));
    TokenRange result;
    if (Is(after, ";")) {
        result = Advance(after, end);
    } else if (Is(after, "=")) {
        const TokenRange stop = CollectInitialiser(Advance(after, end), end, true, record.defaultVal);
        result = stop;
        if (!IsEnd(stop)) {
            result = Advance(stop, end);
            if (Is(result, ";")) result = Advance(result, end);
        }
    } else {
        return after;
    }

    if (file.fileKind == kCFile) {
        record.intCol90 = -1;
    } else {
        const int typeNumber = ClassRecordOfType(record.typeText).classId;
        record.intCol90 = typeNumber >= 1 ? typeNumber : -1;
    }
    if (flags.declarationMode == kParameterMode) {
        record.kind = kParameterAccess;
        record.intCol18 = currentLine;
        (flags.declarationFlag ? declarationWork.initialiserList : function.declaratorList).push_back(record);
    } else {
        record.id = ++file.lastVariableNumber;
        file.variableTable.Put(record);
        file.declaredNameMap.emplace(record.intCol30, record.id);
        if (!record.defaultVal.empty()) VariableUses().RecordTextInitialiser(record, record.defaultVal, record.intCol18);
    }
    return result;
}

TokenRange DeclarationChecker::CheckStorageSpec(TokenRange open, iterator end) {
    const std::string name = FunctionPointerName(open, end);
    // "(*)(int)" names nothing: no record, and the caller gets its '(' back.
    if (name.empty()) return open;
    lexer.SetLine(currentLine);
    const TokenRange params = lexer.FindMatchingParen(open, end, true);
    currentLine = lexer.GetLine();
    if (!Is(params, "(")) return params;

    // The parameter list being read stays one, whatever scope the record names.
    ScopedValue<int> listMode(flags.declarationMode);
    VariantData record = FunctionPointerRecord(name);
    listMode.End();
    lexer.SetLine(currentLine);
    TokenRange result = lexer.FindMatchingParen(params, end, true);
    currentLine = lexer.GetLine();
    // A default value runs up to the parameter's ',' or the list's ')'; both stay.
    if (Is(result, "=")) result = CollectInitialiser(Advance(result, end), end, false, record.defaultVal);

    // A parameter is no variable of the scope: it gets no number and no type number.
    record.id = -1;
    record.kind = kParameterAccess;
    record.intCol18 = currentLine;
    (flags.declarationFlag ? declarationWork.initialiserList : function.declaratorList).push_back(record);
    if (!IsEnd(result)) lastToken = result;
    return result;
}

TokenRange DeclarationChecker::CheckTemplateDecl(TokenRange token, iterator end) {
    statementWork.staticLocalFlag = false;
    const TokenRange start = FindDeclaratorStart(token, end);
    if (IsEnd(start)) return start;
    TokenRange lastWord;
    declarationWork.declaredTypeText = Statements().CollectTypeWords(token, start, end, false, lastWord);
    return CheckStorageClass(start, end);
}
