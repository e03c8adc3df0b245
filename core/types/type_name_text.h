#pragma once
// Small text steps shared by the enum, struct and union tables.
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/declarations.h"

// The text after the first occurrence of keyword ("struct " in "const struct S" gives
// "S"); the whole text when the keyword does not occur.
std::string TextAfterKeyword(std::string_view text, std::string_view keyword);

// The first typedef, in list order, that declares exactly the given name; null when none.
const TypedefData* FindTypedefByAlias(std::span<const TypedefData> typedefs, std::string_view alias);
// The same over lists searched one after the other.
const TypedefData* FindTypedefByAlias(std::span<const std::span<const TypedefData>> lists, std::string_view alias);

// Typedef chains longer than this are taken as no answer: source text can chain typedefs
// in a cycle or without end, and a lookup must stop.
constexpr int kMaxTypedefChain = 256;

// Asks matches(tag, name) for the type name, its tag being the text after keyword; when
// that fails, asks again for the type that the first typedef declaring the tag stands
// for, down the chain. A typedef that names the tag itself (its target's text after the
// keyword is the tag, or namesTag(target, tag) holds) ends the chain, and so does a name
// asked before: the answer is then false. Each name of the chain is asked once.
template <class Typedefs, class Matches, class NamesTag>
bool MatchThroughTypedefs(const Typedefs& typedefs, const std::string& typeName,
                          std::string_view keyword, Matches matches, NamesTag namesTag) {
    std::set<std::string> asked;
    std::string current = typeName;
    for (int depth = 0; depth < kMaxTypedefChain; ++depth) {
        const std::string tag = TextAfterKeyword(current, keyword);
        if (matches(tag, current)) return true;
        const TypedefData* typedefRecord = FindTypedefByAlias(typedefs, tag);
        if (typedefRecord == nullptr) return false;
        const std::string& target = typedefRecord->name;
        if (TextAfterKeyword(target, keyword) == tag || namesTag(target, tag)) return false;
        asked.insert(current);
        if (asked.count(target) != 0) return false;
        current = target;
    }
    return false;
}
