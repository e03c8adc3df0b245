/*
 * Cuts XML text into nodes one at a time and reads the attributes inside a tag. NextNode picks a
 * Scan method from the characters at the scan position; that method sets the node's kind and
 * length, and the length moves the position on. Malformed or unfinished markup becomes an error
 * node with a log record, and scanning can continue behind it, so a caller can loop until
 * kXmlNodeEnd. The attribute functions are static and share one walk over a given range, which
 * leaves the scan position alone. Offsets count from the start of the whole text.
 */
#include "model/xml/xml_scanner.h"

#include <algorithm>

#include "model/xml/xml_doc.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool IsQuote(unsigned char c) { return c == '"' || c == '\''; }

// '<' followed by one of these opens a start tag.
bool StartsTag(unsigned char c) { return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || c >= 'a'; }

bool IsOneOf(unsigned char c, std::string_view set) { return set.find(static_cast<char>(c)) != npos; }

std::size_t SkipSpace(std::string_view text, std::size_t p, std::size_t end) {
    while (p < end && IsXmlSpace(static_cast<unsigned char>(text[p]))) ++p;
    return p;
}

// A quoted token from the quote at p: fills the value span, returns the offset after it.
std::size_t QuotedToken(std::string_view text, std::size_t p, std::size_t end, std::size_t& start,
                        std::size_t& length) {
    const char quote = text[p];
    start = p + 1;
    // The search is cut off at end, so a quote in later markup cannot close this token; an
    // unclosed token runs to end.
    std::size_t close = text.substr(0, end).find(quote, start);
    if (close == npos) close = end;
    length = close - start;
    return close < end ? close + 1 : end;
}

// The walk behind FindAttribute and ForEachAttribute. It first skips the tag name at from, then
// takes one token per round. With wanted set it returns at the first matching name; with visit set
// it reports each token in order.
XmlAttributeSpan ScanAttributes(std::string_view text, std::size_t from, std::size_t end,
                                const std::string_view* wanted, bool ignoreCase,
                                const std::function<void(const XmlAttributeSpan&)>* visit) {
    end = std::min(end, text.size());
    std::size_t p = from;
    while (p < end && !IsOneOf(static_cast<unsigned char>(text[p]), "= \t\n\r>/?")) ++p;
    XmlAttributeSpan result;
    result.afterLastToken = p;
    while (true) {
        p = SkipSpace(text, p, end);
        if (p >= end) break;
        const unsigned char c = static_cast<unsigned char>(text[p]);
        if (c == '/' || c == '>' || c == '?') break;
        XmlAttributeSpan span;
        if (IsQuote(c)) {
            p = QuotedToken(text, p, end, span.nameOffset, span.nameLength);
        } else {
            // A token that starts with '=' gets an empty name here. The '=' is consumed further
            // down, so the loop still advances.
            span.nameOffset = p;
            while (p < end && !IsOneOf(static_cast<unsigned char>(text[p]), "= \t\n\r>/?")) ++p;
            span.nameLength = p - span.nameOffset;
        }
        span.tokenOffset = span.nameOffset;
        span.tokenLength = span.nameLength;
        // The look-ahead uses q, not p: when no '=' follows, the blanks stay out of
        // afterLastToken.
        std::size_t q = SkipSpace(text, p, end);
        if (q < end && text[q] == '=') {
            q = SkipSpace(text, q + 1, end);
            span.hasValue = true;
            span.tokenOffset = q;
            if (q < end && IsQuote(static_cast<unsigned char>(text[q]))) {
                span.quoted = true;
                p = QuotedToken(text, q, end, span.valueOffset, span.valueLength);
            } else {
                // Only a blank or '>' stops an unquoted value, so a '/' belongs to it. In b=c/>
                // the value is "c/", in line with ScanStartTag, which does not count such a tag as
                // empty.
                span.valueOffset = q;
                while (q < end && !IsXmlSpace(static_cast<unsigned char>(text[q])) && text[q] != '>') ++q;
                span.valueLength = q - span.valueOffset;
                p = q;
            }
            span.tokenLength = p - span.tokenOffset;
        } else {
            span.valueOffset = span.nameOffset;
            span.valueLength = span.nameLength;
        }
        result.afterLastToken = p;
        span.afterLastToken = p;
        if (visit) (*visit)(span);
        if (wanted && XmlMatchName(text.substr(span.nameOffset, span.nameLength), *wanted, ignoreCase)) {
            span.found = true;
            return span;
        }
    }
    // Nothing matched: found stays false, but afterLastToken is still usable as an insertion
    // point. For the tag text a b="1" /> scanned from 0 it is 7, just behind the closing quote.
    return result;
}

}  // namespace

