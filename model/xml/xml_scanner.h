#pragma once
// The scanner of the XML document: cuts the text into nodes (tags, text, comments, ...)
// and reads the attributes of a start tag. It never stores anything beyond one node.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Node kinds returned by XmlScanner::NextNode.
enum XmlNodeKind : int {
    kXmlNodeEnd = -2,          // end of text, nothing scanned
    kXmlNodeError = -1,        // syntax error; the node spans the faulty markup
    kXmlNodeEndTag = 0,
    kXmlNodeStartTag = 1,
    kXmlNodeText = 2,
    kXmlNodeWhitespace = 4,
    kXmlNodeCdata = 8,
    kXmlNodeProcessing = 16,
    kXmlNodeComment = 32,
    kXmlNodeDoctype = 64,
};

// Scanner match flags.
constexpr int kXmlMatchIgnoreCase = 0x8;
constexpr int kXmlTokenQuoted = 0x8000;

struct XmlNode {
    int kind = kXmlNodeEnd;
    std::size_t offset = 0;
    std::size_t length = 0;
    bool empty = false;         // start tag closed by "/>"
    std::size_t nameOffset = 0; // tag or processing-instruction name
    std::size_t nameLength = 0;
    std::string log;            // syntax records for this node
};

// One attribute as XmlScanner::FindAttribute sees it.
struct XmlAttributeSpan {
    bool found = false;
    bool hasValue = false;      // false: the name stands alone and is its own value
    bool quoted = false;
    std::size_t nameOffset = 0, nameLength = 0;
    std::size_t valueOffset = 0, valueLength = 0;   // without the quotes
    std::size_t tokenOffset = 0, tokenLength = 0;   // the value with its quotes, if any
    std::size_t afterLastToken = 0; // where a new attribute goes: after the tag's last token
};

inline bool IsXmlSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// True when token matches name: name's first token-length characters equal the token
// and the name ends there or goes on with one of " =/[]". ignoreCase folds ASCII letters
// until the first byte of 0x80 or above in the token.
bool XmlMatchName(std::string_view token, std::string_view name, bool ignoreCase);

class XmlScanner {
public:
    explicit XmlScanner(std::string_view document, std::size_t pos = 0) : text(document), position(pos) {}

    // Scans the node at the scan position and moves past it; returns its kind.
    int NextNode(XmlNode& node);
    // Matches the name of the last node scanned (XmlMatchName with the match flags).
    bool MatchName(std::string_view name) const;

    std::size_t Position() const { return position; }
    void SetMatchFlags(int matchFlags) { flags = matchFlags; }
    int MatchFlags() const { return flags; }

    // Looks for attribute name in the tag text [from, end), where from is the first
    // character after "<" (after "<?" for a processing instruction).
    static XmlAttributeSpan FindAttribute(std::string_view text, std::size_t from, std::size_t end,
                                          std::string_view name, bool ignoreCase = false);
    // Calls visit(span) for every attribute of the tag text [from, end), in order.
    static void ForEachAttribute(std::string_view text, std::size_t from, std::size_t end,
                                 const std::function<void(const XmlAttributeSpan&)>& visit);

private:
    void ScanText(XmlNode& node);
    void ScanStartTag(XmlNode& node);
    void ScanEndTag(XmlNode& node);
    void ScanProcessing(XmlNode& node);
    void ScanExclamation(XmlNode& node);
    void ScanDoctype(XmlNode& node);
    // Finds terminator ending with '>' from position p; returns the offset after it or npos.
    std::size_t FindTerminator(std::size_t nodeStart, std::size_t p, std::string_view term) const;
    std::size_t NameEnd(std::size_t p, std::string_view stops) const;
    void SyntaxError(XmlNode& node, const char* record, std::size_t fault);
    void Unterminated(XmlNode& node, const char* type);

    std::string_view text;
    std::size_t position;
    int flags = 0;
    std::size_t tokenOffset = 0, tokenLength = 0;
};

