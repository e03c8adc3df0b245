#pragma once
// The element index of an XML document: one entry per element, kept in blocks of
// 65,536 entries so that growing it never moves more than one block.
#include <cstdint>
#include <vector>

// Number of an entry; the high 16 bits select the block, the low 16 bits the slot.
// 0 means "none" in every link and cursor position; entry 0 describes the document.
using XmlElemId = std::uint32_t;

// Flags of XmlElemNode::flags.
constexpr std::uint32_t kXmlFirstChild = 0x80000;     // first child of its parent
constexpr std::uint32_t kXmlUnended = 0x100000;       // start tag without end tag
constexpr std::uint32_t kXmlErrorInside = 0x200000;   // syntax error or lone end tag inside
constexpr std::uint32_t kXmlIllFormed = 0x800000;     // entry 0 only: document is ill-formed
constexpr std::uint32_t kXmlRemoved = 0x40000000;     // element (or an ancestor) was removed

struct XmlElemNode {
    std::uint32_t start = 0;           // offset of the '<' of the start tag
    std::uint32_t length = 0;          // '<' to the end of the end tag (start tag only when none)
    std::uint32_t startTagLength = 0;
    std::uint32_t endTagLength = 0;    // 0 when there is no end tag
    std::uint32_t level = 0;           // enclosing elements at parse time; top level 0
    std::uint32_t flags = 0;
    XmlElemId parent = 0;              // 0 for top-level elements
    XmlElemId firstChild = 0;
    XmlElemId nextSibling = 0;         // 0 for the last child
    // Previous sibling; the first child's names the last child of the same parent.
    XmlElemId prevSibling = 0;
};

class XmlElemIndex {
public:
    static constexpr std::uint32_t kBlockSize = 65536;

    XmlElemNode& operator[](XmlElemId id) { return blocks[id >> 16][id & 0xFFFF]; }
    const XmlElemNode& operator[](XmlElemId id) const { return blocks[id >> 16][id & 0xFFFF]; }

    std::uint32_t Capacity() const { return capacity; }
    // Next entry number to give out; entries below it are in use (or removed).
    std::uint32_t NextFree() const { return nextFree; }
    void ResetNextFree() { nextFree = 1; }
    bool Contains(XmlElemId id) const { return id < nextFree && id < capacity; }

    // Grows towards n entries (at most to the end of the block after the last one).
    void Grow(std::uint32_t n);
    // A new entry, zeroed; 0 when the 32-bit numbers are exhausted.
    XmlElemId NewNode();
    // Frees every block: capacity 0.
    void Clear();

private:
    std::vector<std::vector<XmlElemNode>> blocks;
    std::uint32_t capacity = 0;
    std::uint32_t nextFree = 1;
};
