/*
 * Turns the literal at the start of a leaf text into a double. LiteralValue sends quoted texts to
 * CharLiteralValue; otherwise it skips blanks and one sign, then NumberValue picks a hexadecimal,
 * floating, octal or decimal reading from the first characters. Nothing here reports an error:
 * digit readers stop at the first character they can't use, and a text that starts no literal
 * gives 0. ToInt32 stands apart and narrows a double to 32 bits.
 */
#include "core/expr/exp_literal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsOctalDigit(unsigned char c) { return c >= '0' && c <= '7'; }
bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexDigitValue(unsigned char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keeps the low eight bits and reads them as two's complement, so 0xFF gives -1 and 0x141 gives
// 65.
double SignedChar(unsigned value) {
    int byte = static_cast<int>(value & 0xFFu);
    return byte >= 128 ? byte - 256 : byte;
}

// Value of the escape sequence whose first character (after the backslash) is at pos.
unsigned EscapeValue(const std::string& s, size_t pos) {
    unsigned char c = static_cast<unsigned char>(s[pos]);
    if (IsOctalDigit(c)) {
        unsigned value = 0;
        // An octal escape ends after three digits: in \1012 the value is octal 101, which is 65,
        // and the 2 is left out.
        for (size_t i = pos; i < s.size() && i < pos + 3 && IsOctalDigit(s[i]); ++i) value = value * 8 + (s[i] - '0');
        return value;
    }
    if (c == 'x' || c == 'X') {
        unsigned value = 0;
        for (size_t i = pos + 1; i < s.size() && HexDigitValue(s[i]) >= 0; ++i) {
            // A hexadecimal escape has no length limit, so the mask keeps the last eight digits of
            // a longer one.
            value = ((value << 4) | static_cast<unsigned>(HexDigitValue(s[i]))) & 0xFFFFFFFFu;
        }
        return value;
    }
    switch (c) {
        case 'n': return '\n';
        case 't': return '\t';
        case 'r': return '\r';
        case 'a': return '\a';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'v': return '\v';
        default: return c;  // \\ \' \" \? and unknown escapes stand for the character itself
    }
}

// s begins with the opening quote. A one-character literal gives its character, an escape
// its C value; a literal of several characters counts as 0.
double CharLiteralValue(const std::string& s, bool narrow) {
    unsigned value = 0;
    if (s.size() <= 3) {
        value = s.size() >= 2 ? static_cast<unsigned char>(s[1]) : 0;
    } else if (s[1] == '\\') {
        // More than three characters are present here, so the position after the backslash exists,
        // as EscapeValue requires.
        value = EscapeValue(s, 2);
    } else {
        return 0.0;
    }
    return narrow ? SignedChar(value) : static_cast<double>(value);
}

double ParseFloat(const char* first, const char* last, std::chars_format format) {
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(first, last, value, format);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; an exponent that is too large overflows, one
        // that is too small underflows.
        for (const char* p = first; p < last && p + 1 < last; ++p) {
            // The sign of the exponent tells the two cases apart: 1e-400 gives 0, 1e400 gives
            // infinity.
            if ((*p == 'e' || *p == 'E' || *p == 'p' || *p == 'P') && p[1] == '-') return 0.0;
        }
        return std::numeric_limits<double>::infinity();
    }
    (void)ptr;
    return value;
}

// Summing in a double keeps long digit runs from wrapping, though low digits are rounded past
// 2^53. A digit outside the base ends the number just as a suffix does, so 10u gives 10 and 018
// gives 1.
double IntegerValue(const std::string& s, size_t pos, int base) {
    double value = 0.0;
    for (size_t i = pos; i < s.size(); ++i) {
        int digit = HexDigitValue(s[i]);
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
    }
    return value;
}

// s[pos] is a digit, or a point followed by a digit.
double NumberValue(const std::string& s, size_t pos) {
    const char* base = s.data();
    if (s[pos] == '0' && pos + 1 < s.size() && (s[pos + 1] == 'x' || s[pos + 1] == 'X')) {
        size_t digits = pos + 2;
        size_t i = digits;
        while (i < s.size() && HexDigitValue(s[i]) >= 0) ++i;
        if (i < s.size() && (s[i] == '.' || s[i] == 'p' || s[i] == 'P')) {
            // The 0x is left out because from_chars does not accept that prefix in hex format;
            // 0x1.8p3 is passed as 1.8p3 and gives 12.
            return ParseFloat(base + digits, base + s.size(), std::chars_format::hex);
        }
        return IntegerValue(s, digits, 16);
    }
    size_t i = pos;
    while (i < s.size() && IsDigit(s[i])) ++i;
    // This must come before the octal test: 010.5 is the decimal number 10.5, although it starts
    // with 0.
    if (i < s.size() && (s[i] == '.' || s[i] == 'e' || s[i] == 'E')) {
        return ParseFloat(base + pos, base + s.size(), std::chars_format::general);
    }
    if (s[pos] == '0') return IntegerValue(s, pos, 8);
    return IntegerValue(s, pos, 10);
}

}  // namespace

double LiteralValue(const std::string& text) {
    if (!text.empty() && text[0] == '\'') return CharLiteralValue(text, true);
    if (text.size() > 1 && text[0] == 'L' && text[1] == '\'') return CharLiteralValue(text.substr(1), false);
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    if (pos >= text.size()) return 0.0;
    // Establishes what NumberValue relies on when it reads s[pos] without a check; a second sign,
    // as in --5, fails here and gives 0.
    bool startsNumber = IsDigit(text[pos]) || (text[pos] == '.' && pos + 1 < text.size() && IsDigit(text[pos + 1]));
    if (!startsNumber) return 0.0;
    double value = NumberValue(text, pos);
    return negative ? -value : value;
}

int32_t ToInt32(double value) {
    // Converting a double that does not fit is undefined, so the range is tested first. The bounds
    // lie one past each end because the cast truncates: 2147483647.9 still gives 2147483647. NaN
    // needs its own test, as it fails both comparisons.
    if (std::isnan(value) || value >= 2147483648.0 || value <= -2147483649.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}
