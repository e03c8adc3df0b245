#pragma once
// A numeric literal read as C reads it: its digits (hexadecimal letters are digits after
// "0x"), whether a fraction or an exponent makes it floating, and the suffix letters that
// follow. The literal typing and the literal spelling rules share this reading.
#include <string>

struct NumericLiteralParts {
    bool hexadecimal = false;
    bool floating = false;
    std::string suffix{};  // the characters after the digits and the exponent, as written
};

// The parts of a text that starts with a decimal digit (or '.' and a digit).
NumericLiteralParts SplitNumericLiteral(const std::string& text);

// The literal type class of a numeric literal: "int_n", "int_u", "int_l", "int_ul",
// "float_c" or "double_c".
std::string NumericLiteralClass(const std::string& text);
