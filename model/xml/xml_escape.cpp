// CXmlDoc: escaping and decoding of text and attribute values.
#include <string>

#include "model/xml/xml_doc.h"
#include "model/xml/xml_entities.h"

namespace {

// A reference name is at most this long: "&" name ";".
constexpr std::size_t kMaxReferenceName = 9;

// An empty result means the character has no entity, which EscapeText takes as "copy unchanged".
std::string_view EntityFor(char c) {
    switch (c) {
        case '<': return "&lt;";
        case '&': return "&amp;";
        case '>': return "&gt;";
        case '\'': return "&apos;";
        case '"': return "&quot;";
        default: return {};
    }
}

int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Code point of a character reference name ("#65", "#x41"); 0 when it is none.
std::uint32_t NumericReference(std::string_view name) {
    if (name.size() < 2 || name[0] != '#') return 0;
    int base = 10;
    std::size_t i = 1;
    if (name[1] == 'x' || name[1] == 'X') {
        base = 16;
        i = 2;
    }
    // "#x" without digits is not a reference.
    if (i >= name.size()) return 0;
    std::uint32_t value = 0;  // at most 8 digits: no overflow
    for (; i < name.size(); ++i) {
        const int digit = DigitValue(name[i], base);
        if (digit < 0) return 0;
        value = value * base + digit;
    }
    return value;
}

// Expects a code point that IsEncodable accepts. U+20AC falls in the three-byte range: 20AC >> 12
// is 2, giving E2, and the two lower groups of six bits give 82 and AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code points that have a UTF-8 form: not 0, not a surrogate, not beyond U+10FFFF.
bool IsEncodable(std::uint32_t cp) { return cp != 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

}  // namespace

// Only characters that are in set and have an entity are replaced. References already present get
// no special treatment: with '&' in set, "&lt;" becomes "&amp;lt;".
std::string CXmlDoc::EscapeText(std::string_view text, std::string_view set) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (set.find(c) != std::string_view::npos && !EntityFor(c).empty()) {
            out += EntityFor(c);
        } else {
            out += c;
        }
    }
    return out;
}

// Decodes in a single pass and does not look at its own output again, so "&amp;lt;" gives "&lt;"
// and not "<".
std::string CXmlDoc::UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        std::size_t end = i + 1;
        // The length bound keeps a stray '&' from causing a scan of the remaining text, and a
        // non-ASCII byte ends the search early. A ten-character name leaves the loop but is
        // refused by the test below.
        while (end < text.size() && end - i - 1 <= kMaxReferenceName && text[end] != ';' &&
               static_cast<unsigned char>(text[end]) < 0x80) {
            ++end;
        }
        if (end < text.size() && text[end] == ';' && end - i - 1 <= kMaxReferenceName) {
            const std::string_view name = text.substr(i + 1, end - i - 1);
            const std::uint32_t cp = name.empty() ? 0
                                     : name[0] == '#' ? NumericReference(name)
                                                      : LookupXmlEntity(name);
            // Unknown names and malformed numbers arrive as 0, so they fail here together with
            // "&#0;" and surrogates.
            if (IsEncodable(cp)) {
                AppendUtf8(out, cp);
                // Leaves i on the ';', which the loop's own increment then passes.
                i = end;
                continue;
            }
        }
        // Only the '&' is consumed, so a reference inside the rejected stretch is still found:
        // "&&lt;" becomes "&<".
        out += '&';  // not a reference: stays as written
    }
    return out;
}
