// Namespaces, namespace aliases, using directives and declarations, and the qualified-
// name services that the class walk and name lookup share: the namespace table (one
// NamespaceInfo per body), the alias list and the using records of the scope-name list.
#include <algorithm>
#include <cctype>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/stmt/namespace_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "core/recursion/depth_guard.h"

namespace {

using namespace checker_kinds;

std::vector<std::string> SplitAtChar(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, start)) {
        parts.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The integer a part of an id list starts with; 0 for an empty or unreadable part.
int LeadingInt(const std::string& part) {
    long long value = 0;
    std::size_t i = part.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    const bool negative = part[i] == '-';
    if (negative || part[i] == '+') ++i;
    for (; i < part.size() && part[i] >= '0' && part[i] <= '9'; ++i) {
        value = value * 10 + (part[i] - '0');
        if (value > 2147483647LL) return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

bool IsWordChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u == '_' || (u < 128 && std::isalnum(u));
}

bool IsNameToken(const std::string& text) {
    return !text.empty() && IsWordChar(text[0]) && !std::isdigit(static_cast<unsigned char>(text[0]));
}

// Names are compared as texts: the tokens run together, with a blank only between two
// words (A::B, not A :: B; operator int keeps its blank).
void AppendToken(std::string& text, const std::string& token) {
    if (!text.empty() && !token.empty() && IsWordChar(text.back()) && IsWordChar(token[0])) text += ' ';
    text += token;
}

}  // namespace

TokenRange NamespaceChecker::CheckNamespace(TokenRange token, iterator end) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();
    const int startLine = currentLine;
    lastToken = token;
    TokenRange t = NextToken(token.second, end, 1);
    if (IsEnd(t)) return t;

    std::string name;
    if (StartsWith(t, '{')) {
        name = kUnnamedNamespaceMark + std::to_string(scopes.records.size());
    } else {
        name = CTokenScanner::TokenText(t);
        lastToken = t;
        t = NextToken(t.second, end, 1);
        // namespace A::B { ... } opens B inside A in one definition; the body is named by
        // the whole path, as the reformatter names it.
        while (Is(t, "::")) {
            lastToken = t;
            TokenRange part = NextToken(t.second, end, 1);
            if (IsEnd(part) || !IsNameToken(CTokenScanner::TokenText(part))) {
                t = part;
                break;
            }
            name += "::" + CTokenScanner::TokenText(part);
            lastToken = part;
            t = NextToken(part.second, end, 1);
        }
    }
    if (StartsWith(t, '=')) return CheckNamespaceAlias(t, end, name);
    if (!StartsWith(t, '{')) return SkipStatement(t, end);

    const std::string path = EnclosingNamespacePath();
    NamespaceInfo record;
    record.name = name;
    record.wholeName = path.empty() ? name : path + "::" + name;
    record.startLine = startLine;
    return WalkNamespaceBody(t, end, record);
}

