// CXmlDoc: the cursor, seeking and the read-only queries.
#include <algorithm>
#include <string>

#include "model/xml/xml_doc.h"
#include "model/xml/xml_scanner.h"

namespace {

bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

}  // namespace

// Id 0 stands for "no element". Contains must be tested before the index is read, and removed
// elements keep their slot with a flag, so being in the index is not enough.
bool CXmlDoc::IsLive(XmlElemId element) const {
    return element != 0 && elementIndex.Contains(element) && (elementIndex[element].flags & kXmlRemoved) == 0;
}

// The first child's prevSibling holds the last child, not 0, so the flag has to be tested to stop
// a backward walk. With children A, B, C, the link of A leads to C, but this returns 0 for A.
XmlElemId CXmlDoc::PrevSibling(XmlElemId element) const {
    const XmlElemNode& node = elementIndex[element];
    return (node.flags & kXmlFirstChild) ? 0 : node.prevSibling;
}

// Uses that backward link of the first child to reach the last one without walking the siblings.
XmlElemId CXmlDoc::LastChild(XmlElemId parent) const {
    const XmlElemId first = elementIndex[parent].firstChild;
    return first == 0 ? 0 : elementIndex[first].prevSibling;
}

// The name used for matching: blanks after '<' are skipped and a wide set of separators ends it.
// The view points into documentText, so it is valid only until the text changes.
std::string_view CXmlDoc::TagName(XmlElemId element) const {
    const XmlElemNode& node = elementIndex[element];
    const std::string_view tag = std::string_view(documentText).substr(node.start, node.startTagLength);
    std::size_t begin = 1;
    while (begin < tag.size() && IsXmlSpace(static_cast<unsigned char>(tag[begin]))) ++begin;
    std::size_t end = begin;
    while (end < tag.size() && !IsOneOf(tag[end], " \t\n\r<>=\\/?!\"';")) ++end;
    return tag.substr(begin, end - begin);
}

// Stricter at the start and looser at the end than TagName: no blanks are skipped, and only a
// blank, '/' or '>' ends the name. For "<a=b>" this gives "a=b", where TagName gives "a".
std::string_view CXmlDoc::StartTagName(XmlElemId element) const {
    const XmlElemNode& node = elementIndex[element];
    const std::string_view tag = std::string_view(documentText).substr(node.start, node.startTagLength);
    std::size_t end = 1;
    while (end < tag.size() && !IsOneOf(tag[end], " \t\n\r/>")) ++end;
    return tag.substr(1, end - 1);
}

void CXmlDoc::SetCursor(XmlElemId parent, XmlElemId current, XmlElemId child) {
    cursor = XmlCursor{parent, current, child};
}

// Searches forward among siblings, starting behind position, or at the first child of parent when
// position is 0. An empty name matches the first candidate.
XmlElemId CXmlDoc::FindNextElement(XmlElemId parent, XmlElemId position,
                                   std::string_view name) const {
    // With parent and position both 0, slot 0 is read below, so an index without slots has to be
    // turned away first.
    if (elementIndex.Capacity() == 0) return 0;
    if (!name.empty() && name.front() == '/') return 0;
    if (parent != 0 && !IsLive(parent)) return 0;
    if (position != 0 && !IsLive(position)) return 0;
    // When a position is given, parent no longer influences the result; the sibling links alone
    // decide.
    XmlElemId candidate = position != 0 ? elementIndex[position].nextSibling : elementIndex[parent].firstChild;
    for (; candidate != 0; candidate = elementIndex[candidate].nextSibling) {
        if (name.empty() || XmlMatchName(TagName(candidate), name, false)) return candidate;
    }
    return 0;
}

// Repeated calls step through the matching siblings. The cursor moves only on success, and its
// child part is then reset.
bool CXmlDoc::SeekElement(std::string_view name) {
    const XmlElemId found = FindNextElement(cursor.parent, cursor.current, name);
    if (found == 0) return false;
    cursor = XmlCursor{elementIndex[found].parent, found, 0};
    return true;
}