// The name may be a longer path: token "item" matches "item/sub" and "item[2]" but not "items".
// Folding is switched off inside the loop, so letters before the first non-ASCII byte still
// compare without case while later ones must be equal.
bool XmlMatchName(std::string_view token, std::string_view name, bool ignoreCase) {
    if (token.size() > name.size()) return false;
    bool folding = ignoreCase;
    for (std::size_t i = 0; i < token.size(); ++i) {
        const unsigned char t = static_cast<unsigned char>(token[i]);
        const unsigned char n = static_cast<unsigned char>(name[i]);
        if (t >= 0x80) folding = false;
        if (folding ? Lower(t) != Lower(n) : t != n) return false;
    }
    return token.size() == name.size() ||
           IsOneOf(static_cast<unsigned char>(name[token.size()]), " =/[]");
}

bool XmlScanner::MatchName(std::string_view name) const {
    return XmlMatchName(text.substr(tokenOffset, tokenLength), name,
                        (flags & kXmlMatchIgnoreCase) != 0);
}

XmlAttributeSpan XmlScanner::FindAttribute(std::string_view text, std::size_t from, std::size_t end,
                                           std::string_view name, bool ignoreCase) {
    return ScanAttributes(text, from, end, &name, ignoreCase, nullptr);
}

void XmlScanner::ForEachAttribute(std::string_view text, std::size_t from, std::size_t end,
                                  const std::function<void(const XmlAttributeSpan&)>& visit) {
    ScanAttributes(text, from, end, nullptr, false, &visit);
}

int XmlScanner::NextNode(XmlNode& node) {
    node = XmlNode{};
    node.offset = position;
    // Starts with an empty token, so a text node does not keep the name of the tag before it.
    tokenOffset = position;
    tokenLength = 0;
    const std::size_t n = text.size();
    if (position >= n) {
        node.kind = kXmlNodeEnd;
        return node.kind;
    }
    if (text[position] != '<') {
        ScanText(node);
    } else if (position + 1 >= n) {
        Unterminated(node, "tag");
    } else {
        const unsigned char c = static_cast<unsigned char>(text[position + 1]);
        if (c == '/') {
            ScanEndTag(node);
        } else if (c == '?') {
            ScanProcessing(node);
        } else if (c == '!') {
            ScanExclamation(node);
        } else if (StartsTag(c)) {
            // StartsTag also accepts bytes of 0x80 and above, so names beginning with a non-ASCII
            // UTF-8 character get here.
            ScanStartTag(node);
        } else {
            SyntaxError(node, "first_tag_syntax", position + 1);
        }
    }
    node.nameOffset = tokenOffset;
    node.nameLength = tokenLength;
    // Every branch above leaves a length of at least 1, error nodes included, so repeated calls
    // reach the end of the text.
    position = node.offset + node.length;
    return node.kind;
}

void XmlScanner::ScanText(XmlNode& node) {
    const std::size_t n = text.size();
    std::size_t p = position;
    bool blank = true;
    while (p < n && text[p] != '<') {
        const unsigned char c = static_cast<unsigned char>(text[p]);
        ++p;
        if (!IsXmlSpace(c)) blank = false;
        // A '>' ends the node and is part of it: "a>b" before a tag comes out as two text nodes,
        // "a>" and "b".
        if (c == '>') break;
    }
    node.kind = blank ? kXmlNodeWhitespace : kXmlNodeText;
    node.length = p - position;
}

