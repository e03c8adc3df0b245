// The FunctionInfo record of a function definition, with the rules on its name and return
// type and the macros defined inside it; and the comparisons of template-argument lists.
#include <algorithm>

#include "core/paths/file_kind.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/decl/type_text_rules.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;

// Only the ASCII letters A to Z count, so "getName" gives true, while "get_name2" and an empty
// name give false.
bool HasUpperCase(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Whether a free function's name has a static declaration in the file. Only a free
// function: "static" on a member's declaration says nothing of linkage.
template <typename DeclarationTable>
bool HasStaticDeclaration(const DeclarationTable& declarations, const FunNameData& entry) {
    if (!entry.spareText3.empty()) return false;
    // One name can have several declarations, so the whole range is walked. Parameters are not
    // compared: a single static declaration with classId below 1 settles the answer.
    auto [first, last] = declarations.equal_range(entry.name);
    for (auto it = first; it != last; ++it) {
        if (it->second.classId < 1 && it->second.isStatic != 0) return true;
    }
    return false;
}

}  // namespace

// Has to run while the walk still stands at the end of the definition: currentLine becomes the
// record's endLine, and the function's own scope must still be on top of scopes.records. The name
// and return type are checked first, then the record is filled, given its owner and filed. The
// macro check comes last and uses the record's start and end lines.
void DeclarationChecker::BuildFunctionRecord(int startLine, int bodyLine) {
    CTypeInfo types;
    types.ViewTypedefLists(file.headList4);
    FunNameData entry;
    // functionIndex counts from 1, so index 3 reads element 2. An index outside the table leaves
    // the entry as default-constructed, and the steps below work on that.
    if (function.functionIndex >= 1 && function.functionIndex <= static_cast<int>(file.tables.funNameTable.size())) {
        entry = file.tables.funNameTable[function.functionIndex - 1];
    }
    const std::string& name = entry.name;
    std::string returnType = entry.text2;

    if (file.fileKind == FILE_KIND_HEADER) AddViolation(startLine, rules::kFunctionDefinedInHeader, ViolationKind::kFile, name, -1);
    if (file.fileKind == FILE_KIND_C && HasUpperCase(name)) {
        AddViolation(startLine, rules::kFunctionNameWithUpperCase, ViolationKind::kOrdinary, name, -1);
    }
    if (specialNameTable.count(name) != 0) {
        AddViolation(startLine, rules::kFunctionNamedLikeSpecialName, ViolationKind::kOrdinary, name, -1);
    }

    // A definition without the word after a static declaration keeps the internal linkage
    // the declaration gave the name (C11 6.2.2).
    const bool isStatic = types.HasToken(returnType, "static") || HasStaticDeclaration(file.tables.funDeclTable, entry);
    // The static test above reads the return type as the entry holds it; from here on the rules
    // and info.retType use the resolved text.
    returnType = TypeNames().ResolveTypedefChain(returnType);
    if (!returnType.empty()) {
        if (type_text_rules::HasTwoOrMoreStars(returnType)) {
            AddViolation(startLine, rules::kDoublePointer, ViolationKind::kOrdinary, returnType, -1);
        }
        // At most one branch of this chain runs, and the first three need the exact text: "const
        // void *" misses the "void *" case and is reported for its qualifier. The star and
        // plain-char tests around the chain stand alone, so one return type can raise several
        // violations.
        if (returnType == "BOOL") {
            file.checkerFlag1 = true;
        } else if (returnType == "bool") {
            file.checkerFlag2 = true;
        } else if (returnType == "void *") {
            AddViolation(startLine, rules::kVoidPointer, ViolationKind::kOrdinary, function.currentFunctionName, -1);
        } else if (types.HasToken(returnType, "volatile") || types.HasToken(returnType, "const")) {
            AddViolation(startLine, rules::kCvQualifier, ViolationKind::kOrdinary, returnType, -1);
        }
        if (type_text_rules::IsPlainChar(types, returnType)) {
            AddViolation(currentLine, rules::kPlainChar, ViolationKind::kOrdinary, returnType, -1);
        }
        if (type_text_rules::HasTooManyIndirections(returnType)) {
            AddViolation(startLine, rules::kTooManyIndirections, ViolationKind::kOrdinary, returnType, -1);
        }
    } else if (file.fileKind == FILE_KIND_CPP && scopes.records.size() > 1) {
        // The last record is the function's own scope, so the one before it is the scope holding
        // the definition; the size test above keeps this index valid.
        const ScopeRecord& under = scopes.records[scopes.records.size() - 2];
        std::string expected = under.kind == kClassBody ? under.name : function.ownerClassName;
        // Constructors and destructors have no return type. With "Foo" expected, the names "Foo"
        // and "~Foo" pass and "bar" is reported.
        if (name != expected && name != "~" + expected) {
            AddViolation(startLine, rules::kFunctionWithoutReturnType, ViolationKind::kOrdinary, returnType, -1);
        }
    }

    FunDeclData prototype = FindPrototype(function.functionIndex);
    FunctionInfo info;
    info.id = function.functionIndex;
    info.intCol90 = prototype.id;
    info.fixedText = entry.spareText1;
    info.spareText = entry.spareText2;
    info.name = name;
    info.retType = returnType;
    info.declStartLine = startLine;
    info.bodyStartLine = bodyLine;
    info.returns = function.returnTypeList;
    info.endLine = currentLine;
    info.returnsLoaded = true;
    info.entryCount = 1;
    // Each recorded return is one exit, and one more is added unless some return has spare equal
    // to 1. Two returns without it give 3, two with it give 2, and an empty list gives 1.
    bool directReturn = std::any_of(function.returnTypeList.begin(), function.returnTypeList.end(),
                                    [](const RetData& ret) { return ret.spare == 1; });
    info.exitCount = static_cast<int>(function.returnTypeList.size()) + (directReturn ? 0 : 1);
    info.idSet = function.parameterLineMap;
    info.calleeText = function.callNumberText;
    info.flagCol36 = declarationWork.inlineFlag;
    info.intCol42 = scopes.deepestNesting;
    // The growth of the variable table since the function began: 12 entries then and 15 now give
    // 3.
    info.intCol48 = static_cast<int>(file.variableTable.size()) - function.variableCountAtFunctionStart;
    info.flagCol60 = false;
    info.isStatic = isStatic;
    info.intCol78 = entry.intCol18;
    info.spareMapB = file.templateParamMap;
    // Fills classId, namespaceId and intCol72, so it must come before the record is filed.
    SetFunctionOwner(info, prototype);
    file.FileFunctionRecord(function.functionIndex, info);
    CheckMacrosInFunction(info.declStartLine, info.endLine);
}