bool CXmlDoc::SeekChildElement(std::string_view name) {
    // Without a current element the cursor first moves to the next one at this level. That move
    // stays in effect even if no child is found afterwards.
    if (cursor.current == 0 && !SeekElement()) return false;
    if (!IsLive(cursor.current)) return false;
    const XmlElemId found = FindNextElement(cursor.current, cursor.child, name);
    if (found == 0) return false;
    cursor = XmlCursor{elementIndex[cursor.current].parent, cursor.current, found};
    return true;
}

bool CXmlDoc::SeekLastChildElement(std::string_view name) {
    if (!IsLive(cursor.current) || (!name.empty() && name.front() == '/')) return false;
    const XmlElemId last = LastChild(cursor.current);
    // The walk ends because PrevSibling gives 0 for the first child; following the raw prevSibling
    // links would go round for ever.
    for (XmlElemId candidate = last; candidate != 0; candidate = PrevSibling(candidate)) {
        if (name.empty() || XmlMatchName(TagName(candidate), name, false)) {
            cursor.child = candidate;
            return true;
        }
    }
    return false;
}

// The current element becomes the parent and the child, if one was selected, becomes current. With
// no child selected current is 0, so the next SeekElement begins at the first child.
bool CXmlDoc::Descend() {
    if (!IsLive(cursor.current)) return false;
    cursor = XmlCursor{cursor.current, cursor.child, 0};
    return true;
}

// The element left behind becomes the child, so a Descend straight afterwards returns to the same
// parent and current element.
bool CXmlDoc::Ascend() {
    if (!IsLive(cursor.parent)) return false;
    cursor = XmlCursor{elementIndex[cursor.parent].parent, cursor.parent, cursor.current};
    return true;
}

std::string CXmlDoc::GetElementName(XmlElemId element) const {
    return IsLive(element) ? std::string(TagName(element)) : std::string();
}

// The range covers just the start tag behind '<', which keeps attributes of nested elements out. A
// missing attribute and an empty one both give an empty string.
std::string CXmlDoc::GetAttributeValue(XmlElemId element, std::string_view name) const {
    if (!IsLive(element) || name.empty()) return {};
    const XmlElemNode& node = elementIndex[element];
    const XmlAttributeSpan span = XmlScanner::FindAttribute(
        documentText, node.start + 1, std::size_t{node.start} + node.startTagLength, name);
    if (!span.found) return {};
    return UnescapeText(std::string_view(documentText).substr(span.valueOffset, span.valueLength));
}

std::string CXmlDoc::GetElementText(XmlElemId element) const {
    if (!IsLive(element)) return {};
    const XmlElemNode& node = elementIndex[element];
    // Only an element without child elements and with an end tag has text here; others give an
    // empty string.
    if (node.firstChild != 0 || node.endTagLength == 0) return {};
    // For "<a>x &amp; y</a>" the length is 16, so 16 - 3 - 4 leaves the 9 characters "x &amp; y",
    // which decode to "x & y".
    const std::string_view content = std::string_view(documentText).substr(
        std::size_t{node.start} + node.startTagLength,
        node.length - node.startTagLength - node.endTagLength);
    // Without '<' the content is a single run of text, so no scanner is needed.
    if (content.find('<') == std::string_view::npos) return UnescapeText(content);
    // Text nodes decoded, CDATA sections raw; comments and processing instructions left out.
    std::string result;
    XmlScanner scanner(content);
    XmlNode part;
    for (int kind = scanner.NextNode(part); kind != kXmlNodeEnd; kind = scanner.NextNode(part)) {
        const std::string_view raw = content.substr(part.offset, part.length);
        if (kind == kXmlNodeText || kind == kXmlNodeWhitespace) {
            result += UnescapeText(raw);
        } else if (kind == kXmlNodeCdata) {
            // Nine characters of opening and three of "]]>" are cut off: "<![CDATA[a<b]]>" has 15,
            // leaving 3 from offset 9. For a section of 11 characters the minimum gives 8, so the
            // length becomes 0 instead of wrapping around.
            const std::size_t body = std::min<std::size_t>(9, raw.size() - 3);  // "<![CDATA["
            result += raw.substr(body, raw.size() - 3 - body);
        }
    }
    return result;
}
