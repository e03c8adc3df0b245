#pragma once
// DESIGN model/xml/: the XML document class CXmlDoc (this header; xml_doc_*.cpp by
// concern: navigate, edit, file, escape) over its parts: the scanner (xml_scanner.h), the element
// index (xml_index.h), entities and escapes (xml_entities.h), encodings and files
// (xml_encoding.h, xml_charsets.h, xml_file.h).
//
// The system's XML document: the whole document as one 8-bit text plus an index of its
// elements built by one parse. A three-level cursor (parent, current, child) walks the
// element tree; edits rewrite the text in place and correct the index, so the text is
// always the serialised document. No document type processing, namespaces or validation.
//
// Names and texts are UTF-8. An empty name in a seek means "any name". Results are bool
// or text ("" when there is nothing); what a parse, load or save found goes into the
// result log as a sequence of empty elements, one a record.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "model/xml/xml_index.h"

// Document flags: the byte-order mark of the file the document came from.
constexpr std::uint32_t kXmlDocUtf16Le = 0x1;
constexpr std::uint32_t kXmlDocUtf8Bom = 0x4;
constexpr std::uint32_t kXmlDocUtf16Be = 0x80;

// Flags of InsertElement.
constexpr int kXmlNoLineBreaks = 0x2;
constexpr int kXmlInsertChild = 0x4000;

struct XmlCursor {
    XmlElemId parent = 0;   // element whose children are walked; 0 = top level
    XmlElemId current = 0;  // selected element; 0 = none yet
    XmlElemId child = 0;    // selected child of the current element; 0 = none
};

class CXmlDoc {
public:
    CXmlDoc() = default;
    // Parses text (ParseText).
    explicit CXmlDoc(std::string_view text);

    // Replaces the document by text; null means the empty text and also frees the index.
    // Empties the result log and rebuilds the index; returns IsWellFormed().
    bool ParseText(const char* text = nullptr);
    bool ParseText(std::string_view text);
    // One well-formed top-level element and no syntax error.
    bool IsWellFormed() const;
    // Rebuilds the index from the text; returns IsWellFormed().
    bool BuildIndex();

    const std::string& GetText() const { return documentText; }
    const std::string& GetResultLog() const { return resultLog; }
    std::uint32_t GetFlags() const { return documentFlags; }
    const XmlElemIndex& GetIndex() const { return elementIndex; }
    // A number that changes with every edit, parse or load of the document and is never
    // handed out twice in a process: a table kept beside the document (an index of some of
    // its elements) is current while the stamp it was made at is the document's.
    std::uint64_t EditStamp() const { return editStamp; }

    // Appends one record to a result log (see the .cpp for which flag names which attribute).
    // number and number2 are left out when -1.
    static void AppendResultRecord(std::string& log, std::string_view record, const char* text,
                                   int flags, long long number = -1, long long number2 = -1);

    // Cursor.
    XmlCursor GetCursor() const { return cursor; }
    void SetCursor(XmlElemId parent, XmlElemId current, XmlElemId child);
    void SetCursor(const XmlCursor& position) { cursor = position; }
    // Next element under the parent position after the current one (or the first one).
    bool SeekElement(std::string_view name = {});
    // Next child of the current element after the child position (or the first one);
    // selects the first element first when none is selected.
    bool SeekChildElement(std::string_view name = {});
    // The last child of the current element of that name becomes the child position;
    // false (the cursor unchanged) when the current element has none.
    bool SeekLastChildElement(std::string_view name = {});
    bool Descend();
    bool Ascend();

    // Queries.
    std::string GetNodeName() const { return GetElementName(cursor.current); }
    std::string GetElementName(XmlElemId element) const;
    std::string GetAttributeValue(XmlElemId element, std::string_view name) const;
    std::string GetElementText(XmlElemId element) const;

    // Edits.
    bool PutAttributeValue(XmlElemId element, std::string_view name, std::string_view value,
                           int flags = 0);
    bool PutAttributeInt(XmlElemId element, std::string_view name, int value, int flags = 0);
    bool PutElementText(XmlElemId element, std::string_view text, int flags = 0);
    // A new element after the current one, or with kXmlInsertChild as a child of the
    // current element after the child position. An empty text makes it "<name/>".
    bool InsertElement(std::string_view name, std::string_view text = {}, int flags = 0);
    bool RemoveElement();
    bool RemoveChildElement();

