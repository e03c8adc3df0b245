#pragma once
// Small tests on tokens shared by the scanner's sources.
#include "core/stream/bren_stream.h"
#include "core/stream/char_class.h"

namespace token_check {

// The token is the end: its first position is the given end or the stream's end.
inline bool AtEnd(const TokenRange& t, const BrenStream::iterator& end) {
    return t.first == end || t.first.ptr == nullptr;
}

// The token is non-empty and begins with c.
inline bool BeginsWith(const TokenRange& t, char c) {
    return t.first.ptr != nullptr && !(t.first == t.second) && *t.first == c;
}

// The token begins with a letter or '_'.
inline bool IsName(const TokenRange& t) {
    return t.first.ptr != nullptr && !(t.first == t.second) && char_class::IsIdentStart(*t.first);
}

}  // namespace token_check
