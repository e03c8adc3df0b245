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

    TokenRange First() { return scanner_.GetToken(stream_.begin(), end_, false); }
    TokenRange Next(const TokenRange& t) { return scanner_.GetToken(t.second, end_, false); }
    bool AtEnd(const TokenRange& t) const { return t.first == end_; }
    TokenRange AfterMatchingParen(const TokenRange& open) { return scanner_.FindMatchingParen(open, end_, false); }
    // Character offset of a position in the text; the end is the text's length.
    std::size_t OffsetOf(const BrenStream::iterator& it) const;
    BrenStream::iterator End() const { return end_; }

private:
    std::size_t length_;
    BrenStream stream_;
    BrenStream::iterator end_;
    CTokenScanner scanner_;
};

}  // namespace preprocess
