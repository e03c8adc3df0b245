// Writing tokens to the echo stream and copying their text.
#include "core/scanner/token_check.h"
#include "core/scanner/token_scanner.h"

using token_check::AtEndPos;

namespace {

// Writes the characters of the range, one contiguous run per block; returns the last
// character written (0 for an empty range).
char WriteRange(std::ostream* target, const TokenRange& range) {
    char last = 0;
    BrenStream::iterator pos = range.first;
    const char* runStart = pos.ptr;
    const char* runEnd = pos.ptr;
    while (!AtEndPos(pos, range.second)) {
        last = *pos;
        runEnd = pos.ptr + 1;
        ++pos;
        if (pos.ptr != runEnd) {  // moved to another block
            if (target != nullptr) target->write(runStart, runEnd - runStart);
            runStart = runEnd = pos.ptr;
        }
    }
    if (target != nullptr && runEnd != runStart) target->write(runStart, runEnd - runStart);
    return last;
}

}  // namespace

void CTokenScanner::Write(const char* text, std::size_t count) {
    if (out != nullptr) out->write(text, count);
}

void CTokenScanner::WriteLineBreak() { Write("\n", 1); }

void CTokenScanner::EmitToken(TokenRange range, std::ostream* stream) {
    std::ostream* target = stream != nullptr ? stream : out;
    char last = WriteRange(target, range);
    iterator after = range.second;
    if (after == streamEnd || after.ptr == nullptr) return;
    if (char_class::IsBlank(*after) && target != nullptr) target->put(' ');
    if (mode != 31 || last != ';') return;
    // After a ';': a line break unless the line ends here or a comment follows.
    while (!AtEndPos(after, streamEnd) && char_class::IsBlank(*after) && *after != '\r') ++after;
    if (!AtEndPos(after, streamEnd)) {
        char c = *after;
        if (c == '\n' || c == '\r' || c == '/') return;
    }
    if (target != nullptr) target->put('\n');
    ++outLineCount;
}

std::string CTokenScanner::TokenText(TokenRange range) {
    std::string text;
    BrenStream::AppendText(text, range.first, range.second, static_cast<std::size_t>(kMaxTokenText));
    return text;
}
