// Comparing tokens with words and with each other.
#include <cstring>
#include <functional>

#include "core/scanner/token_check.h"
#include "core/scanner/token_scanner.h"

using token_check::AtEnd;

namespace {

bool IsOneOf(const char* text, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        if (std::strcmp(text, w) == 0) return true;
    }
    return false;
}

}  // namespace

bool CTokenScanner::CompareWord(iterator first, iterator second, const char* word) {
    if (word == nullptr) word = "";
    // Most tokens lie inside one block: compared there without stepping positions.
    const std::less<const char*> before;
    // Taken only when second lies inside first's block; a second equal to blockEnd, or in another
    // block, goes to the stepping loop below. std::less orders even pointers into separate
    // allocations, where a plain < promises nothing.
    if (first.ptr != nullptr && second.ptr != nullptr && first.blockEnd != nullptr &&
        !before(second.ptr, first.ptr) && before(second.ptr, first.blockEnd)) {
        const char* text = first.ptr;
        for (; text != second.ptr; ++text, ++word) {
            if (*word == '\0' || *text != *word) return false;
        }
        // The text ran out first: "ab" against "abc" stops here at 'c' and fails, while "abc"
        // against "ab" has already failed in the loop on the word's terminator.
        return *word == '\0';
    }
    iterator it = first;
    for (; *word != '\0'; ++word) {
        if (it == second || it.ptr == nullptr || *it != *word) return false;
        ++it;
    }
    return it == second;
}

bool CTokenScanner::TokensEqual(TokenRange a, TokenRange b) {
    std::string textA = TokenText(a);
    // One emptiness check is enough, since equal texts are both non-empty.
    return !textA.empty() && textA == TokenText(b);
}

bool CTokenScanner::IsControlKeywordAt(TokenRange range) {
    return token_check::IsAnyWord(range, {"if", "while", "catch", "return", "goto", "switch", "case", "do", "throw"});
}

bool CTokenScanner::IsStatementKeyword(const char* text) {
    if (text == nullptr) return false;
    return IsOneOf(text, {"for", "return", "while", "if", "else", "do", "case", "switch", "default", "try",
                          "catch", "throw"});
}

std::string CTokenScanner::RangeText(TokenRange range) {
    std::string text;
    iterator pos = range.first;
    if (pos == range.second || pos.ptr == nullptr) return text;
    text += *pos;
    ++pos;
    // The first character is already copied, so a backslash or comma there drops nothing after it.
    // Further on, "a,\n\nb" loses one newline and keeps the second.
    while (!(pos == range.second) && pos.ptr != nullptr) {
        char c = *pos;
        iterator next = pos;
        ++next;
        bool nextIsNewline = !(next == range.second) && next.ptr != nullptr && *next == '\n';
        if (c == '\\' && nextIsNewline) {  // a line join
            pos = next;
            ++pos;
            continue;
        }
        text += c;
        pos = next;
        if (c == ',' && nextIsNewline) ++pos;  // a newline after a comma is dropped
    }
    return text;
}

// Because of echo true, newlines passed in either sequence advance this scanner's line and
// outLineCount. "a b" against "a b c" agrees twice, then fails in the third round, where only the
// first sequence is done.
bool CTokenScanner::TokenSequencesEqual(TokenRange t1, iterator end1, TokenRange t2, iterator end2) {
    for (;;) {
        bool done1 = AtEnd(t1, end1);
        bool done2 = AtEnd(t2, end2);
        if (done1 || done2) return done1 && done2;
        if (TokenText(t1) != TokenText(t2)) return false;
        t1 = GetToken(t1.second, end1, true);
        t2 = GetToken(t2.second, end2, true);
    }
}
