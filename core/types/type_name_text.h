#pragma once
// Small text steps shared by the enum, struct and union tables.
#include <string>
#include <string_view>
#include <vector>

#include "model/records/declarations.h"

// Typedef chains longer than this are taken as no answer: source text can chain typedefs
// in a cycle or without end, and a lookup must stop.
constexpr int kMaxTypedefChain = 256;

// The text after the first occurrence of keyword ("struct " in "const struct S" gives
// "S"); the whole text when the keyword does not occur.
std::string TextAfterKeyword(std::string_view text, std::string_view keyword);

// The first typedef, in list order, that declares exactly the given name; null when none.
const TypedefData* FindTypedefByAlias(const std::vector<TypedefData>& typedefs, std::string_view alias);
