#pragma once
// Small text tests shared by the macro expander and the ultimate-value walk.
#include <cctype>
#include <string>

#include "core/stream/bren_stream.h"

namespace pathwork {

// The text begins with a letter or "_": a name, not a number or a literal.
inline bool BeginsName(const std::string& text) {
    return !text.empty() && (std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_');
}

// The token lies at the end position or past the end of its stream.
inline bool AtTokenEnd(const TokenRange& token, BrenStream::iterator end) {
    return token.first.ptr == nullptr || token.first == end;
}

}  // namespace pathwork
