/*
 * Gives out the entries of the element index and adds room as they run out. NewNode calls Grow
 * once its next number reaches the capacity, and Clear drops the blocks and restarts the numbering
 * at 1, because 0 means "none".
 */
#include "model/xml/xml_index.h"

#include <algorithm>
#include <limits>

void XmlElemIndex::Grow(std::uint32_t n) {
    if (n <= capacity) return;
    const std::uint64_t block = kBlockSize;
    std::uint64_t last = capacity == 0 ? 0 : (capacity - 1) / block;
    std::uint64_t target = n;
    // Growth stops at the end of the block after the last one, so only one block is new.
    if ((target - 1) / block > last + 1) target = (last + 2) * block;
    target = std::min<std::uint64_t>(target, std::numeric_limits<std::uint32_t>::max());
    const std::uint64_t lastTarget = (target - 1) / block;
    if (blocks.size() <= lastTarget) blocks.resize(lastTarget + 1);
    // The last block may be only partly filled, so it is extended too before the new one is sized.
    for (std::uint64_t b = capacity == 0 ? 0 : last; b <= lastTarget; ++b) {
        const std::uint64_t end = std::min<std::uint64_t>(target, (b + 1) * block);
        blocks[b].resize(end - b * block);
    }
    capacity = static_cast<std::uint32_t>(target);
}

XmlElemId XmlElemIndex::NewNode() {
    if (nextFree == std::numeric_limits<std::uint32_t>::max()) return 0;
    if (nextFree >= capacity) {
        // Asks for half as many again: nextFree 1000 requests 1501 entries.
        const std::uint64_t grown = std::uint64_t{nextFree} + nextFree / 2 + 1;
        Grow(static_cast<std::uint32_t>(
            std::min<std::uint64_t>(grown, std::numeric_limits<std::uint32_t>::max())));
        if (nextFree >= capacity) return 0;
    }
    XmlElemId id = nextFree++;
    (*this)[id] = XmlElemNode{};
    return id;
}

void XmlElemIndex::Clear() {
    blocks.clear();
    blocks.shrink_to_fit();
    capacity = 0;
    nextFree = 1;
}
