#pragma once
// Word tests on the type texts that the declaration scanner builds.
#include <string>
#include <string_view>

#include "core/stream/char_class.h"

namespace decl_words {

// The word occurs in the text as a whole token (not as part of a longer name).
inline bool HasWord(const std::string& text, std::string_view word) {
    if (word.empty()) return false;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t after = at + word.size();
        const bool startsWord = at == 0 || !char_class::IsIdentPart(text[at - 1]);
        const bool endsWord = after == text.size() || !char_class::IsIdentPart(text[after]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

}  // namespace decl_words
