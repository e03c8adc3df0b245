// Type names to classes: the class a name denotes at the current position (through the
// enclosing namespaces and the using records met so far), class lookups by name and
// number, and typedef chains followed to their end.
#include <algorithm>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/type_name_lookup.h"

namespace {

using namespace checker_kinds;
constexpr const char* kUnnamedNamespacePrefix = "QK_NONAME_NS_";

// With -1 in all three fields, a record numbered 0 or more outranks this value, and
// ChooseThroughUsing turns down no using record whose line and scope key are 0 or more.
ClassInfo NoClass() {
    ClassInfo none;
    none.classId = -1;
    none.startLine = -1;
    none.scopeKey = -1;
    return none;
}

}  // namespace

std::set<int> TypeNameLookup::GetEnclosingNamespaces() const {
    std::set<int> namespaces;
    for (const ScopeRecord& scope : scopes.records) {
        if (scope.kind == kNamespaceBody) namespaces.insert(scope.ownerId);
    }
    return namespaces;
}

ClassInfo TypeNameLookup::FindClassByName(const std::string& name, int namespaceId) const {
    ClassInfo result = NoClass();
    for (const ClassInfo* record : file.classTable.Named(name)) {
        // The search goes on after a match, so of several classes with this name in the namespace
        // the last one listed is returned.
        if (record->namespaceId == namespaceId) result = *record;
    }
    return result;
}

ClassInfo TypeNameLookup::GetClassRecord(int number) const {
    auto found = file.classTable.find(number);
    // A miss gives a default ClassInfo here, not the NoClass value that the lookups by name
    // return.
    return found == file.classTable.end() ? ClassInfo{} : found->second;
}

std::string TypeNameLookup::QualifiedScopeName(int namespaceId) const {
    if (const NamespaceInfo* body = file.namespaceTable.FirstOfNumber(namespaceId)) return "::" + body->wholeName;
    // Without an entry: the namespaces open on the scope stack, outermost first, up to
    // the one asked for.
    std::string qualified;
    // With namespaces a (1) and b (2) open, asking for 2 gives "::a::b". A namespace that is not
    // open gives an empty string, never a partial path.
    for (const ScopeRecord& scope : scopes.records) {
        if (scope.kind != kNamespaceBody) continue;
        qualified += "::" + scope.name;
        if (scope.ownerId == namespaceId) return qualified;
    }
    return std::string();
}

// True when each non-empty part between "::" marks starts with the unnamed prefix:
// "QK_NONAME_NS_3" passes, "QK_NONAME_NS_3::n" does not, and an empty text passes.
bool TypeNameLookup::MatchNamespacePrefix(const std::string& qualifiedName) {
    std::size_t start = 0;
    while (start <= qualifiedName.size()) {
        std::size_t next = qualifiedName.find("::", start);
        std::string part = qualifiedName.substr(start, next == std::string::npos ? std::string::npos : next - start);
        if (!part.empty() && part.compare(0, std::string(kUnnamedNamespacePrefix).size(), kUnnamedNamespacePrefix) != 0) {
            return false;
        }
        if (next == std::string::npos) break;
        start = next + 2;
    }
    return true;
}

ClassInfo TypeNameLookup::ResolveTypeName(const std::string& name) const {
    return ResolveClass(name, nullptr);
}

ClassInfo TypeNameLookup::ResolveTypeNameWithArgs(const std::string& name, const std::vector<TypeSpec>& args) const {
    return ResolveClass(name, &args);
}

// Goes through the classes filed under the name and keeps the best so far in chosen. Classes
// outside a namespace or in an enclosing one compete by the higher classId; those of other
// namespaces need a using record. The template arguments are compared only for classes with
// namespaceId 0.
ClassInfo TypeNameLookup::ResolveClass(const std::string& name, const std::vector<TypeSpec>* args) const {
    ClassInfo chosen = NoClass();
    const std::set<int> enclosing = GetEnclosingNamespaces();
    for (const ClassInfo* named : file.classTable.Named(name)) {
        const ClassInfo& record = *named;
        const int space = record.namespaceId;
        if (space <= 0) {
            if (record.classId <= chosen.classId) continue;
            if (args != nullptr && space == 0) {
                // The first candidate is matched with the help of its template parameters; once a
                // class is chosen, a later one must pass the comparison with its arguments alone
                // to replace it.
                bool fits = chosen.classId <= 0
                                ? DeclarationChecker::ParamRecordsMatch(*args, record.templateArgs, record.templateParams)
                                : DeclarationChecker::ParamRecordsEqual(*args, record.templateArgs);
                if (!fits) continue;
            }
            chosen = record;
        } else if (enclosing.count(space) != 0) {
            if (record.classId > chosen.classId) chosen = record;
        } else {
            ChooseThroughUsing(record, name, chosen);
        }
    }
    // The qualified search cuts the name at its last "::", so it may be entered only when the name
    // holds one.
    if (chosen.classId <= 0 && name.find("::") != std::string::npos) return ResolveQualifiedClass(name);
    return chosen;
}

