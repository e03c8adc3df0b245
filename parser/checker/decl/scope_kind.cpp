// Which violation kind the current position gives, and whether a type text names a class.
#include <cctype>

#include "parser/checker/rule_checker.h"

int CRuleChecker::CurrentScopeKind() const {
    if (scopeStack.empty()) return 39;
    int kind = scopeStack.front().kind;
    for (auto it = scopeStack.rbegin(); it != scopeStack.rend(); ++it) {
        if (it->kind != 22 && it->kind != 25) {
            kind = it->kind;
            break;
        }
    }
    return kind == 36 || kind == 102 || kind == 12 ? kind : 39;
}

bool CRuleChecker::IsClassTypeName(std::string typeText) const {
    CTypeInfo types;
    std::string name = types.StripDeclarators(types.StripStorageClass(std::move(typeText)));
    if (name.empty()) return false;
    for (const auto& [number, record] : classTable) {
        if (record.className == name) return true;
    }
    std::size_t angle = name.find('<');
    if (angle != std::string::npos && angle >= 1) {
        name.erase(angle);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    }
    return libraryClassNames.count(name) != 0;
}
