// CXmlDoc: edits. Each edit rewrites a span of the text in place and then corrects the
// offsets and links of the index, so that text and index stay in step.
#include <limits>
#include <string>

#include "model/xml/xml_doc.h"
#include "model/xml/xml_scanner.h"

namespace {

// Edits a document in two steps: the text is rewritten first, then the index entries are corrected
// to match. An edit works out an offset, a number of characters to replace and the new markup,
// passes them to ReplaceSpan, and gives the difference in size to AdjustOffsets. Insertion and
// removal also relink the element tree, where entry 0 stands above the top-level elements.
// AdjustOffsets leaves the start and lengths of the edited element itself alone, so its callers
// set those.
constexpr std::string_view kLineBreak = "\r\n";

// Adds in signed 64 bits so that a negative delta works on an unsigned field: 40 with a delta of
// -12 becomes 28. The result must fit 32 bits again, which the size limit in ReplaceSpan provides
// for.
void Shift(std::uint32_t& value, long long delta) {
    value = static_cast<std::uint32_t>(static_cast<long long>(value) + delta);
}

}  // namespace

// Fails before anything is touched when the result would exceed what 32-bit offsets can address,
// so a caller that gets false can return with text and index still in step. The replacement must
// not be a view into documentText, because reserve may move the buffer before the replace reads
// it.
bool CXmlDoc::ReplaceSpan(std::size_t offset, std::size_t length, std::string_view with) {
    const std::size_t newSize = documentText.size() - length + with.size();
    if (newSize > kMaxText) return false;
    // Reserves half as much again plus 128 bytes, so that a run of small edits does not reallocate
    // each time; a new size of 1000 reserves 1628.
    if (newSize > documentText.capacity()) documentText.reserve(newSize + newSize / 2 + 128);
    documentText.replace(offset, length, with);
    NoteEdit();
    return true;
}

// Walks in document order without recursion, so deep nesting costs no stack. After a leaf it
// climbs through parent links until an entry has a next sibling, and stops on reaching root, whose
// own siblings are not visited. The visitor may change offsets and flags but not links, since
// firstChild is read after the visit.
template <typename Visit>
void CXmlDoc::ForEachDescendant(XmlElemId root, Visit&& visit) {
    XmlElemId node = elementIndex[root].firstChild;
    while (node != 0) {
        visit(elementIndex[node]);
        if (elementIndex[node].firstChild != 0) {
            node = elementIndex[node].firstChild;
            continue;
        }
        while (node != root && elementIndex[node].nextSibling == 0) node = elementIndex[node].parent;
        if (node == root) break;
        node = elementIndex[node].nextSibling;
    }
}

// Starts are absolute offsets into the text, so moving an element means moving the start of each
// descendant as well. Lengths are unaffected by a move.
void CXmlDoc::ShiftSubtree(XmlElemId root, long long delta, bool includeRoot) {
    if (includeRoot) Shift(elementIndex[root].start, delta);
    ForEachDescendant(root, [delta](XmlElemNode& node) { Shift(node.start, delta); });
}

// Works from the links of element, which must therefore be linked when this runs, and its
// startTagLength must already be set, because a zero ends the correction at once. Pass
// withDescendants when the change lies in front of the children, as in the start tag. The cost
// grows with the number of elements that follow the edit.
void CXmlDoc::AdjustOffsets(XmlElemId element, long long delta, bool withDescendants) {
    if (elementIndex[element].startTagLength == 0) return;
    if (withDescendants) ShiftSubtree(element, delta, false);
    // Everything after the change in document order moves; every enclosing element grows.
    XmlElemId at = element;
    while (true) {
        for (XmlElemId s = elementIndex[at].nextSibling; s != 0; s = elementIndex[s].nextSibling) {
            ShiftSubtree(s, delta, true);
        }
        const XmlElemId parent = elementIndex[at].parent;
        // The parent's length covers the edited place, so it changes while its start stays. At top
        // level this adjusts entry 0, and the climb ends there.
        Shift(elementIndex[parent].length, delta);
        if (parent == 0) break;
        at = parent;
    }
}

