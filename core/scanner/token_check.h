#pragma once
// Small tests on tokens shared by the scanner's sources.
#include <initializer_list>

#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"
#include "core/stream/char_class.h"

namespace token_check {

// The token is the end: its first position is the given end or the stream's end.
inline bool AtEnd(const TokenRange& t, const BrenStream::iterator& end) {
    return t.first == end || t.first.ptr == nullptr;
}

// The position is the given end or the stream's end.
inline bool AtEndPos(const BrenStream::iterator& pos, const BrenStream::iterator& end) {
    return pos == end || pos.ptr == nullptr;
}

// The token is non-empty and begins with c.
inline bool BeginsWith(const TokenRange& t, char c) {
    return t.first.ptr != nullptr && !(t.first == t.second) && *t.first == c;
}

// The token begins with a letter or '_'.
inline bool IsName(const TokenRange& t) {
    return t.first.ptr != nullptr && !(t.first == t.second) && char_class::IsIdentStart(*t.first);
}

// The token is one of the words.
inline bool IsAnyWord(const TokenRange& t, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        if (CTokenScanner::IsWordAt(t, w)) return true;
    }
    return false;
}

}  // namespace token_check
