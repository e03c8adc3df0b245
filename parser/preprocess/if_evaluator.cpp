/*
 * Computes the value of an #if or #elif condition from its expression tree, in signed 64-bit
 * arithmetic that wraps. Eval starts at the root and EvalNode recurses, handing leaves to
 * EvalLeaf, calls to EvalCall and pairs of computed operands to EvalBinary. Marks such as
 * kUndefinedName and kDefinedWord travel up as ordinary return values, so the code that receives a
 * value must know which marks can reach it. The name rule decides whether a name counts 0 at once
 * or is looked up in the macro table.
 */
#include "parser/preprocess/if_evaluator.h"

#include "core/expr/exp_literal.h"
#include "parser/preprocess/line_text.h"
#include "platform/thread_stack.h"

namespace preprocess {

namespace {

using U = std::uint64_t;
// Signed overflow is undefined in C++, so Add, Sub and Mul compute on unsigned values and convert
// back: INT64_MAX + 1 becomes INT64_MIN.
std::int64_t Wrap(U v) { return static_cast<std::int64_t>(v); }
std::int64_t Add(std::int64_t a, std::int64_t b) { return Wrap(static_cast<U>(a) + static_cast<U>(b)); }
std::int64_t Sub(std::int64_t a, std::int64_t b) { return Wrap(static_cast<U>(a) - static_cast<U>(b)); }
std::int64_t Mul(std::int64_t a, std::int64_t b) { return Wrap(static_cast<U>(a) * static_cast<U>(b)); }
std::int64_t Div(std::int64_t a, std::int64_t b) {
    // A zero divisor gives 0 instead of stopping the process; EvalBinary makes the report.
    if (b == 0) return 0;
    if (b == -1) return Sub(0, a);  // INT64_MIN / -1 wraps to itself
    return a / b;
}
std::int64_t Rem(std::int64_t a, std::int64_t b) {
    // The remainder by -1 is 0 for every value, and INT64_MIN % -1 is undefined in C++ because its
    // quotient overflows.
    if (b == 0 || b == -1) return 0;
    return a % b;
}
// A shift by 64 or more is undefined, so only the low six bits of the count are used: 1 << 65
// gives 2, and a count of -1 acts as 63.
std::int64_t ShiftLeft(std::int64_t a, std::int64_t b) { return Wrap(static_cast<U>(a) << (static_cast<U>(b) & 63)); }
std::int64_t ShiftRight(std::int64_t a, std::int64_t b) {
    unsigned n = static_cast<unsigned>(static_cast<U>(b) & 63);
    // Shifts the sign in without relying on how >> treats negative values: for -8 >> 1, ~(-8) is
    // 7, 7 >> 1 is 3 and ~3 is -4.
    return a < 0 ? ~static_cast<std::int64_t>(static_cast<U>(~a) >> n) : static_cast<std::int64_t>(static_cast<U>(a) >> n);
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than every base in use, so the digit loop stops at such a character.
    return 99;
}

bool StartsName(const std::string& text) {
    if (text.empty()) return false;
    unsigned char c = static_cast<unsigned char>(text[0]);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

// Reads a blank-led, optionally signed character literal or number from the front of the text and
// ignores what follows it. Text that starts with neither gives 0.
std::int64_t IfTreeEvaluator::ReadIntegerLiteral(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpaceByte(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i < text.size() && (text[i] == '\'' || ((text[i] == 'L' || text[i] == 'u' || text[i] == 'U') &&
                                                i + 1 < text.size() && text[i + 1] == '\''))) {
        std::int64_t v = static_cast<std::int64_t>(LiteralValue(text.substr(i)));
        return negative ? Sub(0, v) : v;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
    int base = 10;
    // The prefix picks the base: 0x1F is 31, 0b101 is 5, 017 is 15. The leading 0 of an octal
    // number is left in place, as it adds nothing.
    if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'b' || text[i + 1] == 'B')) {
        base = 2;
        i += 2;
    } else if (text[i] == '0') {
        base = 8;
    }
    U value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] == '\'') continue;  // digit separator
        int d = DigitValue(text[i]);
        // Ends at a suffix or at a digit too large for the base: "10UL" gives 10 and "08" gives 0.
        if (d >= base) break;
        // Unsigned, so too long a number wraps modulo 2^64; 0xFFFFFFFFFFFFFFFF ends as -1 once it
        // is made signed.
        value = value * static_cast<U>(base) + static_cast<U>(d);
    }
    std::int64_t v = Wrap(value);
    return negative ? Sub(0, v) : v;
}