// Siblings form a chain that ends with nextSibling 0, while the prevSibling of the first child
// holds the last child. With children A, B, C, the prevSibling of A is C. Both branches keep this
// up, and kXmlFirstChild marks the entry whose prevSibling has that special meaning.
void CXmlDoc::LinkElement(XmlElemId element, XmlElemId parent, XmlElemId predecessor) {
    elementIndex[element].parent = parent;
    if (predecessor != 0) {
        const XmlElemId next = elementIndex[predecessor].nextSibling;
        elementIndex[element].nextSibling = next;
        elementIndex[element].prevSibling = predecessor;
        elementIndex[predecessor].nextSibling = element;
        if (next != 0) {
            elementIndex[next].prevSibling = element;
        } else {
            elementIndex[elementIndex[parent].firstChild].prevSibling = element;  // the new last child
        }
        return;
    }
    const XmlElemId first = elementIndex[parent].firstChild;
    elementIndex[element].flags |= kXmlFirstChild;
    elementIndex[element].nextSibling = first;
    if (first != 0) {
        // The new first child takes over the link to the last child from the old first one, whose
        // prevSibling now becomes an ordinary link back.
        elementIndex[element].prevSibling = elementIndex[first].prevSibling;
        elementIndex[first].flags &= ~kXmlFirstChild;
        elementIndex[first].prevSibling = element;
    } else {
        // An only child is also the last one, so it points to itself.
        elementIndex[element].prevSibling = element;
    }
    elementIndex[parent].firstChild = element;
}

void CXmlDoc::UnlinkElement(XmlElemId element) {
    const XmlElemNode& node = elementIndex[element];
    const XmlElemId parent = node.parent;
    const XmlElemId next = node.nextSibling;
    if (node.flags & kXmlFirstChild) {
        elementIndex[parent].firstChild = next;
        if (next != 0) {
            elementIndex[next].flags |= kXmlFirstChild;
            // Hands on the link to the last child. If A and B are the only children and A goes, B
            // receives A's prevSibling, which is B itself.
            elementIndex[next].prevSibling = node.prevSibling;
        }
    } else {
        const XmlElemId prev = node.prevSibling;
        elementIndex[prev].nextSibling = next;
        if (next != 0) {
            elementIndex[next].prevSibling = prev;
        } else {
            // The last child was removed, so the first child must now name its predecessor as the
            // last.
            elementIndex[elementIndex[parent].firstChild].prevSibling = prev;
        }
    }
    // The entries stay allocated but must never be used again.
    elementIndex[element].flags |= kXmlRemoved;
    ForEachDescendant(element, [](XmlElemNode& node) { node.flags |= kXmlRemoved; });
}

// Returns the previous sibling, which the callers make their new cursor position so that the next
// seek goes on with the element after the removed one.
XmlElemId CXmlDoc::RemoveMarkup(XmlElemId element) {
    const XmlElemId prev = PrevSibling(element);
    const std::size_t start = elementIndex[element].start;
    std::size_t end = start + elementIndex[element].length;
    std::size_t after = end;
    while (after < documentText.size() && IsXmlSpace(static_cast<unsigned char>(documentText[after]))) ++after;
    // White space behind the element goes with it only if markup or the end of the text follows.
    // Removing a from "<a/>\r\n<b/>" therefore takes 6 characters and leaves no blank line, while
    // in "<a/> text" the space belongs to the text and stays.
    if (after == documentText.size() || documentText[after] == '<') end = after;
    // The result needs no check, since a removal only shrinks the text.
    ReplaceSpan(start, end - start, {});
    AdjustOffsets(element, -static_cast<long long>(end - start), false);
    UnlinkElement(element);
    return prev;
}

bool CXmlDoc::RemoveElement() {
    if (!IsLive(cursor.current)) return false;
    const XmlElemId prev = RemoveMarkup(cursor.current);
    cursor = XmlCursor{cursor.parent, prev, 0};
    return true;
}

bool CXmlDoc::RemoveChildElement() {
    if (!IsLive(cursor.child)) return false;
    cursor.child = RemoveMarkup(cursor.child);
    return true;
}

// Handles three cases: an existing value is replaced, a bare name is given a value, and a missing
// attribute is added after the last token of the start tag. Adding b with value c to "<a/>"
// inserts 6 characters and gives "<a b="c"/>", so startTagLength goes from 4 to 10.
bool CXmlDoc::PutAttributeValue(XmlElemId element, std::string_view name, std::string_view value,
                                [[maybe_unused]] int flags) {
    if (!IsLive(element) || name.empty()) return false;
    XmlElemNode& node = elementIndex[element];
    const std::string escaped = EscapeText(value, "<&>'\"");
    const XmlAttributeSpan span = XmlScanner::FindAttribute(
        documentText, node.start + 1, std::size_t{node.start} + node.startTagLength, name);
    std::size_t offset = 0, replaced = 0;
    std::string with;
    if (span.found && span.hasValue) {
        offset = span.tokenOffset;
        replaced = span.tokenLength;
        with = '"' + escaped + '"';
    } else if (span.found) {
        // A name standing without a value gets one.
        offset = span.nameOffset + span.nameLength;
        with = "=\"" + escaped + '"';
    } else {
        offset = span.afterLastToken;
        with = ' ' + std::string(name) + "=\"" + escaped + '"';
    }
    if (!ReplaceSpan(offset, replaced, with)) return false;
    const long long diff = static_cast<long long>(with.size()) - static_cast<long long>(replaced);
    Shift(node.startTagLength, diff);
    Shift(node.length, diff);
    // The children stand behind the start tag, so they move along with everything after the
    // element.
    AdjustOffsets(element, diff, true);
    return true;
}