void DeclarationChecker::SetFunctionOwner(FunctionInfo& info, const FunDeclData& prototype) const {
    // The owner is read from the scope that encloses the definition (the function's own
    // scope is still on top while its record is built).
    ScopeRecord enclosing = scopes.records.size() >= 2 ? scopes.records[scopes.records.size() - 2] : CurrentScopeRecord();
    // A prototype counts as found only when its id is positive; without one the access value is 0.
    const int prototypeAccess = prototype.id > 0 ? prototype.intCol42 : 0;
    // The last class of the qualifier's name in the definition's namespace; failing that, the
    // last of that name anywhere: a nested class ("Outer::Inner::f") or one of a namespace
    // the qualifier names ("ns::C::f").
    auto classSearch = [this](int namespaceId) {
        int found = -1;
        int anywhere = -1;
        for (const ClassInfo* record : file.classTable.Named(function.ownerClassName)) {
            // Classes sharing a name are told apart by their template arguments, so a
            // specialisation is not mistaken for its primary template.
            if (!ParamRecordsMatch(declarationWork.paramWorkList, record->templateArgs, record->templateParams)) continue;
            if (record->namespaceId == namespaceId) found = record->classId;
            anywhere = record->classId;
        }
        // Take matches 4 in namespace 2 and 7 in namespace 5: a search for namespace 2 gives 4,
        // one for namespace 3 falls back to 7. With no match the answer is -1.
        return found > 0 ? found : anywhere;
    };
    if (enclosing.key > 0 && enclosing.kind == kNamespaceBody) {
        // Without a qualifier the function is free and no class is looked up. When a class is
        // found, namespaceId becomes -1, so the record points to a class or to a namespace, not
        // both.
        int found = function.ownerClassName.empty() ? -1 : classSearch(enclosing.ownerId);
        info.classId = found;
        info.namespaceId = found > 0 ? -1 : enclosing.ownerId;
        info.intCol72 = prototypeAccess;
    } else if (enclosing.key > 0 && enclosing.kind == kClassBody) {
        info.namespaceId = -1;
        // Inside a body nothing is looked up by name: the number is the counter's present value,
        // and the access is the one in force at this point of the walk.
        info.classId = file.classCounter;
        info.intCol72 = flags.accessKind;
    } else if (enclosing.key > 0 && enclosing.kind == kStructBody) {
        info.namespaceId = -1;
        info.classId = file.structCounter;
        info.intCol72 = flags.accessKind;
    } else {
        // Outside those bodies the search prefers namespace 0, which is also the namespace
        // recorded when no class is found.
        int found = classSearch(0);
        info.classId = found;
        info.namespaceId = found > 0 ? -1 : 0;
        info.intCol72 = prototypeAccess;
    }
}

