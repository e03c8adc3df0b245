// CXmlDoc: the document text, the element index and the parse that builds it.
#include "model/xml/xml_doc.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/xml/xml_scanner.h"

namespace {

// The result log stops growing at this length.
constexpr std::size_t kLogLimit = 1000;

// Characters after which an open element's name still matches a shorter end tag name.
bool IsNameDelimiter(char c) { return c == '=' || c == '[' || c == ']'; }

}  // namespace

// The stack of open elements while the tree is built. End tags are matched through maps
// from name to open depths, so a lone end tag costs no walk over a deep stack.
struct CXmlDoc::TreeBuilder {
    struct Open {
        XmlElemId element;
        // A view into doc.documentText, as is every key of the maps, so the text must not change
        // while the builder is in use.
        std::string_view name;
    };

    CXmlDoc& doc;
    XmlElemId enclosing;
    std::vector<Open> stack;
    // Open names, and the prefixes of open names that end before one of "=[]".
    std::unordered_map<std::string_view, std::vector<std::size_t>> exact, prefixes;

    TreeBuilder(CXmlDoc& d, XmlElemId e) : doc(d), enclosing(e) { stack.reserve(7); }

    XmlElemId Innermost() const { return stack.empty() ? enclosing : stack.back().element; }

    // The stack index is the depth that the maps store. A name "a=b[c" pushed at depth 2 is
    // entered in exact under "a=b[c" and in prefixes under "a" and "a=b".
    void Push(XmlElemId element, std::string_view name) {
        const std::size_t depth = stack.size();
        stack.push_back({element, name});
        exact[name].push_back(depth);
        for (std::size_t p = 0; p < name.size(); ++p) {
            if (IsNameDelimiter(name[p])) prefixes[name.substr(0, p)].push_back(depth);
        }
    }

    // Undoes Push for the top element. Depths are pushed in ascending order, so the last entry of
    // each list belongs to it. Emptied lists stay in the maps, which is why Match tests them for
    // empty.
    void Pop() {
        const std::string_view name = stack.back().name;
        exact[name].pop_back();
        for (std::size_t p = 0; p < name.size(); ++p) {
            if (IsNameDelimiter(name[p])) prefixes[name.substr(0, p)].pop_back();
        }
        stack.pop_back();
    }

    // Depth of the innermost open element whose name the end tag name matches; -1 for none.
    long long Match(std::string_view token) const {
        long long best = -1;
        for (const auto* map : {&exact, &prefixes}) {
            auto found = map->find(token);
            if (found != map->end() && !found->second.empty()) {
                best = std::max(best, static_cast<long long>(found->second.back()));
            }
        }
        return best;
    }

    void StartTag(const XmlNode& node) {
        const XmlElemId element = doc.elementIndex.NewNode();
        if (element == 0) return;  // 2^32 elements: no room to index more
        XmlElemIndex& index = doc.elementIndex;
        XmlElemNode& entry = index[element];
        entry.start = static_cast<std::uint32_t>(node.offset);
        entry.startTagLength = static_cast<std::uint32_t>(node.length);
        entry.level = index[enclosing].level + static_cast<std::uint32_t>(stack.size());
        doc.LinkElement(element, Innermost(), doc.LastChild(Innermost()));
        if (node.empty) {
            index[element].length = static_cast<std::uint32_t>(node.length);
        } else {
            Push(element, std::string_view(doc.documentText).substr(node.nameOffset, node.nameLength));
        }
    }

    void EndTag(const XmlNode& node) {
        const std::string_view token =
            std::string_view(doc.documentText).substr(node.nameOffset, node.nameLength);
        const long long depth = Match(token);
        XmlElemIndex& index = doc.elementIndex;
        // A lone end tag is flagged and logged but leaves the stack alone, so the open elements
        // can still meet their own end tags.
        if (depth < 0) {
            index[0].flags |= kXmlIllFormed;
            index[Innermost()].flags |= kXmlErrorInside;
            AppendResultRecord(doc.resultLog, "lone_end_tag", std::string(token).c_str(), 0,
                               static_cast<long long>(node.offset));
            return;
        }
        XmlElemNode& matched = index[stack[depth].element];
        // Runs from the start tag's first character to the end tag's last: start 10 and a
        // 4-character end tag at offset 40 give 34.
        matched.length = static_cast<std::uint32_t>(node.offset + node.length - matched.start);
        matched.endTagLength = static_cast<std::uint32_t>(node.length);
        // Elements opened inside the matched one and still open are closed first; this also brings
        // the matched one to the top, where Pop removes it.
        if (static_cast<std::size_t>(depth) + 1 < stack.size()) CloseUnended(depth + 1, node.offset + 2);
        Pop();
    }