bool CXmlDoc::PutAttributeInt(XmlElemId element, std::string_view name, int value, int flags) {
    return PutAttributeValue(element, name, std::to_string(value), flags);
}

// Replaces the whole content, and refuses an element that has child elements, whose entries would
// otherwise point into overwritten text. An empty text is accepted and turns "<x/>" into
// "<x></x>".
bool CXmlDoc::PutElementText(XmlElemId element, std::string_view text, [[maybe_unused]] int flags) {
    if (!IsLive(element) || elementIndex[element].firstChild != 0) return false;
    XmlElemNode& node = elementIndex[element];
    const std::string escaped = EscapeText(text, "<&>");
    // A copy, because StartTagName returns a view, while the name is still needed after the text
    // has been rewritten.
    const std::string name(StartTagName(element));
    std::size_t offset = 0, replaced = 0;
    std::string with;
    if (node.endTagLength != 0) {
        offset = std::size_t{node.start} + node.startTagLength;
        replaced = node.length - node.startTagLength - node.endTagLength;
        with = escaped;
    } else if ((node.flags & kXmlUnended) == 0 && documentText[node.start + node.startTagLength - 2] == '/') {
        // <x/> becomes <x>text</x>: its '/' gives way, its '>' closes the end tag.
        offset = std::size_t{node.start} + node.startTagLength - 2;
        replaced = 1;
        with = '>' + escaped + "</" + name;
    } else {
        // An unended start tag gets its content and end tag.
        offset = std::size_t{node.start} + node.startTagLength;
        with = escaped + "</" + name + '>';
    }
    if (!ReplaceSpan(offset, replaced, with)) return false;
    const long long diff = static_cast<long long>(with.size()) - static_cast<long long>(replaced);
    if (node.endTagLength == 0) {
        // For "<x/>" with the text hi, the '/' is replaced by ">hi</x": the start tag shrinks from
        // 4 to 3, the end tag is 4 long (the name plus "</" and '>') and the element grows from 4
        // to 9. For an unended tag replaced is 0 and the start tag keeps its length.
        node.startTagLength -= static_cast<std::uint32_t>(replaced);
        node.endTagLength = static_cast<std::uint32_t>(name.size() + 3);
        node.flags &= ~kXmlUnended;
    }
    Shift(node.length, diff);
    node.flags &= ~kXmlErrorInside;
    AdjustOffsets(element, diff, true);
    return true;
}

bool CXmlDoc::InsertElement(std::string_view name, std::string_view text, int flags) {
    if (name.empty()) return false;
    XmlElemId parent = cursor.parent, predecessor = cursor.current;
    if (flags & kXmlInsertChild) {
        if (!IsLive(cursor.current)) return false;
        parent = cursor.current;
        predecessor = cursor.child;
    }
    if (parent != 0 && !IsLive(parent)) return false;
    // The predecessor must be a child of that same parent; otherwise the markup would land in one
    // element and be linked under another.
    if (predecessor != 0 && (!IsLive(predecessor) || elementIndex[predecessor].parent != parent)) return false;
    if (elementIndex.Capacity() == 0) {
        // Never parsed: start from the empty document.
        ResetIndex();
    }
    XmlElemId inserted = 0;
    if (!InsertMarkup(parent, predecessor, name, text, flags, inserted)) return false;
    if (flags & kXmlInsertChild) {
        // Only the child position moves, so repeated child insertions come out in call order. A
        // sibling insertion selects the new element instead and clears the child position.
        cursor.child = inserted;
    } else {
        cursor = XmlCursor{parent, inserted, 0};
    }
    return true;
}

