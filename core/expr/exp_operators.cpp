/*
 * Maps token texts to node kinds by precedence level, and kinds back to their operators.
 * kOperators is the single source; kOperatorsByLevel is computed from it at compile time and holds
 * the table positions that belong to each level. OperatorKind forwards to OperatorKindOf, which
 * looks only through the positions of its level, while FindOperator scans the whole table.
 */
#include "core/expr/exp_operators.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "core/expr/exp_node.h"
#include "core/expr/exp_parser_internal.h"

namespace {

// A text may stand at two levels with different kinds: "&" is kExpBitAnd at kBit and kExpAddressOf
// at kPrefix. Each kind has one row, so FindOperator has one answer, and no row has kind 0, which
// leaves 0 free to mean no match.
constexpr ExpOperator kOperators[] = {
    {",", kExpComma, ExpOpLevel::kComma},
    {"=", kExpAssign, ExpOpLevel::kAssign},
    {"/=", kExpDivAssign, ExpOpLevel::kAssign},
    {"*=", kExpMulAssign, ExpOpLevel::kAssign},
    {"%=", kExpModAssign, ExpOpLevel::kAssign},
    {"+=", kExpAddAssign, ExpOpLevel::kAssign},
    {"-=", kExpSubAssign, ExpOpLevel::kAssign},
    {"<<=", kExpShiftLeftAssign, ExpOpLevel::kAssign},
    {">>=", kExpShiftRightAssign, ExpOpLevel::kAssign},
    {"&=", kExpAndAssign, ExpOpLevel::kAssign},
    {"^=", kExpXorAssign, ExpOpLevel::kAssign},
    {"|=", kExpOrAssign, ExpOpLevel::kAssign},
    {"||", kExpLogOr, ExpOpLevel::kLogOr},
    {"&&", kExpLogAnd, ExpOpLevel::kLogAnd},
    {"&", kExpBitAnd, ExpOpLevel::kBit},
    {"^", kExpBitXor, ExpOpLevel::kBit},
    {"|", kExpBitOr, ExpOpLevel::kBit},
    {"==", kExpEqual, ExpOpLevel::kEqual},
    {"!=", kExpNotEqual, ExpOpLevel::kEqual},
    {">", kExpGreater, ExpOpLevel::kRel},
    {">=", kExpGreaterEqual, ExpOpLevel::kRel},
    {"<", kExpLess, ExpOpLevel::kRel},
    {"<=", kExpLessEqual, ExpOpLevel::kRel},
    {"<<", kExpShiftLeft, ExpOpLevel::kShift},
    {">>", kExpShiftRight, ExpOpLevel::kShift},
    {"+", kExpAdd, ExpOpLevel::kAdd},
    {"-", kExpSub, ExpOpLevel::kAdd},
    {"@", kExpAtOperator, ExpOpLevel::kAdd},
    {"*", kExpMul, ExpOpLevel::kMul},
    {"/", kExpDiv, ExpOpLevel::kMul},
    {"%", kExpMod, ExpOpLevel::kMul},
    {".*", kExpDotMemberPointer, ExpOpLevel::kMemberPointer},
    {"->*", kExpArrowMemberPointer, ExpOpLevel::kMemberPointer},
    {"!", kExpLogNot, ExpOpLevel::kPrefix},
    {"&", kExpAddressOf, ExpOpLevel::kPrefix},
    {"~", kExpBitNot, ExpOpLevel::kPrefix},
    {"sizeof", kExpSizeof, ExpOpLevel::kPrefix},
    {"*", kExpDeref, ExpOpLevel::kPrefix},
    {"-", kExpNegate, ExpOpLevel::kPrefix},
    {"+", kExpUnaryPlus, ExpOpLevel::kPrefix},
    {".", kExpDot, ExpOpLevel::kMember},
    {"->", kExpArrow, ExpOpLevel::kMember},
    {"[", kExpSubscript, ExpOpLevel::kMember},
};

// Relies on kMember being the last level; a level added after it would index past the arrays.
constexpr std::size_t kLevelCount = static_cast<std::size_t>(ExpOpLevel::kMember) + 1;

// The operators of each level, in the table's order: every binary level asks after each
// operand, so a question looks at its own level's few.
struct LevelOperators {
    // Has room for the whole table, so no split over the levels can overflow it; only the first
    // count entries mean anything.
    std::array<unsigned char, std::size(kOperators)> index{};
    std::size_t count = 0;
};

constexpr std::array<LevelOperators, kLevelCount> kOperatorsByLevel = [] {
    std::array<LevelOperators, kLevelCount> levels{};
    for (std::size_t i = 0; i < std::size(kOperators); ++i) {
        LevelOperators& level = levels[static_cast<std::size_t>(kOperators[i].level)];
        // Positions are stored in one byte, so the table must not grow past 256 rows.
        level.index[level.count++] = static_cast<unsigned char>(i);
    }
    return levels;
}();

}  // namespace

int OperatorKind(ExpOpLevel level, const std::string& text) { return exp_detail::OperatorKindOf(level, text); }

int exp_detail::OperatorKindOf(ExpOpLevel level, std::string_view text) {
    const LevelOperators& operators = kOperatorsByLevel[static_cast<std::size_t>(level)];
    for (std::size_t i = 0; i < operators.count; ++i) {
        const ExpOperator& op = kOperators[operators.index[i]];
        // The first characters first: most tokens asked about are no operator of the level.
        if (!text.empty() && op.text[0] != text[0]) continue;
        // Operators such as "<", "<<" and "<<=" share a first character, so the full text decides.
        // An empty text skips the test above, having no first character, and matches no row.
        if (text == op.text) return op.kind;
    }
    return 0;
}

// Kinds without a row, such as kExpCall and kExpQuestion, give null, so callers must check. The
// result points into the static table and is not to be freed.
const ExpOperator* FindOperator(int kind) {
    for (const ExpOperator& op : kOperators) {
        if (op.kind == kind) return &op;
    }
    return nullptr;
}
