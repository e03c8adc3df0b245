/*
 * Decodes UTF-8 so that report text can be repaired and measured in columns. Utf8SequenceAt is the
 * one decoder: AppendValidUtf8Text escapes the bytes for which it returns 0, and DisplayWidth
 * picks a width from its code point. The padding functions build on DisplayWidth, and the forms
 * that return a string wrap the appending ones. Repair text before padding it, since a stray byte
 * counts as one column but its escape takes four.
 */
#include "app/reports/report_text.h"

#include <algorithm>
#include <cstdint>

namespace reports {

namespace {

// The length of the valid UTF-8 sequence at `at` with its code point, or 0 when the bytes
// there are no valid sequence (overlong forms, surrogates and values above U+10FFFF included).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    // Bytes 80 to BF only continue a sequence, C0 and C1 could only begin overlong forms, and F5
    // upwards would pass U+10FFFF; they all end in the last branch.
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E4 B8 AD gives 4, then 0x138, then 0x4E2D.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // E0 80 80 decodes to 0, below the minimum 0x800, and is refused. codePoint is already
    // overwritten by then, so callers must look at the length first.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

bool IsCombining(char32_t c) {
    // U+200B is no combining mark, but as a zero-width space it takes no column either.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200B;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::string ValidUtf8Text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendValidUtf8Text(out, text);
    return out;
}

void AppendValidUtf8Text(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Start of the run not yet copied. For 'a', FF, 'b' the loop appends "a" and the escape
    // "\xFF", and the append after the loop adds "b".
    std::size_t validFrom = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = Utf8SequenceAt(text, at, codePoint);
        if (length != 0) {
            at += length;
            continue;
        }
        out.append(text, validFrom, at - validFrom);
        const auto byte = static_cast<unsigned char>(text[at]);
        const char escape[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F]};
        out.append(escape, sizeof escape);
        // Only the one bad byte is skipped, so a valid character right after a broken lead byte
        // survives.
        validFrom = ++at;
    }
    out.append(text, validFrom, text.size() - validFrom);
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        char32_t codePoint = 0;
        std::size_t length = Utf8SequenceAt(text, at, codePoint);
        if (length == 0) {
            // Not expected in report text (see ValidUtf8Text); a stray byte takes one column.
            length = 1;
            width += 1;
        } else if (IsWide(codePoint)) {
            width += 2;
        } else if (!IsCombining(codePoint)) {
            width += 1;
        }
        at += length;
    }
    return width;
}

std::string PadToDisplayWidth(std::string_view text, std::size_t width) {
    std::string out;
    out.reserve(std::max(text.size(), width));
    AppendPaddedToDisplayWidth(out, text, width);
    return out;
}

void AppendPaddedToDisplayWidth(std::string& out, std::string_view text, std::size_t width) {
    // The text must not be a view into `out`: this append may move the buffer before DisplayWidth
    // reads the text.
    out.append(text);
    const std::size_t shown = DisplayWidth(text);
    // The test also keeps the unsigned subtraction from wrapping when the text is wider than the
    // column.
    if (shown < width) out.append(width - shown, ' ');
}

}  // namespace reports
