#pragma once
// Reading the numbers that the evaluator needs out of leaf texts.
#include <cstdint>
#include <string>

// The value of the literal that a leaf text begins with, read as C reads it: decimal, octal
// and hexadecimal integers, decimal and hexadecimal floating numbers (suffixes ignored), and
// character literals with their escapes (a narrow character is a signed 8-bit value; a
// literal of several characters is 0). Leading blanks and a sign are accepted; a text that
// begins with no number, such as a name or a string literal, is 0.
double LiteralValue(const std::string& text);

// A double as a 32-bit integer, truncated toward zero; not-a-number and values outside the
// 32-bit range give the most negative 32-bit integer.
int32_t ToInt32(double value);
