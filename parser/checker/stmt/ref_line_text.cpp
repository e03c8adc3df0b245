// Text helpers of the line checks.
#include "parser/checker/stmt/ref_line_text.h"

#include "core/scanner/token_scanner.h"

namespace {

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 character that a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

// One trim for the line checks and the token scanner: blanks are every white space but
// the line break.
std::string TrimLeft(std::string text) { return CTokenScanner::TrimLeftBlanks(std::move(text)); }

namespace ref_text {

std::vector<std::string> SplitKeepingBreaks(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::string line;
    while (NextLineKeepingBreak(text, start, line)) lines.push_back(line);
    return lines;
}

bool NextLineKeepingBreak(std::string_view text, std::size_t& start, std::string& line) {
    if (start >= text.size()) return false;
    std::size_t stop = text.find('\n', start);
    const bool broken = stop != std::string_view::npos;
    if (!broken) stop = text.size();
    std::size_t end = stop;
    if (end > start && text[end - 1] == '\r') --end;
    line.assign(text.substr(start, end - start));
    if (broken) line += '\n';
    start = stop + 1;
    return true;
}

std::size_t CharBoundaryBefore(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    if (!IsContinuationByte(static_cast<unsigned char>(text[pos]))) return pos;
    // A lead byte at most three bytes back whose character reaches over pos.
    for (std::size_t back = 1; back <= 3 && back <= pos; ++back) {
        const std::size_t lead = pos - back;
        const auto c = static_cast<unsigned char>(text[lead]);
        if (IsContinuationByte(c)) continue;
        const std::size_t length = SequenceLength(c);
        if (length <= back || lead + length > text.size()) return pos;
        for (std::size_t i = lead + 1; i < lead + length; ++i) {
            if (!IsContinuationByte(static_cast<unsigned char>(text[i]))) return pos;
        }
        return lead;
    }
    return pos;
}

std::string LeadingPart(std::string_view text, std::size_t maxBytes) {
    return std::string(text.substr(0, CharBoundaryBefore(text, maxBytes)));
}

std::string WithoutLast(std::string_view text, std::size_t count) {
    if (text.size() <= count) return std::string();
    return std::string(text.substr(0, CharBoundaryBefore(text, text.size() - count)));
}

}  // namespace ref_text
