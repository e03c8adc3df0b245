// Duplicate names, checked once the whole file has been walked: a name declared again in
// its own scope as another kind of entity, or again in an inner scope (rule
// kNameDeclaredAgain), and two long names that agree in their first 31 characters across
// scopes (rule kLongNamesNotDistinct).
#include <set>

#include "parser/checker/decl/declaration_checker.h"

namespace {

// Names longer than this that agree up to it are taken for one by old linkers.
constexpr std::size_t kSignificantLength = 31;
constexpr std::size_t kShownPrefixLength = 10;

}  // namespace

std::string DeclarationChecker::NameKindLabel(int kind) {
    switch (kind) {
        case 1: return "变量名称";
        case 2: return "参数名称";
        case 3: return "函数名称";
        case 4: return "typedef名称";
        case 5: return "标签名称";
        case 6: return "枚举元素名称";
        case 7: return "结构体标识";
        case 8: return "共用体标识";
        case 9: return "枚举标识";
        case 10: return "宏名称";
        default: return std::string();
    }
}

void DeclarationChecker::CheckDupNames() {
    for (const auto& [scope, names] : scopes.nameTable) {
        CheckScopeNameKinds(names);
        auto record = scopes.closedScopes.find(scope);
        if (record == scopes.closedScopes.end()) continue;
        const int enclosing = record->second.parentKey;
        for (const auto& [name, entry] : names) CheckNameAgainstOuterScopes(entry, enclosing);
    }
}

std::map<std::string, DeclNameData> DeclarationChecker::CheckScopeNameKinds(const DeclNameMap& names) {
    auto lineText = [this](int line) {
        std::string fileName;
        return std::to_string(SourcePositionOf(line, fileName));
    };
    std::map<std::string, DeclNameData> first;
    for (const auto& [name, entry] : names) {
        auto [found, inserted] = first.emplace(name, entry);
        if (inserted) continue;
        const DeclNameData& earlier = found->second;
        if (entry.nameKind == earlier.nameKind) continue;  // the same entity declared again
        std::string text = entry.line != 0 ? "第" + lineText(entry.line) + "行的" : std::string();
        text += NameKindLabel(entry.nameKind) + "[" + name + "]与";
        if (earlier.line != 0) text += "第" + lineText(earlier.line) + "行的";
        text += NameKindLabel(earlier.nameKind) + "名称相同";
        int owner = 0;
        const ViolationKind kind = FindOwnerOfLine(entry.line, owner);
        AddViolationAt(entry.line, rules::kNameDeclaredAgain, kind, owner, text, -1);
    }
    return first;
}

void DeclarationChecker::CheckNameAgainstOuterScopes(DeclNameData entry, int scope) {
    auto lineText = [this](int line) {
        std::string fileName;
        return std::to_string(SourcePositionOf(line, fileName));
    };
    int owner = 0;
    ViolationKind kind = ViolationKind::kFile;
    bool ownerFound = false;
    // A long name meets every outer name that shares its first kSignificantLength
    // characters, a short one only its own: either way a range of the sorted names.
    const bool longName = entry.name.size() > kSignificantLength;
    const std::string first = longName ? entry.name.substr(0, kSignificantLength) : entry.name;
    auto inRange = [&](const std::string& name) {
        return longName ? name.compare(0, kSignificantLength, first) == 0 : name == entry.name;
    };
    // The walk outwards follows the enclosing numbers; a number met twice ends it, so a
    // scope map that is no tree cannot keep it going.
    std::set<int> visited;
    while (visited.insert(scope).second) {
        auto names = scopes.nameTable.find(scope);
        if (names == scopes.nameTable.end()) return;
        for (auto it = names->second.lower_bound(first); it != names->second.end() && inRange(it->first); ++it) {
            const auto& [name, outer] = *it;
            std::string text;
            if (name == entry.name) {
                text = "第" + lineText(entry.line) + "行的" + NameKindLabel(entry.nameKind);
            } else if (name.size() > kSignificantLength) {
                text = "第" + lineText(entry.line) + "行的" + NameKindLabel(entry.nameKind) + "<" +
                       entry.name.substr(0, kShownPrefixLength);
            } else {
                continue;
            }
            if (outer.line != 0) {
                text += "...>同第" + lineText(outer.line) + "行的<" + NameKindLabel(outer.nameKind) + ">重名";
            } else {
                text += "...>同" + NameKindLabel(outer.nameKind) + "重名";
            }
            if (!ownerFound) {
                kind = FindOwnerOfLine(entry.line, owner);
                ownerFound = true;
            }
            AddViolationAt(entry.line, name == entry.name ? rules::kNameDeclaredAgain : rules::kLongNamesNotDistinct,
                           kind, owner, text, -1);
        }
        auto record = scopes.closedScopes.find(scope);
        if (record == scopes.closedScopes.end()) return;
        scope = record->second.parentKey;
    }
}
