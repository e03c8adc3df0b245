#pragma once
// Whether a token opens a word: an ASCII letter or '_' (a name or a keyword, not a mark).
#include <cctype>

#include "core/stream/bren_stream.h"

namespace decl_kinds {

inline bool StartsWithWordChar(const TokenRange& t) {
    if (t.first.ptr == nullptr || t.first == t.second) return false;
    const unsigned char c = static_cast<unsigned char>(*t.first);
    return (c < 128 && std::isalpha(c)) || c == '_';
}

}  // namespace decl_kinds