// The class table files a class under its own name: "n::S" (a type text reads "n :: S")
// is the S of a namespace whose path ends with the qualifier, so a qualifier relative to an
// enclosing or a used namespace finds it too. Unnamed namespaces on the path are looked through.
ClassInfo TypeNameLookup::ResolveQualifiedClass(const std::string& name) const {
    std::string compact;
    for (char c : name) {
        if (c != ' ') compact += c;
    }
    const std::size_t split = compact.rfind("::");
    const std::string last = compact.substr(split + 2);
    // Both "a::b::S" and "::a::b::S" give the qualifier "::a::b", so a leading "::" does not tie
    // the match to the outermost namespace.
    const std::string qualifier = compact.compare(0, 2, "::") == 0 ? compact.substr(0, split) : "::" + compact.substr(0, split);
    ClassInfo chosen = NoClass();
    for (const ClassInfo* record : file.classTable.Named(last)) {
        if (record->classId <= chosen.classId) continue;
        if (record->namespaceId <= 0) {
            if (qualifier == "::") chosen = *record;
            continue;
        }
        std::string path;
        const std::string whole = QualifiedScopeName(record->namespaceId);
        // Starting at 2 skips the leading "::". The path "::a::QK_NONAME_NS_1::b" is rebuilt as
        // "::a::b"; at the last part min() turns npos into the length, which ends the loop.
        for (std::size_t start = 2; start <= whole.size();) {
            const std::size_t next = std::min(whole.find("::", start), whole.size());
            const std::string part = whole.substr(start, next - start);
            if (part.compare(0, std::string(kUnnamedNamespacePrefix).size(), kUnnamedNamespacePrefix) != 0) {
                path += "::" + part;
            }
            start = next + 2;
        }
        // The qualifier must be the tail of the path. Its leading "::" keeps the match on whole
        // names: "::b" fits "::a::b" but not "::a::xb".
        const bool fits = path.size() >= qualifier.size() &&
                          path.compare(path.size() - qualifier.size(), qualifier.size(), qualifier) == 0 &&
                          (path.size() == qualifier.size() || qualifier.size() > 2);
        if (fits) chosen = *record;
    }
    return chosen;
}

void TypeNameLookup::ChooseThroughUsing(const ClassInfo& record, const std::string& name, ClassInfo& chosen) const {
    const std::string qualified = QualifiedScopeName(record.namespaceId);
    for (auto it = file.scopeNameList.rbegin(); it != file.scopeNameList.rend(); ++it) {
        const ScopeNameRecord& use = *it;
        // Using records are read newest first. One counts only if it comes after the start line of
        // the class chosen so far and its scope key is not lower; both bounds move when chosen
        // changes within the loop.
        if (use.scopeKey < chosen.scopeKey || use.line <= chosen.startLine) continue;
        if (use.usingKind != 0 && use.usingKind != 1) continue;
        if (use.usingKind == 1 && use.declaredName != name) continue;
        // An equal path replaces the chosen class whatever its classId. Otherwise the using's path
        // must begin the class's path, the namespaces on that path must all be unnamed, and the
        // classId must be higher.
        if (use.namespacePath == qualified) {
            chosen = record;
        } else if (qualified.compare(0, use.namespacePath.size(), use.namespacePath) == 0 &&
                   MatchNamespacePrefix(qualified.size() >= 2 ? qualified.substr(2) : std::string()) &&
                   record.classId > chosen.classId) {
            chosen = record;
        }
    }
}

std::string TypeNameLookup::ResolveTypedefChain(const std::string& typeText) const {
    CTypeInfo types;
    types.ViewTypedefLists(file.headList4, &file.tables.typedefTable);
    types.ViewNameMap(sysTypeNameMap);
    std::set<std::string> passed{typeText};
    std::string current = typeText;
    // If A leads to B and B back to A, asking for A ends with B, because A is already in passed.
    // At the step limit the text reached so far is returned.
    for (int step = 0; step < kMaxTypedefChain; ++step) {
        std::string next = types.GetUltimateType(current, 1);
        if (next == current || !passed.insert(next).second) break;
        current = std::move(next);
    }
    return current;
}