TokenRange NamespaceChecker::CheckNamespaceAlias(TokenRange equals, iterator end, const std::string& name) {
    // One declaration: the target runs to the ';'. A '}' that comes first belongs to the
    // enclosing body, which the alias must not swallow.
    lastToken = equals;
    TokenRange t = NextToken(equals.second, end, 1);
    std::string target;
    while (!IsEnd(t) && !StartsWith(t, ';') && !StartsWith(t, '}')) {
        AppendToken(target, CTokenScanner::TokenText(t));
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    const ScopeRecord top = CurrentScopeRecord();
    NamespaceAliasInfo alias;
    alias.name = name;
    alias.target = std::move(target);
    alias.id = static_cast<int>(file.namespaceAliasList.size()) + 1;
    alias.line = currentLine;
    alias.scopeKind = top.kind;
    alias.scopeKey = top.key;
    file.namespaceAliasList.push_back(std::move(alias));
    if (!StartsWith(t, ';')) return t;
    lastToken = t;
    return NextToken(t.second, end, 1);
}

TokenRange NamespaceChecker::WalkNamespaceBody(TokenRange brace, iterator end, NamespaceInfo& record) {
    const int functionMark = function.functionIndex + 1;
    record.namespaceId = GetNamespaceId(record.wholeName);
    record.recordKey = NextNamespaceKey();
    record.openLine = currentLine;

    ScopeRecord scope;
    scope.ownerId = record.namespaceId;
    scope.key = currentLine;
    scope.kind = kNamespaceBody;
    scope.name = record.name;
    if (!PushScopeRecord(scope)) return TokenRange{};

    lastToken = brace;
    TokenRange t = NextToken(brace.second, end, 1);
    if (StartsWith(t, '}')) {
        // An empty body makes no record; its id stays taken.
        scopes.records.pop_back();
        lastToken = t;
        return NextToken(t.second, end, 1);
    }
    while (!IsEnd(t) && !parseFailed && !StartsWith(t, '}')) t = Declarations().CheckNextExternalDecl(t, end);
    if (parseFailed) {
        scopes.records.pop_back();
        return TokenRange{};
    }

    const ScopeRecord outer = Statements().EnclosingScopeRecord();
    record.parentId = outer.key > 0 && outer.kind == kNamespaceBody ? outer.ownerId : 0;
    record.closeLine = currentLine;
    CollectOutsideUses(record, functionMark);
    file.namespaceTable.Add(record);

    if (!IsEnd(t)) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    scopes.records.pop_back();
    CloseScope(scope.key, currentLine);
    return t;
}

void NamespaceChecker::CollectOutsideUses(NamespaceInfo& record, int functionMark) const {
    // Only numbers that name a record count: a call of an unknown function or a class the
    // table does not hold tells nothing about where it lives.
    for (auto it = file.tables.functionTable.find(functionMark); it != file.tables.functionTable.end(); ++it) {
        const FunctionInfo& caller = it->second;
        for (int number : ParseIdList(caller.calleeText)) {
            const FunctionInfo callee = Declarations().GetFunctionRecord(number);
            if (callee.id <= 0 || callee.namespaceId == record.namespaceId) continue;
            if (IsOutsideNamespace(callee.namespaceId, record)) record.outsideFunctions.emplace(number, callee.namespaceId);
        }
        for (const auto& [classId, unused] : caller.idSet) {
            auto used = file.classTable.find(classId);
            if (used == file.classTable.end() || used->second.namespaceId == record.namespaceId) continue;
            const int space = used->second.namespaceId;
            if (IsOutsideNamespace(space, record)) record.outsideClasses.emplace(classId, space);
        }
    }
}

bool NamespaceChecker::IsOutsideNamespace(int namespaceId, const NamespaceInfo& record) const {
    if (namespaceId == 0) return true;
    const NamespaceInfo other = FindNamespace(namespaceId);
    return other.namespaceId > 0 && other.startLine < record.startLine;
}

TokenRange NamespaceChecker::CheckUsing(TokenRange token, iterator end) {
    const ScopeRecord top = CurrentScopeRecord();
    ScopeNameRecord use;
    use.line = currentLine;
    use.spareInt3 = top.kind;
    use.scopeKey = top.key;
    use.endLine = -1;

    lastToken = token;
    TokenRange t = NextToken(token.second, end, 1);
    const bool directive = Is(t, "namespace");
    if (directive) {
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }
    std::string text;
    bool aliasDeclaration = false;  // using T = type; names no namespace
    while (!IsEnd(t) && !StartsWith(t, ';') && !StartsWith(t, '}')) {
        const std::string word = CTokenScanner::TokenText(t);
        if (word == "=") aliasDeclaration = true;
        // using typename Base::type; names Base's member like any using-declaration
        if (!(text.empty() && word == "typename")) AppendToken(text, word);
        lastToken = t;
        t = NextToken(t.second, end, 1);
    }

    // The resolved namespace is kept "::"-qualified, the form the class and variable
    // lookups compare namespaces in.
    auto qualified = [this](const std::string& written) {
        const std::string resolved = ResolveQualifiedName(written);
        return resolved.compare(0, 2, "::") == 0 ? resolved : "::" + resolved;
    };
    if (directive) {
        use.usingKind = kUsingDirective;
        use.spareText = text;
        use.namespacePath = qualified(text);
    } else {
        const std::size_t split = text.rfind("::");
        if (!aliasDeclaration && split != std::string::npos && split > 0) {
            use.usingKind = kUsingDeclaration;
            use.spareText = text.substr(0, split);
            use.namespacePath = qualified(use.spareText);
            use.declaredName = text.substr(split + 2);
        } else {
            use.usingKind = -1;  // using x; using ::x; and alias declarations name no namespace
            if (aliasDeclaration) {
                NoteTypeAlias(text);
                Declarations().RecordTypeAlias(text);
            }
        }
    }
    if (use.usingKind != -1) {
        use.spareInt1 = static_cast<int>(file.scopeNameList.size());
        file.scopeNameList.push_back(std::move(use));
    }
    if (!StartsWith(t, ';')) return t;
    lastToken = t;
    return NextToken(t.second, end, 1);
}

void NamespaceChecker::NoteTypeAlias(const std::string& text) {
    // "A = ns::S<int>": the qualified call A::f() names S's member.
    const std::size_t equals = text.find('=');
    std::string alias = text.substr(0, equals);
    std::string target = text.substr(equals + 1);
    target = target.substr(0, target.find('<'));
    const std::size_t split = target.rfind("::");
    if (split != std::string::npos) target.erase(0, split + 2);
    auto trim = [](std::string& word) {
        word.erase(0, std::min(word.find_first_not_of(' '), word.size()));
        while (!word.empty() && word.back() == ' ') word.pop_back();
    };
    trim(alias);
    trim(target);
    if (!alias.empty() && !target.empty() && alias != target) file.typeAliasClasses[alias] = target;
}

NamespaceInfo NamespaceChecker::FindNamespace(int namespaceId) const {
    auto it = file.namespaceTable.find(namespaceId);
    for (; it != file.namespaceTable.end(); ++it) {
        if (it->second.namespaceId == namespaceId) return it->second;
    }
    NamespaceInfo none;
    none.namespaceId = -1;
    return none;
}

NamespaceInfo NamespaceChecker::FindNamespaceByPath(const std::string& qualifiedName) const {
    if (const NamespaceInfo* body = file.namespaceTable.FirstOfWholeName(qualifiedName)) return *body;
    NamespaceInfo none;
    none.namespaceId = -1;
    return none;
}

std::vector<std::string> NamespaceChecker::SplitQualifiedName(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    std::size_t found = name.find("::");
    if (found == 0) found = name.find("::", 2);
    while (found != std::string::npos && found > 0) {
        parts.push_back(name.substr(start, found - start));
        start = found + 2;
        found = name.find("::", start);
    }
    parts.push_back(name.substr(start));
    return parts;
}

std::string NamespaceChecker::EnclosingNamespacePath() const {
    std::string path;
    for (const ScopeRecord& scope : scopes.records) {
        if (scope.kind != kNamespaceBody) continue;
        path = path.empty() ? scope.name : path + "::" + scope.name;
    }
    return path;
}

int NamespaceChecker::GetNamespaceId(const std::string& qualifiedName) {
    const NamespaceInfo* body = file.namespaceTable.FirstOfWholeName(qualifiedName);
    if (body != nullptr && body->namespaceId >= 0) return body->namespaceId;
    return ++file.namespaceCounter;
}

int NamespaceChecker::NextNamespaceKey() const {
    int open = 0;
    for (const ScopeRecord& scope : scopes.records) open += scope.kind == kNamespaceBody ? 1 : 0;
    return static_cast<int>(file.namespaceTable.size()) + open + 1;
}

std::set<int> NamespaceChecker::ParseIdList(const std::string& text) {
    std::set<int> ids;
    if (text.empty()) return ids;
    for (const std::string& part : SplitAtChar(text, ',')) ids.insert(LeadingInt(part));
    return ids;
}

std::string NamespaceChecker::ResolveQualifiedName(const std::string& name) const {
    std::vector<int> expanding;
    return ResolveQualifiedNameWithin(name, expanding);
}

std::string NamespaceChecker::ResolveQualifiedNameWithin(const std::string& name, std::vector<int>& expanding) const {
    if (name.compare(0, 2, "::") == 0) return name.substr(2);
    if (name.empty()) return name;
    const std::size_t split = name.find("::");
    const std::string head = split == std::string::npos ? name : name.substr(0, split);
    const std::string tail = split == std::string::npos ? std::string() : name.substr(split + 2);

    std::string prefix;
    for (const ScopeRecord& scope : scopes.records) {
        if (scope.name == head) return prefix.empty() ? "::" + name : prefix + "::" + name;
        if (scope.kind == kNamespaceBody) prefix = prefix.empty() ? scope.name : prefix + "::" + scope.name;
    }
    for (const auto& [key, record] : file.namespaceTable) {
        if (record.parentId == 0 && record.name == head) return name;
    }
    const NamespaceAliasInfo* alias = ChooseAlias(head, expanding);
    if (alias == nullptr) return name;
    const std::string candidate = tail.empty() ? alias->target : alias->target + "::" + tail;
    // An alias met again further up its own expansion, or a chain past the bound, stands
    // as it is written.
    if (expanding.size() >= kMaxAliasChain) return candidate;
    expanding.push_back(alias->id);
    std::string resolved = ResolveQualifiedNameWithin(candidate, expanding);
    expanding.pop_back();
    return resolved;
}

const CheckerBase::NamespaceAliasInfo* NamespaceChecker::ChooseAlias(const std::string& name,
                                                                     const std::vector<int>& expanding) const {
    // C++ lookup finds the alias of the innermost open scope that declares one; among the
    // aliases of one scope (which must agree) the latest. An alias whose scope has closed
    // (a namespace reopened later opens a new scope) is taken only when no open scope
    // declares one, the latest of them, being the nearest before the use.
    const NamespaceAliasInfo* chosen = nullptr;
    int chosenDepth = -1;
    for (const NamespaceAliasInfo& alias : file.namespaceAliasList) {
        if (alias.name != name) continue;
        if (std::find(expanding.begin(), expanding.end(), alias.id) != expanding.end()) continue;
        int depth = -1;
        for (std::size_t i = 0; i < scopes.records.size(); ++i) {
            if (scopes.records[i].key == alias.scopeKey && scopes.records[i].kind == alias.scopeKind) {
                depth = static_cast<int>(i);
            }
        }
        if (depth >= chosenDepth) {
            chosen = &alias;
            chosenDepth = depth;
        }
    }
    return chosen;
}
