// Which violation kind the current position gives, and whether a type text names a class.
#include <cctype>

#include "parser/checker/decl/declaration_checker.h"

// The innermost record whose kind is neither 22 nor 25 decides: for kinds 36, 25, 22 from the
// outside in, the result is 36. A deciding kind other than 36, 102 or 12 gives 39, as an empty
// stack does.
int DeclarationChecker::CurrentScopeKind() const {
    if (scopes.records.empty()) return 39;
    int kind = scopes.records.front().kind;
    for (auto it = scopes.records.rbegin(); it != scopes.records.rend(); ++it) {
        if (it->kind != 22 && it->kind != 25) {
            kind = it->kind;
            break;
        }
    }
    return kind == 36 || kind == 102 || kind == 12 ? kind : 39;
}

bool DeclarationChecker::IsClassTypeName(std::string typeText) const {
    CTypeInfo types;
    std::string name = types.StripDeclarators(types.StripStorageClass(std::move(typeText)));
    if (name.empty()) return false;
    if (file.classTable.HasName(name)) return true;
    std::size_t angle = name.find('<');
    // Only the library names are tried without template arguments: "vector <int>" is cut to
    // "vector", trailing blank included.
    if (angle != std::string::npos && angle >= 1) {
        name.erase(angle);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
    }
    return libraryClassNames.count(name) != 0;
}