// Function lines are numbered in the formatted text but macros by source line, so both ends are
// translated through lineMap before comparing, and a finding's line is translated back.
void DeclarationChecker::CheckMacrosInFunction(int firstLine, int lastLine) {
    int firstSource = -1;
    int lastSource = -1;
    int fileNumber = -1;
    if (auto found = lineMap.find(firstLine); found != lineMap.end()) {
        firstSource = found->second.sourceLine;
        fileNumber = found->second.fileSeq;
    }
    if (auto found = lineMap.find(lastLine); found != lineMap.end()) {
        lastSource = found->second.sourceLine;
        fileNumber = found->second.fileSeq;
    }
    // An end that lineMap does not know stays at -1, and the check is skipped.
    if (firstSource <= 0 || lastSource <= 0 || fileNumber <= 0) return;
    // The list is built once and reused for later functions. It holds pointers into
    // undefinedMacroList and macroTable, so their elements must stay in place while it is in use.
    if (!file.sourceFileMacrosListed) {
        file.sourceFileMacros.clear();
        for (const MacroData& macro : undefinedMacroList) {
            if (macro.file == file.sourcePath) file.sourceFileMacros.push_back(&macro);
        }
        for (const auto& [name, macro] : macroTable) {
            if (macro.file == file.sourcePath) file.sourceFileMacros.push_back(&macro);
        }
        file.sourceFileMacrosListed = true;
    }
    for (const MacroData* macro : file.sourceFileMacros) {
        if (macro->line > firstSource && macro->line < lastSource) {
            AddViolation(FormattedLineOf(macro->line, fileNumber), rules::kMacroDefinedInFunction,
                         ViolationKind::kOrdinary, macro->name, macro->line);
        }
    }
}

bool DeclarationChecker::ParamRecordsMatch(const std::vector<TypeSpec>& a, const std::vector<TypeSpec>& b,
                                           const TemplateParamMap& params) {
    if (a.size() == b.size()) return ParamRecordsEqual(a, b);
    // Lists of different length match only when b is empty, as for a primary template, and a has
    // one argument per template parameter: two arguments fit a template with two parameters.
    return b.empty() && a.size() == params.size();
}

// Compares position by position, so order matters; two empty lists are equal.
bool DeclarationChecker::ParamRecordsEqual(const std::vector<TypeSpec>& a, const std::vector<TypeSpec>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].typeWords != b[i].typeWords || a[i].ptrMarks != b[i].ptrMarks) return false;
    }
    return true;
}
