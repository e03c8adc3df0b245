// Namespaces as name lookup sees them: qualified names of namespace numbers, unnamed
// namespaces (visible in the namespace that encloses them), the namespaces open at the
// current point, and scope names that denote a namespace or a class.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/expression_checker.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

// The parts of a qualified name between its "::"; a "::" at the very start stays with the
// first part, and the empty name is one empty part.
std::vector<std::string> ScopeParts(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    std::size_t found = name.find("::");
    if (found == 0) found = name.find("::", 2);
    while (found != std::string::npos) {
        parts.push_back(name.substr(start, found - start));
        start = found + 2;
        found = name.find("::", start);
    }
    parts.push_back(name.substr(start));
    return parts;
}

bool IsUnnamedPart(const std::string& part) {
    const std::string mark = CheckerBase::kUnnamedNamespaceMark;
    return part.compare(0, mark.size(), mark) == 0;
}

}  // namespace

std::string ExpressionChecker::NamespacePathOf(int namespaceNumber) const {
    const NamespaceInfo* body = file.namespaceTable.FirstOfNumber(namespaceNumber);
    return body != nullptr ? PlainPath(body->wholeName) : std::string();
}

bool ExpressionChecker::IsUnnamedNamespacePath(const std::string& name) {
    for (const std::string& part : ScopeParts(name)) {
        if (!IsUnnamedPart(part)) return false;
    }
    return true;
}

std::string ExpressionChecker::StripUnnamedNamespaceTail(const std::string& name) {
    const std::vector<std::string> parts = ScopeParts(name);
    std::size_t keep = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!IsUnnamedPart(parts[i])) keep = i;
    }
    std::string result = parts[0];
    for (std::size_t i = 1; i <= keep; ++i) result += "::" + parts[i];
    return result;
}

bool ExpressionChecker::IsOpenNamespacePath(const std::string& name) const {
    std::string path;
    for (const ScopeRecord& scope : scopes.records) {
        if (scope.kind != kNamespaceBody) continue;
        path = path.empty() ? scope.name : path + "::" + scope.name;
        if (path == name) return true;
    }
    return false;
}

std::map<int, std::string> ExpressionChecker::NamespacesUnder(int parentNumber) const {
    // Depth first over the bodies of each parent; a number already gathered is not entered
    // again, so a table whose parent links form a cycle still ends.
    std::map<int, std::string> found;
    std::vector<int> pending{parentNumber};
    std::set<int> entered{parentNumber};
    while (!pending.empty()) {
        const int parent = pending.back();
        pending.pop_back();
        for (const NamespaceInfo* record : file.namespaceTable.ChildrenOf(parent)) {
            found.emplace(record->namespaceId, record->name);
            if (entered.insert(record->namespaceId).second) pending.push_back(record->namespaceId);
        }
    }
    return found;
}

std::set<int> ExpressionChecker::VisibleNamespaceSet() const {
    std::set<int> visible{0};
    auto addUnnamedUnder = [&](int parent) {
        for (const auto& [number, name] : NamespacesUnder(parent)) {
            if (IsUnnamedPart(name)) visible.insert(number);
        }
    };
    addUnnamedUnder(0);
    for (const ScopeRecord& scope : scopes.records) {
        if (scope.kind != kNamespaceBody) continue;
        visible.insert(scope.ownerId);
        addUnnamedUnder(scope.ownerId);
    }
    return visible;
}

int ExpressionChecker::CurrentClassNumber() const {
    // The class the definition's head named ("int A::f()") or whose body holds it.
    if (function.currentOwnerClassId > 0 && function.currentFunctionIndex > 0) return function.currentOwnerClassId;
    if (function.ownerClassName.empty()) {
        for (auto it = scopes.records.rbegin(); it != scopes.records.rend(); ++it) {
            if (it->kind == kClassBody) return it->ownerId;
        }
        return -1;
    }
    int declaringLine = 0;
    for (std::size_t i = scopes.records.size(); i-- > 0;) {
        if (scopes.records[i].kind != kFunctionBody) continue;
        if (i > 0) declaringLine = scopes.records[i - 1].startLine;
        break;
    }
    for (const ClassInfo* record : file.classTable.Named(function.ownerClassName)) {
        if (record->startLine == declaringLine) return record->classId;
    }
    return -1;
}

