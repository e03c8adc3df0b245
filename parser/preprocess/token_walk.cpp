#include "parser/preprocess/token_walk.h"
#include "core/scanner/scan_mode.h"

namespace preprocess {

TokenWalk::TokenWalk(const std::string& text, int fileKind)
    : length_(text.size()), stream_(text), end_(stream_.end()) {
    scanner_.SetMode(SCAN_MODE_PREPROCESS);
    scanner_.SetFileKind(fileKind);
    scanner_.SetStreamEnd(end_);
}

std::size_t TokenWalk::OffsetOf(const BrenStream::iterator& it) const {
    if (it.ptr == nullptr || it.block == nullptr) return length_;
    return static_cast<std::size_t>(it.block->offset + (it.ptr - it.block->text));
}

}  // namespace preprocess
