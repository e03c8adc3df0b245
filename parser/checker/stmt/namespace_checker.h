#pragma once
// NamespaceChecker: namespaces and the names qualified by them (stmt/namespaces.cpp): a
// namespace definition with its body walked and its record filed, using declarations and
// directives, namespace aliases, and the lookups over the namespace table that turn a written
// qualified name into the one the records give.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "parser/checker/core/checker_base.h"

class NamespaceChecker : public CheckerBase {
public:
    explicit NamespaceChecker(CheckerContext& shared) : CheckerBase(shared) {}

    TokenRange CheckNamespace(TokenRange token, iterator end);
    TokenRange CheckUsing(TokenRange token, iterator end);
    // The body record whose key is the id, or the first after it with that namespace id;
    // namespace id -1 when none.
    // Files an alias declaration's text ("A = S<int>") as a class alias.
    void NoteTypeAlias(const std::string& text);
    NamespaceInfo FindNamespace(int namespaceId) const;
    NamespaceInfo FindNamespaceByPath(const std::string& qualifiedName) const;
    // The parts between the "::" of a name; a leading "::" stays with the first part.
    static std::vector<std::string> SplitQualifiedName(const std::string& name);
    // A qualified name in the form the open scopes, the namespace table and the aliases
    // give it.
    std::string ResolveQualifiedName(const std::string& name) const;
    // The names of the open namespaces joined by "::"; empty at file level.
    std::string EnclosingNamespacePath() const;
    // The id shared by the bodies of one qualified name; a new one for a new name.
    int GetNamespaceId(const std::string& qualifiedName);
    int NextNamespaceKey() const;
    // The integers of a ','-separated text; an empty part is 0.
    static std::set<int> ParseIdList(const std::string& text);

private:
    // Aliases expanded inside one another beyond this stop where they are.
    static constexpr std::size_t kMaxAliasChain = 64;
    // The functions and classes outside the namespace that the functions of its body,
    // from functionMark on, refer to.
    void CollectOutsideUses(NamespaceInfo& record, int functionMark) const;
    bool IsOutsideNamespace(int namespaceId, const NamespaceInfo& record) const;
    TokenRange CheckNamespaceAlias(TokenRange equals, iterator end, const std::string& name);
    TokenRange WalkNamespaceBody(TokenRange brace, iterator end, NamespaceInfo& record);
    std::string ResolveQualifiedNameWithin(const std::string& name, std::vector<int>& expanding) const;
    // The alias of that name that the lookup takes: the one of the innermost open scope,
    // else the newest; null when none.
    const NamespaceAliasInfo* ChooseAlias(const std::string& name, const std::vector<int>& expanding) const;
};