    void SyntaxError(const XmlNode& node) {
        doc.elementIndex[0].flags |= kXmlIllFormed;
        doc.elementIndex[Innermost()].flags |= kXmlErrorInside;
        if (doc.resultLog.size() < kLogLimit) doc.resultLog += node.log;
    }

    // Closes the open elements from depth on as unended, innermost first: each one's
    // children move up to follow it. Done as one splice, so nested unended elements
    // cost time in proportion to their number, not its square.
    void CloseUnended(std::size_t depth, std::size_t offset2) {
        XmlElemIndex& index = doc.elementIndex;
        index[0].flags |= kXmlIllFormed;
        for (std::size_t i = stack.size(); i-- > depth;) {
            const XmlElemNode& e = index[stack[i].element];
            AppendResultRecord(doc.resultLog, "unended_start_tag", std::string(stack[i].name).c_str(), 0,
                               e.start, static_cast<long long>(offset2));
        }
        const XmlElemId parent = depth > 0 ? stack[depth - 1].element : enclosing;
        XmlElemId tail = stack[depth].element;  // the parent's last child
        bool errorInside = false;
        // Works from the outermost unended element inwards. If r holds a, a holds b and b holds x,
        // with a and b unended, tail starts at a, b is hung after a, then x after b, and r ends up
        // with a, b, x.
        for (std::size_t i = depth; i < stack.size(); ++i) {
            XmlElemNode& e = index[stack[i].element];
            e.length = e.startTagLength;
            e.endTagLength = 0;
            e.flags |= kXmlUnended;
            // The content in which the error lies now belongs to the parent, so the flag moves
            // there as well.
            if (e.flags & kXmlErrorInside) {
                errorInside = true;
                e.flags &= ~kXmlErrorInside;
            }
            const XmlElemId first = e.firstChild;
            if (first == 0) continue;
            e.firstChild = 0;
            // A first child's prevSibling holds the last child of its list, so it is read before
            // the splice below overwrites it.
            const XmlElemId last = index[first].prevSibling;
            index[first].flags &= ~kXmlFirstChild;
            index[first].prevSibling = tail;
            index[tail].nextSibling = first;
            for (XmlElemId k = first; k != 0; k = index[k].nextSibling) index[k].parent = parent;
            tail = last;
        }
        // Restores that link for the parent, whose list now has a new last child.
        index[index[parent].firstChild].prevSibling = tail;
        if (errorInside) index[parent].flags |= kXmlErrorInside;
        while (stack.size() > depth) Pop();
    }
};

CXmlDoc::CXmlDoc(std::string_view text) { ParseText(text); }

bool CXmlDoc::ParseText(const char* text) {
    if (text == nullptr) {
        elementIndex.Clear();
        documentText.clear();
        resultLog.clear();
        return BuildIndex();
    }
    return ParseText(std::string_view(text));
}

bool CXmlDoc::ParseText(std::string_view text) {
    documentText.assign(text);
    resultLog.clear();
    return BuildIndex();
}

bool CXmlDoc::IsWellFormed() const {
    if (elementIndex.Capacity() == 0) return false;
    const XmlElemNode& document = elementIndex[0];
    // Exactly one root is required: a text without elements fails on firstChild, and one with two
    // top-level elements fails on nextSibling, although neither case sets the flag.
    return (document.flags & kXmlIllFormed) == 0 && document.firstChild != 0 &&
           elementIndex[document.firstChild].nextSibling == 0;
}

void CXmlDoc::NoteEdit() {
    // One counter serves all documents, so no two edits share a stamp, even in different documents
    // or threads.
    static std::atomic<std::uint64_t> lastStamp{0};
    editStamp = ++lastStamp;
}

