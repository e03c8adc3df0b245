// What a name used as a function stands for: a definition of the file, an earlier
// declaration or an entry of the special-name table; and the function table by number.
#include <algorithm>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/type_name_lookup.h"

// A definition of this file whose owner class name equals the current one wins at once. Otherwise
// the nearest declaration above the current line fills the result, and an entry of the
// special-name table replaces it. With none of these the default record comes back.
FunNameData DeclarationChecker::FindFunctionDecl(const std::string& name) const {
    for (std::size_t at : file.FunctionsNamed(name)) {
        if (file.tables.funNameTable[at].spareText3 == function.ownerClassName) return file.tables.funNameTable[at];
    }
    FunNameData result;
    const FunDeclData* best = nullptr;
    int bestLine = -1;
    auto [first, last] = file.tables.funDeclTable.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const FunDeclData& record = it->second;
        // Strict comparisons: a declaration on the current line does not count, and of two on the
        // same line the first one met stays.
        if (record.spareInt2 == -1 && record.intCol6 < currentLine && record.intCol6 > bestLine) {
            best = &record;
            bestLine = record.intCol6;
        }
    }
    if (best != nullptr && bestLine > 0) {
        // The declaration's id is stored negated: id 7 gives ordinal -7.
        result.ordinal = -best->id;
        result.paramTypes = best->paramTypes;
        result.text2 = best->text2;
        result.name = best->name;
    }
    if (auto special = specialNameTable.find(name); special != specialNameTable.end()) result = special->second;
    return result;
}

// Returns the first entry whose two numbers and parameter types fit, so table order decides
// between overloads that both match. A negative ownerNumber skips the argument check; no match
// gives ordinal -1.
FunNameData DeclarationChecker::FindFunctionDeclByArgs(const std::string& name, const std::vector<std::string>& argTypes,
                                                       int firstNumber, int ownerNumber) {
    for (std::size_t at : file.FunctionsNamed(name)) {
        const FunNameData& entry = file.tables.funNameTable[at];
        if (entry.spareInt5 != firstNumber || entry.spareInt4 != ownerNumber) continue;
        if (ownerNumber >= 0 && !ParamTypesMatch(entry.paramTypes, entry.intCol12, entry.spareFlag, argTypes)) continue;
        return entry;
    }
    FunNameData none;
    none.ordinal = -1;
    return none;
}

FunctionInfo DeclarationChecker::GetFunctionRecord(int number) const {
    auto found = file.tables.functionTable.find(number);
    if (found != file.tables.functionTable.end()) return found->second;
    FunctionInfo none;
    none.id = -1;
    return none;
}

// Checks the argument count first, then the types. With 3 parameters and 1 default, 2 or 3
// arguments pass; a variadic function also takes 5, of which the first 3 are compared.
bool DeclarationChecker::ParamTypesMatch(const std::vector<std::string>& paramTypes, int defaultCount, bool variadic,
                                         const std::vector<std::string>& argTypes) {
    const int params = static_cast<int>(paramTypes.size());
    const int args = static_cast<int>(argTypes.size());
    // Must come before the general count test, which would reject more arguments than parameters.
    // The pack itself may stay empty and its type is never compared.
    if (file.fileKind == checker_kinds::kCppFile && params > 0 && IsParameterPack(paramTypes.back())) {
        // A parameter pack last takes any number of arguments, of any type.
        return args >= params - 1 - defaultCount && MatchLeadingTypes(paramTypes, argTypes, std::min(args, params - 1));
    }
    if ((args > params && !variadic) || args < params - defaultCount) return false;
    return MatchLeadingTypes(paramTypes, argTypes, std::min(args, params));
}

// A bare "..." is no pack: some character other than a space or dot must stand in the text, as in
// "Args...".
bool DeclarationChecker::IsParameterPack(const std::string& type) {
    return type.size() > 3 && type.compare(type.size() - 3, 3, "...") == 0 && type.find_first_not_of(" .") != std::string::npos;
}

// count must not exceed the size of either list, as both are indexed unchecked; the callers pass a
// minimum. A count of 0 matches.
bool DeclarationChecker::MatchLeadingTypes(const std::vector<std::string>& paramTypes,
                                           const std::vector<std::string>& argTypes, int count) {
    CTypeInfo types;
    for (int i = 0; i < count; ++i) {
        const std::string& arg = argTypes[i];
        // An argument whose type is not known fits any parameter, so it cannot rule out a
        // candidate.
        if (arg.empty() || arg == "qk_unknown_type") continue;
        // Until the expression checks bring their type comparison, the type module's
        // matching of the two texts decides.
        if (!types.IsIntegerExpr(TypeNames().ResolveTypedefChain(paramTypes[i]), arg)) return false;
    }
    return true;
}