// The root does not pass through the operand helper, so a condition that is just one unknown name
// can return kUndefinedName itself, which a caller must expect when names are looked up.
std::int64_t IfTreeEvaluator::Eval(const nodNew* node) { return EvalNode(node, 0); }

std::int64_t IfTreeEvaluator::EvalLeaf(const nodNew* node) {
    const std::string& text = node->text2;
    if (!StartsName(text)) return ReadIntegerLiteral(text);
    // Tested before the name rule, because EvalCall needs this mark under either rule.
    if (text == "defined") return kDefinedWord;
    // No look in the table here: under this rule even a defined macro still named in the tree
    // counts 0.
    if (nameRule == NameRule::kZero) return 0;
    // Called before the search, so a name that is missing is noted as well.
    Touch(text);
    auto range = table.equal_range(text);
    if (range.first == range.second) {
        Report(rules::kUndefinedMacroInIf, text);
        return kUndefinedName;
    }
    // The table can hold several entries for one name; the last of them counts. The range is not
    // empty here, so std::prev is valid.
    const MacroData& macro = std::prev(range.second)->second;
    if (macro.text.empty()) return kEmptyMacro;
    return ReadIntegerLiteral(macro.text);
}

// Handles `defined(X)`, which the tree holds as a call with the word on the left and the argument
// on the right. Parentheses around the argument are stepped over, so `defined((X))` finds X too.
std::int64_t IfTreeEvaluator::EvalCall(const nodNew* node, int depth) {
    std::int64_t callee = EvalNode(node->left, depth + 1);
    const nodNew* argument = node->right;
    while (argument != nullptr && argument->kind == kExpParen) argument = argument->right;
    if (argument == nullptr || argument->kind != kExpLeaf) Report(rules::kDefinedWithoutName, "defined");
    std::int64_t value = EvalNode(node->right, depth + 1);
    if (callee != kDefinedWord) return kOtherCall;
    // Under this rule the leaf evaluates to 0 whether X is defined or not, so the value computed
    // above says nothing and the table is asked directly.
    if (nameRule == NameRule::kZero) {
        if (argument == nullptr || argument->kind != kExpLeaf) return 0;
        Touch(argument->text2);
        return HasMacro(table, argument->text2) ? 1 : 0;
    }
    return value != kUndefinedName ? 1 : 0;
}

// Takes operands that are already computed, so && and || do not short-circuit. Comparisons and
// logical operators give 0 or 1.
std::int64_t IfTreeEvaluator::EvalBinary(int kind, std::int64_t l, std::int64_t r, bool checkZero) {
    switch (kind) {
        case kExpDiv:
            if (r == 0 && checkZero) Report(rules::kDivisionByZeroInIf, "/0");
            return Div(l, r);
        case kExpMul: return Mul(l, r);
        case kExpMod: return Rem(l, r);
        case kExpAdd: return Add(l, r);
        case kExpSub: return Sub(l, r);
        case kExpShiftLeft: return ShiftLeft(l, r);
        case kExpShiftRight: return ShiftRight(l, r);
        case kExpGreater: return l > r;
        case kExpGreaterEqual: return l >= r;
        case kExpLess: return l < r;
        case kExpLessEqual: return l <= r;
        case kExpEqual: return l == r;
        case kExpNotEqual: return l != r;
        case kExpBitAnd: return l & r;
        case kExpBitXor: return l ^ r;
        case kExpBitOr: return l | r;
        case kExpLogAnd: return l != 0 && r != 0;
        case kExpLogOr: return l != 0 || r != 0;
        default: return 0;
    }
}

