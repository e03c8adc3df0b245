#pragma once
// Character classes of the token scanner, indexed by the byte's unsigned value.
// Only ASCII is classified: a byte above 127 is never a blank, letter, digit or
// operator character, whatever the locale says.
#include <array>

namespace char_class {

enum : unsigned char {
    kBlank = 1,        // blank other than newline: ' ', '\t', '\v', '\f', '\r'
    kLetter = 2,       // 'A'-'Z', 'a'-'z'
    kDigit = 4,        // '0'-'9'
    kIdentStart = 8,   // letter or '_'
    kIdentPart = 16,   // letter, digit, '_' or '$'
    kNumberPart = 32,  // letter, digit, '.' or '_'
    kOperator = 64,    // + - * / = ^ % | ! & < > : ? .
};

constexpr std::array<unsigned char, 256> BuildTable() {
    std::array<unsigned char, 256> table{};
    for (unsigned char c : {' ', '\t', '\v', '\f', '\r'}) table[c] |= kBlank;
    for (int c = 0; c < 256; ++c) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool digit = c >= '0' && c <= '9';
        if (letter) table[c] |= kLetter | kIdentStart | kIdentPart | kNumberPart;
        if (digit) table[c] |= kDigit | kIdentPart | kNumberPart;
    }
    table['_'] |= kIdentStart | kIdentPart | kNumberPart;
    table['$'] |= kIdentPart;
    table['.'] |= kNumberPart;
    for (unsigned char c : {'+', '-', '*', '/', '=', '^', '%', '|', '!', '&', '<', '>', ':', '?', '.'}) {
        table[c] |= kOperator;
    }
    return table;
}

inline constexpr std::array<unsigned char, 256> kTable = BuildTable();

inline bool Has(char c, unsigned char cls) { return (kTable[static_cast<unsigned char>(c)] & cls) != 0; }
inline bool IsBlank(char c) { return Has(c, kBlank); }
inline bool IsDigit(char c) { return Has(c, kDigit); }
inline bool IsIdentStart(char c) { return Has(c, kIdentStart); }
inline bool IsIdentPart(char c) { return Has(c, kIdentPart); }
inline bool IsNumberPart(char c) { return Has(c, kNumberPart); }
inline bool IsOperatorChar(char c) { return Has(c, kOperator); }

}  // namespace char_class
