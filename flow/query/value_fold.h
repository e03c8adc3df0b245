#pragma once
// The numbers of the ultimate-value walk: the fold of one binary operator over two
// constant operands, the "%f" text of a value, and the evaluation of a constant text.
#include <string>

namespace pathwork {

// Why a binary operator on two numbers gives no single number.
enum class FoldResult {
    kFolded,       // value holds the result
    kNoRule,       // the operator has no fold (the pointer offset operator)
    kZeroDivisor,  // a division or remainder whose right operand is (or truncates to) 0
};

// Folds the operator of this expression kind over l and r. Integer operators work on the
// operands truncated to 32 bits (out of range or not a number: the most negative 32-bit
// value); a shift count is taken as its non-negative remainder modulo 32.
FoldResult FoldBinaryValue(int kind, double l, double r, double& value);

// The value written with "%f" (six decimals), of any length.
std::string FixedText(double value);

// Evaluates a text that the walk found numeric; false (value untouched) when the text holds
// something that is no constant, such as a name, or gives no expression at all.
bool EvaluateConstantText(const std::string& text, double& value);

}  // namespace pathwork