bool CXmlDoc::InsertMarkup(XmlElemId parent, XmlElemId predecessor, std::string_view name,
                           std::string_view text, int flags, XmlElemId& inserted) {
    const bool breaks = (flags & kXmlNoLineBreaks) == 0;
    const ElementMarkup markup = MakeElementMarkup(name, text);
    const InsertionPoint at = FindInsertionPoint(parent, predecessor, breaks);

    std::string with;
    std::size_t markupAt = 0;
    std::string parentName;
    const std::string_view lineBreak = breaks ? kLineBreak : std::string_view();
    if (at.parentForm == InsertionPoint::kPlain) {
        // Only a parent without content needs a break in front, to separate the new element from
        // the start tag.
        if (at.parentHasNoContent) with += lineBreak;
        markupAt = with.size();
        with += markup.text;
        with += lineBreak;
    } else {
        parentName = StartTagName(parent);
        with = '>';
        with += lineBreak;
        markupAt = with.size();
        with += markup.text;
        with += lineBreak;
        with += "</" + parentName;
    }
    // The same limit as in ReplaceSpan, tested before an index entry is taken. With both possible
    // failures out of the way before the text changes, the result of ReplaceSpan can be ignored
    // below.
    if (documentText.size() - at.replaced + with.size() > kMaxText) return false;
    const XmlElemId element = elementIndex.NewNode();
    if (element == 0) return false;
    ReplaceSpan(at.offset, at.replaced, with);

    XmlElemNode& node = elementIndex[element];
    // The inserted string may begin with '>' or a line break, so the element starts markupAt
    // characters into it. Inserting c into a "<p/>" at offset 0 writes at offset 2 with markupAt
    // 3, so c starts at 5 in "<p>\r\n<c/>\r\n</p>".
    node.start = static_cast<std::uint32_t>(at.offset + markupAt);
    node.length = static_cast<std::uint32_t>(markup.text.size());
    node.startTagLength = markup.startTagLength;
    node.endTagLength = markup.endTagLength;
    node.level = parent == 0 ? 0 : elementIndex[parent].level + 1;
    if (at.parentForm != InsertionPoint::kPlain) {
        XmlElemNode& p = elementIndex[parent];
        p.startTagLength -= static_cast<std::uint32_t>(at.replaced);
        p.endTagLength = static_cast<std::uint32_t>(parentName.size() + 3);
        p.flags &= ~kXmlUnended;
    }
    // Without a predecessor the markup went to the end of the parent's content, so the entry is
    // linked behind the last child to keep index order equal to text order.
    LinkElement(element, parent, predecessor != 0 ? predecessor : LastChild(parent));
    // Linking comes first because the correction follows the new entry's sibling and parent links.
    // The entry's own start is already final.
    AdjustOffsets(element, static_cast<long long>(with.size()) - static_cast<long long>(at.replaced), false);
    inserted = element;
    return true;
}

CXmlDoc::ElementMarkup CXmlDoc::MakeElementMarkup(std::string_view name, std::string_view text) {
    ElementMarkup markup;
    markup.text = '<' + std::string(name);
    // An empty text leaves endTagLength at 0, which later edits read as a sign that there is no
    // separate end tag.
    if (text.empty()) {
        markup.text += "/>";
        markup.startTagLength = static_cast<std::uint32_t>(markup.text.size());
    } else {
        markup.text += '>';
        markup.startTagLength = static_cast<std::uint32_t>(markup.text.size());
        markup.text += EscapeText(text, "<&>");
        markup.text += "</" + std::string(name) + '>';
        markup.endTagLength = static_cast<std::uint32_t>(name.size() + 3);
    }
    return markup;
}

CXmlDoc::InsertionPoint CXmlDoc::FindInsertionPoint(XmlElemId parent, XmlElemId predecessor, bool breaks) const {
    InsertionPoint at;
    if (predecessor != 0) {
        at.offset = std::size_t{elementIndex[predecessor].start} + elementIndex[predecessor].length;
    } else if (parent == 0) {
        at.offset = documentText.size();
    } else {
        const XmlElemNode& p = elementIndex[parent];
        if (p.endTagLength != 0) {
            at.offset = std::size_t{p.start} + p.length - p.endTagLength;
            at.parentHasNoContent = p.length == p.startTagLength + p.endTagLength;
        } else if (p.flags & kXmlUnended) {
            at.parentForm = InsertionPoint::kUnendedParent;
            // Insertion goes in front of the existing '>', which then closes the new end tag,
            // while the inserted string supplies a '>' for the start tag. Nothing is replaced.
            at.offset = std::size_t{p.start} + p.startTagLength - 1;  // its '>'
        } else {
            at.parentForm = InsertionPoint::kEmptyParent;
            at.offset = std::size_t{p.start} + p.startTagLength - 2;  // its '/'
            at.replaced = 1;
        }
    }
    // Skips an existing line break so that the new element begins on its own line: c inserted
    // after a in "<a/>\r\n<b/>" goes to offset 6, not 4. If text follows, the offset stays right
    // behind the predecessor. The other parent forms are left out because their offset lies inside
    // the parent's start tag.
    if (breaks && at.parentForm == InsertionPoint::kPlain) {
        std::size_t after = at.offset;
        while (after < documentText.size() && IsXmlSpace(static_cast<unsigned char>(documentText[after]))) ++after;
        if (after == documentText.size() || documentText[after] == '<') at.offset = after;
    }
    return at;
}
