// The rules of one finished variable record (a parameter, a variable of a declaration, a
// pointer-to-function declarator) and its registration in the checker's name maps; and the
// class queries the declarator checks share.
#include <algorithm>
#include <cctype>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/decl/type_text_rules.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_kinds;
// Tests one variable record against the naming, type and initial-value rules, and files it so that
// later records can be compared with it. CheckVariableRecord drives the work: it reads the current
// scope, resolves the base type and hands the results to helpers that report through AddViolation.
// A record must be checked while its declaration is still the current one, because some rules read
// declarationWork.declaredTypeText besides the record. The class queries at the end change
// nothing: they answer from the class table and, for a class still open, from openClassBases.
constexpr int kHeaderFile = 102;
constexpr int kParameter = 2;
constexpr int kLocal = 3;

// A plain ASCII range that ignores the locale; a byte above 127 is never upper case.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// Works on its own copy and folds ASCII letters only: "Total" and "TOTAL" both give "total", which
// lets names differing only in case share one key.
std::string ToLowerCopy(std::string text) {
    for (char& c : text) {
        if (IsUpper(c)) c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

void DeclarationChecker::CheckVariableRecord(const VariantData& record) {
    const int topKind = CurrentScopeRecord().kind;
    const ViolationKind scopeKind = ViolationKindOf(CurrentScopeKind());
    const int line = record.intCol18;
    const std::string& name = record.name;
    auto report = [&](rules::RuleId rule, const std::string& text) { AddViolation(line, rule, scopeKind, text, -1); };

    CTypeInfo local;
    local.ViewTypedefLists(file.headList4);
    if (local.HasToken(record.typeText, "register")) report(rules::kRegisterVariable, record.typeText);
    if (local.HasToken(record.typeText, "volatile")) report(rules::kVolatileVariable, record.typeText);
    // flagCol42 set means that the record has an initial value; for a parameter that value is its
    // default argument.
    if (!record.flagCol42) CheckUninitialisedVariable(record, topKind, scopeKind);

    file.usedTypeMap.emplace(record.typeText, line);
    const std::string baseType = local.GetUltimateType(record.typeText, 1);
    CheckVariableType(record, baseType, topKind, scopeKind);
    CheckVariableName(record, scopeKind);
    CheckVariableByKind(record, topKind, scopeKind);

    // The two checks from here on report at currentLine, the line the walk has reached, while the
    // helpers report at the line stored in the record.
    if (local.HasToken(baseType, "static") && topKind == kClassBody) {
        AddViolation(currentLine, rules::kStaticMember, ViolationKind::kClass, name, -1);
    }
    // The parameters of main are exempt from the double pointer rule, so "char **argv" passes
    // there and is reported in other functions.
    const bool mainParameter = record.kind == kParameter && function.currentFunctionName == "main";
    if (type_text_rules::HasTwoOrMoreStars(record.prefix) && !mainParameter) {
        AddViolation(currentLine, rules::kDoublePointer, ViolationKindOf(topKind),
                     declarationWork.declaredTypeText + " " + record.prefix + name, -1);
    }
}

// Called only for a record without an initial value. At file scope "int x;" is reported and
// "extern int x;" is not. Elsewhere parameters and the members of classes, structs and unions are
// left out, since their declaration is no place where a missing value counts.
void DeclarationChecker::CheckUninitialisedVariable(const VariantData& record, int topKind, ViolationKind scopeKind) {
    const int line = record.intCol18;
    const bool aggregateBody = topKind == kStructBody || topKind == kUnionBody;
    if (topKind == kFileScope) {
        // "extern int x;" only names a variable defined elsewhere: a value would make it a
        // definition.
        if (!record.isExtern) AddViolation(line, rules::kUninitialisedGlobal, ViolationKind::kFile, record.name, -1);
    } else if (topKind != kClassBody && record.kind != kParameter && !aggregateBody) {
        // A pointer is reported whatever it points to, even to a struct. Without a prefix, arrays
        // and struct or union values are let through, so "int n;" is reported but "int a[4];" is
        // not.
        if (!record.prefix.empty()) {
            AddViolation(line, rules::kUninitialisedLocal, scopeKind, record.name, -1);
        } else if (record.dimList.empty() && !typeModule.IsStructType(record.typeText) &&
                   !typeModule.IsUnionType(record.typeText)) {
            AddViolation(line, rules::kUninitialisedLocal, scopeKind, record.name, -1);
        }
    }
}

void DeclarationChecker::CheckVariableType(const VariantData& record, const std::string& baseType, int topKind,
                                           ViolationKind scopeKind) {
    const int line = record.intCol18;
    const std::string& name = record.name;
    auto report = [&](rules::RuleId rule, const std::string& text) { AddViolation(line, rule, scopeKind, text, -1); };
    // The size is made signed before 2 is taken off, so fewer than two open scopes give a negative
    // depth instead of a huge one. With declLimit 3, five records pass (3 > 3 is false) and six
    // are reported (4 > 3).
    if (record.kind == kLocal && static_cast<long>(scopes.records.size()) - 2 > declLimit) {
        report(rules::kDeclarationNestedTooDeep, name);
    }
    // The empty-name test must come first, as it guards name[0]; a float without a name is
    // reported too.
    if (baseType == "float" && topKind != kClassBody && (name.empty() || name[0] != 'f')) {
        report(rules::kFloatWithoutPrefix, name);
    }
    // A header's "extern int x;" without a value declares the variable, as a header should;
    // "extern int x = 1;" defines it.
    const bool declaredOnly = record.isExtern && !record.flagCol42;
    if (file.fileKind == kHeaderFile && topKind == kFileScope && !declaredOnly) {
        AddViolation(line, rules::kVariableDefinedInHeader, ViolationKind::kFile, name, -1);
    }
    // The type comes from the declaration being walked and the '*' from this record's own prefix,
    // so in "void *p" the two parts are tested separately.
    if (record.prefix.find('*') != std::string::npos && declarationWork.declaredTypeText == "void") report(rules::kVoidPointer, name);
    if (type_text_rules::HasTooManyIndirections(record.prefix)) report(rules::kTooManyIndirections, record.prefix);
    if (type_text_rules::IsPlainChar(typeModule, baseType)) report(rules::kPlainChar, baseType);
    for (const std::string& dimension : record.dimList) {
        // The text "-1" stands for empty brackets. They are allowed for a parameter, where "int
        // a[]" is just a pointer; such a dimension then also fails the digit test below because it
        // starts with '-'.
        if (dimension == "-1" && record.kind != kParameter) {
            report(rules::kArrayWithoutSize, name);
            // Leaving the loop at the first bad dimension keeps it to one report per variable.
            break;
        }
        // Only a dimension that starts with a digit counts as a number here: "2.5" is reported,
        // while "cfg.size" is an expression with a member access and passes. The cast keeps
        // isdigit defined for negative char values.
        if (!dimension.empty() && std::isdigit(static_cast<unsigned char>(dimension[0])) &&
            dimension.find('.') != std::string::npos) {
            report(rules::kFloatingArrayDimension, name);
            break;
        }
    }
    if (record.kind == kParameter && baseType.empty()) report(rules::kParameterWithoutBaseType, name);
    if (file.fileKind == kCFile && cppKeywordSet.count(name) != 0) report(rules::kCppConstructInCFile, name);
}

// Each rule stands alone, so one name can collect several reports: "Total" breaks both the
// first-letter rule and the rule against upper case anywhere. The name may be empty, hence the
// guards before name[0].
void DeclarationChecker::CheckVariableName(const VariantData& record, ViolationKind scopeKind) {
    const int line = record.intCol18;
    const std::string& name = record.name;
    auto report = [&](rules::RuleId rule, const std::string& text) { AddViolation(line, rule, scopeKind, text, -1); };
    if (!name.empty() && name[0] == '_') report(rules::kLeadingUnderscore, name);
    if (!name.empty() && IsUpper(name[0])) report(rules::kVariableStartsUpperCase, name);
    if (std::any_of(name.begin(), name.end(), IsUpper)) report(rules::kVariableNameWithUpperCase, name);

    // One name can have several entries, each holding the id of an owning type. Only an entry with
    // this record's own owner is a clash; the same name in another type is not.
    auto [firstOwner, lastOwner] = file.paramNameMap.equal_range(name);
    for (auto it = firstOwner; it != lastOwner; ++it) {
        if (it->second == record.ownerTypeId) {
            report(rules::kVariableNamedLikeMemberFunction, name);
            break;
        }
    }

    // One-letter names are accepted only from i to n, the usual loop counters: "i" passes, "x" is
    // reported.
    if (name.size() == 1 && std::string("ijklmn").find(name[0]) == std::string::npos) {
        report(rules::kShortVariableName, name);
    }
    // A name exactly as long as the limit passes.
    if (static_cast<long>(name.size()) > static_cast<long>(secondNameLengthLimit)) {
        report(rules::kVariableNameTooLong, name);
    }
    if (IsNameTooLong(name, LengthCompare::kUnsigned)) report(rules::kNameTooLong, name);
    CheckLookAlikeEnding(name);
}

void DeclarationChecker::CheckVariableByKind(const VariantData& record, int topKind, ViolationKind scopeKind) {
    const int line = record.intCol18;
    const std::string& name = record.name;
    auto report = [&](rules::RuleId rule, const std::string& text) { AddViolation(line, rule, scopeKind, text, -1); };
    // Parameters run their own rules and then fall through to those of locals, so both end up in
    // the same localNameMap.
    switch (record.kind) {
        case kParameter:
            if (record.flagCol42) report(rules::kDefaultArgument, name);
            if (IsTypedefName(name)) report(rules::kParameterNamedLikeTypedef, name);
            if (name == kUnnamed) report(rules::kUnnamedParameter, name);
            [[fallthrough]];
        case kLocal: {
            // Parameters without a name all carry the generated name: they clash with nothing.
            if (name == kUnnamed) break;
            const std::string lower = ToLowerCopy(name);
            // The clash check runs before the record is filed; in the other order the variable
            // would already be in the map under its own key.
            CheckNameCaseClash(lower, name);
            function.localNameMap.emplace(lower, record);
            break;
        }
        case 11:
        case 12:
        case 13:
            if (file.variableTable.size() > 1) {
                // Looks one number below the last one given out: with lastVariableNumber 8 it
                // reads record 7. The report needs that record to have the same owner and an
                // initial value, as with "int a = 1; int b;" in one class.
                auto previous = file.variableTable.find(file.lastVariableNumber - 1);
                if (previous != file.variableTable.end() && previous->second.ownerTypeId == record.ownerTypeId &&
                    previous->second.flagCol42) {
                    report(rules::kMemberAfterInitialisedMember, name);
                }
            }
            break;
        default:
            // The remaining kinds matter only at file scope or directly in a namespace.
            if (topKind != kFileScope && topKind != kNamespaceBody) break;
            // The prefix alone is not enough: "gCount" passes, while "g" and "count" are reported.
            if (name.size() < 2 || name[0] != 'g') report(rules::kGlobalWithoutPrefix, name);
            if (auto earlier = file.declarationNameMap.find(name); earlier != file.declarationNameMap.end()) {
                const VariantData& first = earlier->second;
                // Type, pointer prefix and dimensions must all agree for a mere repetition. After
                // "extern int gCount;" a second "extern int gCount;" is repeated, and "extern long
                // gCount;" is conflicting.
                const bool same = first.typeText == declarationWork.declaredTypeText && first.prefix == record.prefix &&
                                  first.dimList == record.dimList;
                report(same ? rules::kRepeatedDeclaration : rules::kConflictingDeclaration, name);
            } else {
                // Only the first declaration of a name is filed, so a third one is compared with
                // the first and not with the second.
                file.declarationNameMap.emplace(name, record);
            }
            break;
    }
}

// Looks for name among the recorded base names of the classes called className. Just the direct
// bases are searched, and one match in any class of that name is enough.
bool DeclarationChecker::IsClassMember(const std::string& name, const std::string& className) const {
    for (const ClassInfo* record : file.classTable.Named(className)) {
        if (record->baseClasses.count(name) != 0) return true;
    }
    return false;
}

// Tells whether class id a is a direct or indirect base of b. Each query needs its own empty
// visited set, because ids left from an earlier one would cut branches short. Equal ids give false
// unless the bases lead back to the class.
bool DeclarationChecker::IsBaseClassOf(int a, int b) const {
    std::set<int> visited;
    return IsBaseClassOfGuarded(a, b, visited);
}

// The bases are stored by name, so a malformed base list can lead back to a class already
// visited: that branch answers false instead of walking on. A class visited once has given
// its answer, so base lattices that share bases are walked once per class, not per path.
bool DeclarationChecker::IsBaseClassOfGuarded(int a, int b, std::set<int>& visited) const {
    if (!visited.insert(b).second) return false;
    const ClassInfo base = TypeNames().GetClassRecord(a);
    ClassInfo derived = TypeNames().GetClassRecord(b);
    // An id of zero or less means that no finished record was found for b.
    if (derived.classId <= 0) {
        // A class whose body is being walked: its head gave its bases.
        const auto open = file.openClassBases.find(b);
        if (open == file.openClassBases.end()) return false;
        derived.classId = b;
        derived.namespaceId = open->second.first;
        derived.baseClasses = open->second.second;
    }
    // Class a needs a finished record; the open-class table is consulted only for b.
    if (base.classId <= 0) return false;
    for (const auto& [baseName, access] : derived.baseClasses) {
        for (const int next : BaseClassesNamed(baseName, derived.namespaceId, b)) {
            // The direct match is tested before going deeper. If C derives from B and B from A,
            // the query (A, C) finds B first, which is not A, then recurses and meets A among B's
            // bases.
            if (next == a || IsBaseClassOfGuarded(a, next, visited)) return true;
        }
    }
    return false;
}

std::vector<int> DeclarationChecker::BaseClassesNamed(const std::string& baseName, int namespaceId, int derived) const {
    // The bases are filed by their last name ("ns::Base<T>" as Base): the class of that name
    // in the derived class's namespace, else the file's classes of the name in other
    // namespaces (a base named through its namespace, a library's base class).
    std::vector<int> sameNamespace;
    std::vector<int> elsewhere;
    for (const ClassInfo* record : file.classTable.Named(baseName)) {
        // A class may share its last name with its base, as in "class Base : public other::Base";
        // without this skip it would be listed as its own base.
        if (record->classId == derived) continue;
        (record->namespaceId == namespaceId ? sameNamespace : elsewhere).push_back(record->classId);
    }
    // One match in the derived class's namespace shuts out those elsewhere. The result may hold
    // several ids, and is empty when the name is unknown.
    return sameNamespace.empty() ? elsewhere : sameNamespace;
}
