// The variable a name in an expression denotes: locals of the open blocks of the current
// function, members of the current class, variables at file scope and in the namespaces
// that enclose the point or that a using brings in, and names qualified with "::".
// Every walk is over the records of the one name, in ascending number, which the
// tie-breaks need.
#include <algorithm>
#include <vector>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

constexpr int kFileLevelVariable = 1;
// Shares the value -1 with kOpenScope but is compared with ownerTypeId, while kOpenScope is
// compared with intCol36.
constexpr int kNoOwner = -1;
constexpr int kOpenScope = -1;

}  // namespace

// Tries locals, then class members, then file-level variables, and returns a copy of the first
// hit. Callers recognise a miss by an id that is not positive.
VariantData ExpressionChecker::ResolveName(const std::string& name, int limit) {
    // The floor can only raise the limit: with limit 40 and floor 55, a record whose intCol18 is
    // 50 is still found.
    limit = std::max(limit, flags.nameLookupFloor);
    // Locals of the open blocks: the innermost block wins, the first of a block on a tie.
    const VariantData* local = nullptr;
    for (VariableTable::const_iterator entry : file.variableTable.NamedInFunction(name, function.currentFunctionIndex)) {
        const VariantData& record = entry->second;
        // Records owned by a type are left to ResolveMemberName, which comes after the locals.
        if (record.ownerTypeId != kNoOwner) continue;
        // The comparisons are strict, so with limit 40 a record at 39 passes and one at 40 does
        // not.
        if (record.intCol18 >= limit || record.intCol30 >= limit || record.intCol36 != kOpenScope) continue;
        if (local == nullptr || record.intCol30 > local->intCol30) local = &record;
    }
    if (local != nullptr) return *local;

    // No limit is passed here, so position does not restrict members as it does locals and
    // file-level names.
    const VariantData member = ResolveMemberName(name);
    if (member.id > 0) return member;
    return ResolveGlobalName(name, limit);
}

// A member of the class whose body is being read, or of one of its bases.
VariantData ExpressionChecker::ResolveMemberName(const std::string& name) const {
    return MemberVariableOf(CurrentClassNumber(), name);
}

VariantData ExpressionChecker::ResolveGlobalName(const std::string& name, int limit) {
    const VariantData* candidate = nullptr;
    for (VariableTable::const_iterator entry : file.variableTable.NamedOfKind(name, kFileLevelVariable)) {
        const VariantData& record = entry->second;
        if (record.intCol18 >= limit) continue;
        // A record that is no longer open still counts while its namespace path, less an unnamed
        // tail, is open.
        const bool visible = record.intCol36 == kOpenScope ||
                             IsOpenNamespacePath(StripUnnamedNamespaceTail(NamespacePathOf(record.namespaceId)));
        if (!visible) continue;
        // The highest namespaceId wins and, unlike for locals, the last record wins a tie: of ids
        // 0, 3, 3 the second 3 is kept.
        if (candidate == nullptr || record.namespaceId >= candidate->namespaceId) candidate = &record;
    }
    VariantData chosen = candidate != nullptr ? *candidate : VariantData{};
    // A variable brought in by a using replaces the candidate; the candidate only decides how far
    // back the usings are searched.
    VariantData throughUsing = ResolveThroughUsing(name, chosen);
    return throughUsing.id != 0 ? throughUsing : chosen;
}

VariantData ExpressionChecker::ResolveThroughUsing(const std::string& name, const VariantData& candidate) {
    const bool haveCandidate = candidate.id != 0;
    for (auto use = file.scopeNameList.rbegin(); use != file.scopeNameList.rend(); ++use) {
        if (haveCandidate && (use->scopeKey < candidate.intCol30 || use->line <= candidate.intCol18)) break;
        // Only a using declaration is tied to one name; other kinds go on to the path test.
        if (use->usingKind == kUsingDeclaration && use->declaredName != name) continue;
        const std::string path = PlainPath(use->namespacePath);
        const VariantData* found = nullptr;
        for (VariableTable::const_iterator entry : file.variableTable.NamedOfKind(name, kFileLevelVariable)) {
            const VariantData& record = entry->second;
            if (record.ownerTypeId != kNoOwner || record.namespaceId <= 0) continue;
            // Later matches overwrite earlier ones, so the highest-numbered record is returned.
            if (IsPathOrUnnamedBelow(NamespacePathOf(record.namespaceId), path)) found = &record;
        }
        if (found != nullptr) return *found;
    }
    return VariantData{};
}

bool ExpressionChecker::IsPathOrUnnamedBelow(const std::string& qualified, const std::string& path) const {
    if (qualified == path) return true;
    // Guarantees text after the "::", so the substr below is never empty.
    if (path.empty() || qualified.size() <= path.size() + 2) return false;
    // The separator test keeps path "n" from matching "nm::x".
    if (qualified.compare(0, path.size(), path) != 0 || qualified.compare(path.size(), 2, "::") != 0) return false;
    return IsUnnamedNamespacePath(qualified.substr(path.size() + 2));
}

// Takes no limit, so a qualified name is found wherever it is declared.
VariantData ExpressionChecker::ResolveScopedName(const std::string& scope, const std::string& member) {
    auto isCandidate = [&](const VariantData& record) {
        return record.name == member && record.ownerTypeId == kNoOwner && record.kind == kFileLevelVariable;
    };
    auto fileLevel = [&]() {
        VariantData found;
        for (VariableTable::const_iterator entry : file.variableTable.NamedOfKind(member, kFileLevelVariable)) {
            const VariantData& record = entry->second;
            if (!isCandidate(record)) continue;
            const std::string path = NamespacePathOf(record.namespaceId);
            // Members of unnamed namespaces at file level count as file-level names too.
            if (record.namespaceId == 0 || (!path.empty() && IsUnnamedNamespacePath(path))) found = record;
        }
        return found;
    };
    if (PlainPath(scope).empty()) return fileLevel();

    const std::string path = PlainPath(ResolveScopePath(scope));
    int classNumber = -1;
    // A result of 1 or more is a namespace and 0 is file level; otherwise classNumber decides, and
    // its initial -1 means no class.
    const int space = ResolveScopeName(path, classNumber);
    if (space >= 1) {
        VariantData found;
        for (VariableTable::const_iterator entry : file.variableTable.NamedOfKind(member, kFileLevelVariable)) {
            const VariantData& record = entry->second;
            if (!isCandidate(record)) continue;
            if (record.namespaceId == space || IsPathOrUnnamedBelow(NamespacePathOf(record.namespaceId), path)) {
                found = record;
            }
        }
        // Returned even when empty: a known namespace without the name does not fall back to file
        // level.
        return found;
    }
    if (space == 0) return fileLevel();
    if (classNumber > 0) {
        const VariableTable::NamedRecords& members = file.variableTable.NamedWithOwner(member, classNumber);
        // The records ascend by number, so the front is the lowest-numbered member.
        if (!members.empty()) return members.front()->second;
    }
    return VariantData{};
}