// Tells a truly unknown name from a number that happens to equal the mark: in `(50 - 150) < 0` the
// left side is -100, but its node is no leaf, so the value stays.
bool IfTreeEvaluator::IsUndefinedName(const nodNew* node) const {
    while (node != nullptr && node->kind == kExpParen) node = node->right;
    if (node == nullptr || node->kind != kExpLeaf) return false;
    const std::string& text = node->text2;
    return StartsName(text) && text != "defined" && !HasMacro(table, text);
}

std::int64_t IfTreeEvaluator::EvalNode(const nodNew* node, int depth) {
    // A missing operand counts 0, and so does a subtree nested too deeply for the recursion to go
    // on.
    if (node == nullptr || depth > kMaxDepth || platform::StackRoomLow()) return 0;
    // An operator's operand that names no macro counts as 0, as in C: the mark -100 only
    // tells the condition itself and `defined` that the name is unknown, so that
    // `A || B` or `!A` with neither defined reads as a compiler reads it.
    auto operand = [&](const nodNew* n) {
        std::int64_t value = EvalNode(n, depth + 1);
        return value == kUndefinedName && IsUndefinedName(n) ? 0 : value;
    };
    switch (node->kind) {
        case kExpLeaf: return EvalLeaf(node);
        case kExpCall: return EvalCall(node, depth);
        // Calls EvalNode and not operand, so that the mark of an unknown name passes through
        // parentheses to EvalCall or to the root.
        case kExpParen: return node->right == nullptr ? 1 : EvalNode(node->right, depth + 1);
        case kExpNegate: return Sub(0, operand(node->right));
        case kExpUnaryPlus: return operand(node->right);
        case kExpLogNot: return operand(node->right) == 0 ? 1 : 0;
        case kExpSizeof: return kSizeof;
        case kExpIncrement:
            // An operand on the right is the prefix form and gives the new value, so ++5 is 6; one
            // on the left is the postfix form and gives the old value. Nothing is stored.
            return node->right != nullptr ? Add(operand(node->right), 1) : operand(node->left);
        case kExpDecrement:
            return node->right != nullptr ? Sub(operand(node->right), 1) : operand(node->left);
        // The right child holds both branches. Only the chosen one is evaluated, so names in the
        // other are neither looked up nor reported.
        case kExpQuestion: {
            std::int64_t condition = operand(node->left);
            const nodNew* colon = node->right;
            if (colon == nullptr) return 0;
            return operand(condition != 0 ? colon->left : colon->right);
        }
        case kExpAssign: {
            // Evaluated only for its look-ups and reports; the value of the assignment is its
            // right side.
            operand(node->left);
            return operand(node->right);
        }
        default: break;
    }
    // Compound assignments are computed as their plain operator with nothing stored: 6 /= 2 gives
    // 3. They also clear checkZero, so a zero divisor in /= yields 0 without a report.
    static const int kCompound[][2] = {{kExpDivAssign, kExpDiv},        {kExpMulAssign, kExpMul},
                                       {kExpModAssign, kExpMod},        {kExpAddAssign, kExpAdd},
                                       {kExpSubAssign, kExpSub},        {kExpShiftLeftAssign, kExpShiftLeft},
                                       {kExpShiftRightAssign, kExpShiftRight}, {kExpAndAssign, kExpBitAnd},
                                       {kExpXorAssign, kExpBitXor},     {kExpOrAssign, kExpBitOr}};
    int kind = node->kind;
    bool checkZero = true;
    for (const auto& pair : kCompound) {
        if (pair[0] == kind) {
            kind = pair[1];
            checkZero = false;
        }
    }
    switch (kind) {
        case kExpDiv: case kExpMul: case kExpMod: case kExpAdd: case kExpSub: case kExpShiftLeft:
        case kExpShiftRight: case kExpGreater: case kExpGreaterEqual: case kExpLess: case kExpLessEqual:
        case kExpEqual: case kExpNotEqual: case kExpBitAnd: case kExpBitXor: case kExpBitOr: case kExpLogAnd:
        case kExpLogOr: {
            // Both operands are always evaluated, left first, so every name is looked up.
            std::int64_t l = operand(node->left);
            // Both values are held in locals because C++ does not fix the order in which function
            // arguments are evaluated.
            std::int64_t r = operand(node->right);
            return EvalBinary(kind, l, r, checkZero);
        }
        default: return 0;
    }
}

}  // namespace preprocess