void CXmlDoc::ResetIndex() {
    NoteEdit();
    cursor = XmlCursor{};
    elementIndex.ResetNextFree();
    // Sizes the index by an estimate of one element per 64 characters plus 8: a text of 6400
    // characters asks for 108. It comes before the write to element 0, which needs the room.
    elementIndex.Grow(static_cast<std::uint32_t>(documentText.size() / 64 + 8));
    elementIndex[0] = XmlElemNode{};
}

bool CXmlDoc::BuildIndex() {
    // A text beyond 32-bit offsets cannot be indexed; it stays without elements.
    if (documentText.size() > kMaxText) documentText.clear();
    ResetIndex();
    if (documentText.empty()) return false;
    const XmlElemId first = ParseElements(0, 0);
    elementIndex[0].length = static_cast<std::uint32_t>(documentText.size());
    if (first == 0) {
        AppendResultRecord(resultLog, "no_root_element", nullptr, 0);
    } else if (elementIndex[first].nextSibling != 0) {
        AppendResultRecord(resultLog, "root_has_sibling", nullptr, 0);
    }
    cursor = XmlCursor{};
    return IsWellFormed();
}

// Scans from offset and lets the builder hang what it finds under enclosing. The loop ends only at
// kXmlNodeEnd, so an error node is recorded and scanning goes on.
XmlElemId CXmlDoc::ParseElements(std::size_t offset, XmlElemId enclosing) {
    TreeBuilder builder(*this, enclosing);
    XmlScanner scanner(documentText, offset);
    XmlNode node;
    while (true) {
        switch (scanner.NextNode(node)) {
            case kXmlNodeStartTag:
                builder.StartTag(node);
                break;
            case kXmlNodeEndTag:
                builder.EndTag(node);
                break;
            case kXmlNodeError:
                builder.SyntaxError(node);
                break;
            case kXmlNodeEnd:
                // Whatever is still open at the end of the text is unended; depth 0 makes
                // enclosing the parent of its children.
                if (!builder.stack.empty()) builder.CloseUnended(0, documentText.size());
                return elementIndex[enclosing].firstChild;
            default:
                break;  // text, whitespace, CDATA, comments, processing instructions, DOCTYPE
        }
    }
}

// The log is itself XML text: it is parsed into a temporary document, changed there and written
// back at the end, so the early returns leave it as it was.
void CXmlDoc::AppendResultRecord(std::string& log, std::string_view record, const char* text,
                                 int flags, long long number, long long number2) {
    if (log.size() >= kLogLimit) return;
    // A log of several records makes this parse call AppendResultRecord for root_has_sibling on
    // the temporary document's own empty log. Parsing that empty text returns before anything is
    // logged, which ends the recursion.
    CXmlDoc records(log);
    XmlElemId target = 0;
    if (flags & 0x20) {
        // Update the first record of that name.
        if (records.SeekElement(record)) target = records.cursor.current;
    }
    if (target == 0) {
        while (records.SeekElement()) {
        }
        if (!records.InsertElement(record, {}, kXmlNoLineBreaks)) return;
        target = records.cursor.current;
    }
    if (text != nullptr) {
        const char* name = (flags & 0x2)    ? "type"
                           : (flags & 0x8)  ? "encoding"
                           : (flags & 0x40) ? "msg"
                                            : "tagname";
        records.PutAttributeValue(target, name, text);
    }
    // With 0x4, 0x1 or 0x10 the number is written whatever its value; otherwise it is an offset,
    // and -1 means that there is none. A lone end tag found at offset 12 thus gets an offset
    // attribute of 12.
    if (flags & (0x4 | 0x1 | 0x10)) {
        const char* name = (flags & 0x4) ? "n" : (flags & 0x1) ? "count" : "length";
        records.PutAttributeValue(target, name, std::to_string(number));
    } else if (number != -1) {
        records.PutAttributeValue(target, "offset", std::to_string(number));
    }
    if (number2 != -1) records.PutAttributeValue(target, "offset2", std::to_string(number2));
    log = std::move(records.documentText);
}
