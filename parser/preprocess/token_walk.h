#pragma once
// TokenWalk: the tokens of one text (a line or a directive), comments and line ends passed
// over, read with the token scanner in the preprocessors' mode. Shared by the macro
// expander and the header preprocessor.
#include <cstddef>
#include <string>

#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"

namespace preprocess {

class TokenWalk {
public:
    TokenWalk(const std::string& text, int fileKind);
    TokenWalk(const TokenWalk&) = delete;
    TokenWalk& operator=(const TokenWalk&) = delete;

    TokenRange First() { return scanner.GetToken(stream.begin(), end, false); }
    TokenRange Next(const TokenRange& t) { return scanner.GetToken(t.second, end, false); }
    bool AtEnd(const TokenRange& t) const { return t.first == end; }
    TokenRange AfterMatchingParen(const TokenRange& open) { return scanner.FindMatchingParen(open, end, false); }
    // Character offset of a position in the text; the end is the text's length.
    std::size_t OffsetOf(const BrenStream::iterator& it) const;
    BrenStream::iterator End() const { return end; }

private:
    std::size_t length;
    BrenStream stream;
    BrenStream::iterator end;
    CTokenScanner scanner;
};

}  // namespace preprocess