std::size_t XmlScanner::NameEnd(std::size_t p, std::string_view stops) const {
    while (p < text.size() && !IsOneOf(static_cast<unsigned char>(text[p]), stops)) ++p;
    return p;
}

void XmlScanner::ScanStartTag(XmlNode& node) {
    const std::size_t n = text.size();
    tokenOffset = position + 1;
    const std::size_t nameEnd = NameEnd(tokenOffset, " \t\n\r/>");
    tokenLength = nameEnd - tokenOffset;
    // Tracks where a quote has meaning: only as the first non-blank character after '='. Anywhere
    // else a quote is an ordinary character and does not hide a '>'.
    enum { kPlain, kAfterEquals, kUnquoted } state = kPlain;
    for (std::size_t p = nameEnd; p < n; ++p) {
        const unsigned char c = static_cast<unsigned char>(text[p]);
        if (state == kAfterEquals && IsQuote(c)) {
            const std::size_t close = text.find(static_cast<char>(c), p + 1);
            if (close == npos) break;
            // Jumps over the quoted value, so a '>' inside it does not end the tag: <a b="x>y"> is
            // one node.
            p = close;
            state = kPlain;
            continue;
        }
        if (c == '>') {
            node.kind = kXmlNodeStartTag;
            node.length = p + 1 - position;
            // "/>" closes an empty element only right after the name, a blank or a quote.
            if (state == kPlain && p - 1 >= nameEnd && text[p - 1] == '/') {
                const std::size_t slash = p - 1;
                node.empty = slash == nameEnd ||
                             IsXmlSpace(static_cast<unsigned char>(text[slash - 1])) ||
                             IsQuote(static_cast<unsigned char>(text[slash - 1]));
            }
            return;
        }
        if (state == kPlain) {
            if (c == '=') state = kAfterEquals;
        } else if (state == kAfterEquals) {
            if (!IsXmlSpace(c)) state = kUnquoted;
        } else if (IsXmlSpace(c)) {
            state = kPlain;
        }
    }
    Unterminated(node, "start_tag");
}

void XmlScanner::ScanEndTag(XmlNode& node) {
    tokenOffset = position + 2;
    tokenLength = NameEnd(tokenOffset, " \t\n\r/>") - tokenOffset;
    // Quotes are not considered in an end tag; the first '>' closes it.
    const std::size_t close = text.find('>', position + 2);
    if (close == npos) return Unterminated(node, "end_tag");
    node.kind = kXmlNodeEndTag;
    node.length = close + 1 - position;
}

std::size_t XmlScanner::FindTerminator(std::size_t nodeStart, std::size_t p,
                                       std::string_view term) const {
    // Tries each '>' in turn and checks that the terminator ends there. The distance test keeps
    // the opening from serving as its own end: in "<?>" the '>' is 2 characters in, not more than
    // the 2 of "?>", so the search goes on.
    for (std::size_t q = text.find('>', p); q != npos; q = text.find('>', q + 1)) {
        // The '>' must lie further into the node than the terminator is long.
        if (q - nodeStart > term.size() && text.compare(q + 1 - term.size(), term.size(), term) == 0) {
            return q + 1;
        }
    }
    return npos;
}

void XmlScanner::ScanProcessing(XmlNode& node) {
    tokenOffset = position + 2;
    tokenLength = NameEnd(tokenOffset, " \t\n\r?>") - tokenOffset;
    const std::size_t after = FindTerminator(position, position + 2, "?>");
    if (after == npos) return Unterminated(node, "processing_instruction");
    node.kind = kXmlNodeProcessing;
    node.length = after - position;
}

