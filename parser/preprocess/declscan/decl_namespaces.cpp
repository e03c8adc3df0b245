// Namespaces and templates: the open namespaces give the records declared directly in
// them a namespace number; a template header is passed over so that the declaration
// under it is scanned like any other.
#include "parser/preprocess/declscan/decl_scanner.h"

TokenRange CDeclScanner::ScanNamespace(TokenRange keyword, iterator end) {
    TokenRange p = Advance(keyword);
    std::string name;
    if (Is(p, "{")) {
        // The name only keys the namespace table within this scan; every anonymous
        // namespace of a header shares it.
        name = "QK_EMPTY_NS_";
    } else {
        name = TokenText(p);
        p = Advance(p);
    }

    if (Is(p, "=")) {  // an alias definition
        while (!IsEnd(p) && !Is(p, ";")) p = Advance(p);
        return Advance(p);
    }
    if (!Is(p, "{")) return SkipStatement(p, end);

    PushScope(kNamespaceScope);
    namespaceStack.push_back(name);
    const std::string key = NamespacePath();
    if (namespaceTable.find(key) == namespaceTable.end()) {
        const int ordinal = static_cast<int>(namespaceTable.size());
        namespaceTable.emplace(key, ordinal);
    }

    p = Advance(p);
    if (Is(p, ";")) {
        // The rest of such a body is scanned outside the namespace.
        p = Advance(p);
    } else {
        p = ScanBody(p);
        if (!IsEnd(p)) p = Advance(p);
    }
    namespaceStack.pop_back();
    scopes.pop_back();
    return p;
}

std::string CDeclScanner::NamespacePath() const {
    std::string path;
    for (const std::string& name : namespaceStack) path = path.empty() ? name : path + "::" + name;
    return path;
}

int CDeclScanner::NamespaceOrdinal(const std::string& key) const {
    auto found = namespaceTable.find(key);
    return found == namespaceTable.end() ? 0 : found->second;
}

TokenRange CDeclScanner::ScanTemplate(TokenRange keyword, iterator end) {
    TokenRange p = Advance(Advance(keyword));  // the '<', then the first parameter token
    bool closed = Is(p, ">");
    int angles = 1;
    while (!closed && !IsEnd(p)) {
        // A ';' or a brace cannot stand in a parameter list: the header ends there.
        if (Is(p, ";") || Is(p, "{") || Is(p, "}")) break;
        if (Is(p, "<")) {
            ++angles;
        } else if (BeginsWith(p, '>')) {
            // ">>" closes two levels, as in a default argument of a nested template type.
            angles -= ClosingAngles(p);
            if (angles <= 0) {
                closed = true;
                break;
            }
        } else if (Is(p, "(")) {
            p = MatchParen(p);  // angle brackets inside parentheses do not count
            continue;
        }
        p = Advance(p);
    }
    if (closed) p = Advance(p);
    return ScanTopLevel(p, end);
}