int ExpressionChecker::ResolveScopeName(const std::string& name, int& classNumber) const {
    const std::vector<std::string> parts = ScopeParts(name);
    const std::size_t split = name.rfind("::");
    const bool qualified = split != std::string::npos && split != 0;
    const std::string qualifier = qualified ? name.substr(0, split) : std::string();
    const std::string last = qualified ? name.substr(split + 2) : name;

    if (const NamespaceInfo* named = file.namespaceTable.FirstOfPath(PlainPath(name))) return named->namespaceId;
    const NamespaceInfo* enclosing = qualified ? file.namespaceTable.LastOfPath(PlainPath(qualifier)) : nullptr;
    if (enclosing != nullptr && enclosing->namespaceId >= 1) {
        for (const ClassInfo* record : file.classTable.Named(last)) {
            if (record->namespaceId == enclosing->namespaceId) {
                classNumber = record->classId;
                break;
            }
        }
        return -1;
    }
    // The open scopes after the file scope, part by part.
    if (scopes.records.size() > parts.size()) {
        bool fits = true;
        for (std::size_t i = 0; i + 1 < parts.size() && fits; ++i) {
            const ScopeRecord& scope = scopes.records[i + 1];
            fits = scope.kind == kNamespaceBody && scope.name == parts[i];
        }
        const ScopeRecord& scope = scopes.records[parts.size()];
        if (fits && scope.name == parts.back()) {
            if (scope.kind == kNamespaceBody) return scope.ownerId;
            if (scope.kind == kClassBody) {
                classNumber = scope.ownerId;
                return -1;
            }
        }
    }
    if (parts.size() == 1) {
        for (const ClassInfo* record : file.classTable.Named(last)) {
            if (record->namespaceId <= 0) {
                classNumber = record->classId;
                break;
            }
        }
        if (classNumber <= 0 && file.fileKind == kCppFile) classNumber = ClassOfScopeName(last);
    }
    // A class a using directive or an enclosing namespace makes visible ("S::Make()" after
    // "using namespace n;").
    if (classNumber <= 0 && file.fileKind == kCppFile) {
        const int visible = TypeNames().ResolveTypeName(name).classId;
        if (visible > 0) classNumber = visible;
    }
    return -1;
}

int ExpressionChecker::ClassOfScopeName(const std::string& name) const {
    // A class of an enclosing namespace, or one a using brings in.
    const ClassInfo direct = TypeNames().ResolveTypeName(name);
    if (direct.classId > 0) return direct.classId;
    // An alias or typedef of a class, a template's instance among them ("using D = S<int>").
    const auto alias = file.typeAliasClasses.find(name);
    std::string target = alias != file.typeAliasClasses.end() ? alias->second : TypeNames().ResolveTypedefChain(name);
    if (target == name) return -1;
    target = target.substr(0, target.find('<'));
    for (const char* word : {"struct ", "class ", "typename "}) {
        if (target.compare(0, std::char_traits<char>::length(word), word) == 0) {
            target.erase(0, std::char_traits<char>::length(word));
        }
    }
    while (!target.empty() && target.back() == ' ') target.pop_back();
    const std::size_t split = target.rfind("::");
    if (split != std::string::npos) target.erase(0, split + 2);
    if (target.empty() || target == name) return -1;
    const ClassInfo aliased = TypeNames().ResolveTypeName(target);
    return aliased.classId > 0 ? aliased.classId : -1;
}

// The namespaces of the file are found through the open scopes; aliases, which the
// namespace check will record, are not looked at yet.
std::string ExpressionChecker::ResolveScopePath(const std::string& scope) const {
    if (scope.compare(0, 2, "::") == 0) return scope.substr(2);
    const std::size_t split = scope.find("::");
    const std::string head = split == std::string::npos ? scope : scope.substr(0, split);
    std::string prefix;
    std::vector<std::string> enclosing;  // the paths of the open namespaces, outermost first
    for (const ScopeRecord& record : scopes.records) {
        if (!head.empty() && record.name == head) return prefix.empty() ? scope : prefix + "::" + scope;
        if (record.kind == kNamespaceBody) {
            prefix = prefix.empty() ? record.name : prefix + "::" + record.name;
            enclosing.push_back(prefix);
        }
    }
    // A namespace of an enclosing one, closed by now: C++ looks the first part of a qualified
    // name up from the innermost enclosing namespace outwards ("inner::f" in namespace outer
    // names outer::inner::f when there is one).
    for (auto path = enclosing.rbegin(); path != enclosing.rend() && !head.empty(); ++path) {
        if (NamesNamespaceIn(*path, head)) return *path + "::" + scope;
    }
    return scope;
}

bool ExpressionChecker::NamesNamespaceIn(const std::string& namespacePath, const std::string& name) const {
    const std::string wanted = PlainPath(namespacePath + "::" + name);
    return file.namespaceTable.FirstOfPath(wanted) != nullptr;
}