void XmlScanner::ScanExclamation(XmlNode& node) {
    const std::size_t n = text.size();
    // Each character is checked for existence before it is read, here and below, so text that
    // breaks off inside the opening is reported as unterminated.
    if (position + 2 >= n) return Unterminated(node, "tag");
    const char c = text[position + 2];
    if (c == '-') {
        if (position + 3 >= n) return Unterminated(node, "comment");
        if (text[position + 3] != '-') return SyntaxError(node, "comment_tag_syntax", position + 3);
        const std::size_t after = FindTerminator(position, position + 4, "-->");
        if (after == npos) return Unterminated(node, "comment");
        node.kind = kXmlNodeComment;
        node.length = after - position;
    } else if (c == '[') {
        if (position + 3 >= n) return Unterminated(node, "cdata_section");
        if (text[position + 3] != 'C') return SyntaxError(node, "cdata_section_syntax", position + 3);
        const std::size_t after = FindTerminator(position, position + 4, "]]>");
        if (after == npos) return Unterminated(node, "cdata_section");
        node.kind = kXmlNodeCdata;
        node.length = after - position;
    } else if (c == 'D') {
        ScanDoctype(node);
    } else {
        SyntaxError(node, "exclamation_tag_syntax", position + 2);
    }
}

void XmlScanner::ScanDoctype(XmlNode& node) {
    const std::size_t n = text.size();
    std::size_t p = position + 3;
    while (p < n) {
        const char c = text[p];
        // Reached only outside inner declarations and comments, because the branches below move p
        // past them as a whole. In <!DOCTYPE a [<!ENTITY b "x>y">]> only the last '>' gets here.
        if (c == '>') {
            node.kind = kXmlNodeDoctype;
            node.length = p + 1 - position;
            return;
        }
        if (c != '<' || p + 1 >= n || text[p + 1] != '!') {
            ++p;
            continue;
        }
        // An inner declaration or comment; neither ends the document type declaration.
        if (p + 2 >= n) break;
        const char kind = text[p + 2];
        if (kind == 'E' || kind == 'A' || kind == 'N') {
            // Holds the open quote character, or 0 outside quotes. Only the same character closes
            // it, so an apostrophe within double quotes changes nothing.
            char quote = 0;
            std::size_t q = p + 3;
            for (; q < n; ++q) {
                const char d = text[q];
                if (quote) {
                    if (d == quote) quote = 0;
                } else if (d == '"' || d == '\'') {
                    quote = d;
                } else if (d == '>') {
                    break;
                }
            }
            // No closing '>' was found, so the whole declaration is reported as unterminated after
            // the loop.
            if (q >= n) break;
            p = q + 1;
        } else if (kind == '-') {
            if (p + 3 >= n) break;
            if (text[p + 3] != '-') return SyntaxError(node, "comment_tag_syntax", p + 3);
            const std::size_t after = FindTerminator(p, p + 4, "-->");
            if (after == npos) break;
            p = after;
        } else {
            // The fault lies inside, but the error node still starts at the "<!D". Scanning
            // resumes behind the faulty inner markup, so the rest of the declaration is read as
            // separate nodes.
            return SyntaxError(node, "doctype_tag_syntax", p + 2);
        }
    }
    Unterminated(node, "document_type");
}

// The record carries the node's start, not the fault's position; fault only sets where the search
// for the node's end begins. It must lie behind the node's '<', or the length could become 0. For
// "<1 <a>" the node is "<1 ", and <a> is scanned next as a normal tag.
void XmlScanner::SyntaxError(XmlNode& node, const char* record, std::size_t fault) {
    CXmlDoc::AppendResultRecord(node.log, record, nullptr, 0, static_cast<long long>(node.offset));
    node.kind = kXmlNodeError;
    // The faulty markup runs to just after the next '>' or to just before the next '<'.
    std::size_t q = text.find_first_of("<>", fault);
    if (q == npos) {
        node.length = text.size() - node.offset;
    } else {
        node.length = (text[q] == '>' ? q + 1 : q) - node.offset;
    }
}

void XmlScanner::Unterminated(XmlNode& node, const char* type) {
    CXmlDoc::AppendResultRecord(node.log, "unterminated_tag_syntax", type, 0x2,
                                static_cast<long long>(node.offset));
    node.kind = kXmlNodeError;
    // Takes all remaining text, so the next call to NextNode returns kXmlNodeEnd.
    node.length = text.size() - node.offset;
}