    // Wrappers at a cursor position.
    std::string GetChildName() const { return GetElementName(cursor.child); }
    std::string GetChildText() const { return GetElementText(cursor.child); }
    std::string GetChildAttribute(std::string_view name) const {
        return GetAttributeValue(cursor.child, name);
    }
    std::string GetAttribute(std::string_view name) const {
        return GetAttributeValue(cursor.current, name);
    }
    bool PutAttribute(std::string_view name, std::string_view value) {
        return PutAttributeValue(cursor.current, name, value, 0);
    }
    bool PutAttributeFlags(std::string_view name, std::string_view value, int flags) {
        return PutAttributeValue(cursor.current, name, value, flags);
    }
    bool PutChildAttribute(std::string_view name, std::string_view value) {
        return PutAttributeValue(cursor.child, name, value, 0);
    }
    bool PutChildAttributeFlags(std::string_view name, std::string_view value, int flags) {
        return PutAttributeValue(cursor.child, name, value, flags);
    }
    bool PutChildAttributeInt(std::string_view name, int value) {
        return PutAttributeInt(cursor.child, name, value, 0);
    }
    bool PutAttributeIntFlags(std::string_view name, int value, int flags) {
        return PutAttributeInt(cursor.current, name, value, flags);
    }
    bool PutChildText(std::string_view text) { return PutElementText(cursor.child, text, 0); }
    bool AppendElement(std::string_view name, std::string_view text = {}, int flags = 0) {
        return InsertElement(name, text, flags);
    }
    bool AppendChildElement(std::string_view name, std::string_view text = {}, int flags = 0) {
        return InsertElement(name, text, flags | kXmlInsertChild);
    }

    // Escapes every character of set by its entity reference ("<&>" for element text,
    // "<&>'\"" for attribute values).
    static std::string EscapeText(std::string_view text, std::string_view set);
    // Decodes character references and the named references of HTML 4 plus "apos".
    static std::string UnescapeText(std::string_view text);

    // Files: the text is held as UTF-8 and written back in the encoding it came with.
    bool LoadFromFile(const std::string& path);
    bool SaveToFile(const std::string& path);
    // The encoding an XML declaration or an HTML meta charset names; "" when none.
    static std::string GetDeclaredEncoding(std::string_view text);

private:
    // Offsets and lengths in the index are 32-bit.
    static constexpr std::size_t kMaxText = std::numeric_limits<std::uint32_t>::max();
    struct TreeBuilder;

    void ResetIndex();
    void NoteEdit();
    XmlElemId ParseElements(std::size_t offset, XmlElemId enclosing);
    bool IsLive(XmlElemId element) const;
    XmlElemId PrevSibling(XmlElemId element) const;
    XmlElemId LastChild(XmlElemId parent) const;
    XmlElemId FindNextElement(XmlElemId parent, XmlElemId position, std::string_view name) const;
    // Tag name as seeks read it, and as the parser reads it (for writing end tags).
    std::string_view TagName(XmlElemId element) const;
    std::string_view StartTagName(XmlElemId element) const;

    bool ReplaceSpan(std::size_t offset, std::size_t length, std::string_view with);
    void AdjustOffsets(XmlElemId element, long long delta, bool withDescendants);
    // Calls visit(node) for every descendant of root in document order.
    template <typename Visit>
    void ForEachDescendant(XmlElemId root, Visit&& visit);
    void ShiftSubtree(XmlElemId root, long long delta, bool includeRoot);
    void LinkElement(XmlElemId element, XmlElemId parent, XmlElemId predecessor);
    void UnlinkElement(XmlElemId element);
    XmlElemId RemoveMarkup(XmlElemId element);
    bool InsertMarkup(XmlElemId parent, XmlElemId predecessor, std::string_view name,
                      std::string_view text, int flags, XmlElemId& inserted);
    // An element's markup and the lengths of its tags.
    struct ElementMarkup {
        std::string text;
        std::uint32_t startTagLength = 0;
        std::uint32_t endTagLength = 0;
    };
    static ElementMarkup MakeElementMarkup(std::string_view name, std::string_view text);
    // Where new markup goes (offset, and the characters it replaces) and how the parent
    // changes around it: unchanged, an empty-element tag <p/> or an unended start tag that
    // gets content and an end tag.
    struct InsertionPoint {
        enum ParentForm { kPlain, kEmptyParent, kUnendedParent };
        std::size_t offset = 0;
        std::size_t replaced = 0;
        ParentForm parentForm = kPlain;
        bool parentHasNoContent = false;
    };
    InsertionPoint FindInsertionPoint(XmlElemId parent, XmlElemId predecessor, bool breaks) const;

    std::string documentText;
    std::string resultLog;
    XmlCursor cursor;
    std::uint32_t documentFlags = 0;
    XmlElemIndex elementIndex;
    std::uint64_t editStamp = 0;
};
