/*
 * Computes the numeric result of a binary operator over two constant doubles, prints a double as
 * text and evaluates a constant expression text. FoldBinaryValue sends shift, bitwise and
 * remainder kinds through ToInt32 into IntegerFold and works out the rest directly on doubles. A
 * plain operator and its assigning form share one case, so the caller does any storing. Unless the
 * result is kFolded, value keeps what it held.
 */
#include "flow/query/value_fold.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/expr/exp_literal.h"
#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"

namespace pathwork {
namespace {

double FromBool(bool b) { return b ? 1.0 : 0.0; }

// The integer operators on 32-bit operands; every case is defined for every input.
double IntegerFold(int kind, std::int32_t l, std::int32_t r) {
    // Brings a count of either sign into 0..31: -1 gives -1, then 31, then 31; 33 gives 1, 33, 1.
    // A shift by a negative count or by 32 and more would be undefined.
    const std::uint32_t shift = static_cast<std::uint32_t>(((r % 32) + 32) % 32);
    switch (kind) {
        case kExpShiftLeft:
        // Shifting the unsigned form lets bits fall off the top without signed overflow.
        case kExpShiftLeftAssign: return static_cast<std::int32_t>(static_cast<std::uint32_t>(l) << shift);
        case kExpShiftRight:
        case kExpShiftRightAssign: return l >> shift;
        case kExpBitAnd:
        case kExpAndAssign: return l & r;
        case kExpBitXor:
        case kExpXorAssign: return l ^ r;
        case kExpBitOr:
        case kExpOrAssign: return l | r;
        default:
            // The remainder has the sign of l; the most negative value by -1 leaves 0.
            if (r == -1) return 0.0;
            // Reached for the remainder kinds only, with r not 0 because FoldBinaryValue has
            // already returned kZeroDivisor for that.
            return l % r;
    }
}

bool IsIntegerKind(int kind) {
    switch (kind) {
        case kExpShiftLeft: case kExpShiftLeftAssign: case kExpShiftRight: case kExpShiftRightAssign:
        case kExpBitAnd: case kExpAndAssign: case kExpBitXor: case kExpXorAssign:
        case kExpBitOr: case kExpOrAssign: case kExpMod: case kExpModAssign:
            return true;
        default:
            return false;
    }
}

}  // namespace

FoldResult FoldBinaryValue(int kind, double l, double r, double& value) {
    if (IsIntegerKind(kind)) {
        const std::int32_t li = ToInt32(l);
        const std::int32_t ri = ToInt32(r);
        // Tests the truncated operand, since that is what divides: 5 % 0.5 has ri 0 and stops
        // here, while 5 / 0.5 below folds to 10.
        if ((kind == kExpMod || kind == kExpModAssign) && ri == 0) return FoldResult::kZeroDivisor;
        value = IntegerFold(kind, li, ri);
        return FoldResult::kFolded;
    }
    switch (kind) {
        case kExpDiv:
        case kExpDivAssign:
            if (r == 0.0) return FoldResult::kZeroDivisor;
            value = l / r;
            return FoldResult::kFolded;
        case kExpMul: case kExpMulAssign: value = l * r; return FoldResult::kFolded;
        case kExpAdd: case kExpAddAssign: value = l + r; return FoldResult::kFolded;
        case kExpSub: case kExpSubAssign: value = l - r; return FoldResult::kFolded;
        case kExpGreater: value = FromBool(l > r); return FoldResult::kFolded;
        case kExpGreaterEqual: value = FromBool(l >= r); return FoldResult::kFolded;
        case kExpLess: value = FromBool(l < r); return FoldResult::kFolded;
        case kExpLessEqual: value = FromBool(l <= r); return FoldResult::kFolded;
        case kExpEqual: value = FromBool(l == r); return FoldResult::kFolded;
        case kExpNotEqual: value = FromBool(l != r); return FoldResult::kFolded;
        // Both operands are already numbers, so nothing is short-circuited; a NaN differs from 0.0
        // and counts as true.
        case kExpLogAnd: value = FromBool(l != 0.0 && r != 0.0); return FoldResult::kFolded;
        case kExpLogOr: value = FromBool(l != 0.0 || r != 0.0); return FoldResult::kFolded;
        default: return FoldResult::kNoRule;
    }
}

std::string FixedText(double value) {
    // The first call only measures. The second passes size() + 1 because snprintf also writes the
    // terminating null, which lands on the string's own terminator.
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}

bool EvaluateConstantText(const std::string& text, double& value) {
    CExpBinTreeParser parser;
    const double result = parser.EvalExpString(text);
    // The flag describes the evaluation just made, so it is read after EvalExpString and before
    // value is touched.
    if (!parser.GetFlag()) return false;
    value = result;
    return true;
}

}  // namespace pathwork
