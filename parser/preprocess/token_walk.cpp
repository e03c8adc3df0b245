/*
 * Readies a token scanner over one text and turns stream positions back into character offsets.
 */
#include "parser/preprocess/token_walk.h"
#include "core/scanner/scan_mode.h"

namespace preprocess {

TokenWalk::TokenWalk(const std::string& text, int fileKind)
    : length(text.size()), stream(text), end(stream.end()) {
    scanner.SetMode(SCAN_MODE_PREPROCESS);
    scanner.SetFileKind(fileKind);
    scanner.SetStreamEnd(end);
}

std::size_t TokenWalk::OffsetOf(const BrenStream::iterator& it) const {
    // A position without a block or pointer counts as the text's end; the sum below would
    // dereference a null block.
    if (it.ptr == nullptr || it.block == nullptr) return length;
    return static_cast<std::size_t>(it.block->offset + (it.ptr - it.block->text));
}

}  // namespace preprocess
