// CXmlDoc: loading and saving files, and finding the encoding a text declares.
#include <string>

#include "model/xml/xml_doc.h"
#include "model/xml/xml_file.h"
#include "model/xml/xml_scanner.h"

namespace {

// The size test restricts a match to names of equal length, whatever XmlMatchName accepts by
// itself.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return XmlMatchName(a, b, true) && a.size() == b.size();
}

bool IsWordSeparator(char c) {
    return c == '<' || c == '>' || c == '=' || c == '\\' || c == '/' || c == '?' || c == '!' ||
           c == '"' || c == '\'' || c == ';';
}

// The charset a meta content value names: the word after "charset" and "=".
// found is false when the value names none.
std::string CharsetOfContent(std::string_view content, bool& found) {
    // Word by word, a small state machine looks for "charset", then "=", then the value. For
    // "text/html; charset=utf-8" the words are text, /, html, ;, charset, = and utf-8, and the
    // last one is returned. A value that ends right after "=" leaves found false.
    enum { kSeeking, kAfterCharset, kAfterEquals } state = kSeeking;
    found = false;
    std::size_t i = 0;
    while (i < content.size()) {
        if (IsXmlSpace(static_cast<unsigned char>(content[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // A separator is a word of its own, one character long, which lets "=" be compared as a
        // word below. Other words run up to the next space or separator.
        if (!IsWordSeparator(content[i])) {
            while (end < content.size() && !IsXmlSpace(static_cast<unsigned char>(content[end])) &&
                   !IsWordSeparator(content[end])) {
                ++end;
            }
        }
        const std::string_view word = content.substr(i, end - i);
        i = end;
        if (state == kAfterEquals) {
            found = true;
            return std::string(word);
        }
        if (state == kAfterCharset && word == "=") {
            state = kAfterEquals;
        } else {
            // A word out of sequence restarts the search, but a repeated "charset" still counts as
            // the start of a new match.
            state = EqualsIgnoreCase(word, "charset") ? kAfterCharset : kSeeking;
        }
    }
    return {};
}

}  // namespace

// An XML declaration at the very start of the text settles the answer. Without one, the text is
// examined as HTML, and only a Content-Type meta element before the end of the head counts. An
// empty result means that nothing was declared.
std::string CXmlDoc::GetDeclaredEncoding(std::string_view text) {
    XmlScanner scanner(text);
    scanner.SetMatchFlags(kXmlMatchIgnoreCase);
    XmlNode node;
    bool firstStartTag = true;
    while (true) {
        switch (scanner.NextNode(node)) {
            case kXmlNodeEnd:
            case kXmlNodeError:
                return {};
            case kXmlNodeProcessing:
                if (node.offset == 0 && scanner.MatchName("xml")) {
                    // The search range starts behind "<?" and ends with the node, so attributes of
                    // later nodes cannot match.
                    const XmlAttributeSpan span = XmlScanner::FindAttribute(
                        text, node.offset + 2, node.offset + node.length, "encoding", true);
                    // A declaration without an encoding ends the search; no meta element is
                    // consulted after it.
                    if (!span.found) return {};
                    return std::string(text.substr(span.valueOffset, span.valueLength));
                }
                break;
            case kXmlNodeStartTag: {
                // The first start tag decides whether the text is HTML. For any other root element
                // the search stops here instead of scanning the whole document.
                if (firstStartTag) {
                    firstStartTag = false;
                    if (!scanner.MatchName("html")) return {};
                    break;
                }
                if (!scanner.MatchName("meta")) break;
                const std::size_t from = node.offset + 1, end = node.offset + node.length;
                const XmlAttributeSpan equiv = XmlScanner::FindAttribute(text, from, end, "http-equiv", true);
                if (!equiv.found ||
                    !EqualsIgnoreCase(text.substr(equiv.valueOffset, equiv.valueLength), "Content-Type")) {
                    break;
                }
                const XmlAttributeSpan content = XmlScanner::FindAttribute(text, from, end, "content", true);
                // A Content-Type meta without a content attribute ends the search, whereas one
                // whose content names no charset lets it go on to the next node.
                if (!content.found) return {};
                bool found = false;
                std::string charset =
                    CharsetOfContent(text.substr(content.valueOffset, content.valueLength), found);
                if (found) return charset;
                break;
            }
            case kXmlNodeEndTag:
                if (scanner.MatchName("head")) return {};
                break;
            default:
                break;
        }
    }
}

bool CXmlDoc::LoadFromFile(const std::string& path) {
    CXmlFile file(documentFlags);
    std::string text;
    const bool read = file.ReadTextFile(path, text);
    // Flags and log are taken over before the result is tested, so a failed load also leaves its
    // error records in resultLog.
    documentFlags = file.Flags();
    resultLog = file.Log();
    if (!read) {
        // A failed load leaves an empty document without index.
        documentText.clear();
        elementIndex.Clear();
        cursor = XmlCursor{};
        NoteEdit();
        return false;
    }
    documentText = std::move(text);
    // The result is that of the indexing, so a file that was read without error can still give
    // false.
    return BuildIndex();
}

// The flags passed in carry the byte-order mark noted at loading, which is how a saved file gets
// the same mark again. The index plays no part: documentText is written as it stands.
bool CXmlDoc::SaveToFile(const std::string& path) {
    CXmlFile file(documentFlags);
    const bool written = file.WriteTextFile(path, documentText);
    documentFlags = file.Flags();
    resultLog = file.Log();
    return written;
}
