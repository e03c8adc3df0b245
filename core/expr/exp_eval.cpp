// Constant evaluation. Values are doubles; the integer operators work on 32-bit integers
// with wrap-around, and what is not computed counts as 0 (a call as a fixed marker).
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "core/expr/exp_literal.h"
#include "core/expr/exp_parser.h"

namespace {

// A not-a-number value counts as zero wherever a value is tested against zero.
bool IsTrue(double v) { return !std::isnan(v) && v != 0.0; }

double FromBool(bool b) { return b ? 1.0 : 0.0; }

// Comparisons in which either side is not-a-number: ">", ">=" and "==" hold, the others
// do not.
double Compare(int kind, double l, double r) {
    bool unordered = std::isnan(l) || std::isnan(r);
    switch (kind) {
        case kExpGreater: return FromBool(unordered || l > r);
        case kExpGreaterEqual: return FromBool(unordered || l >= r);
        case kExpLess: return FromBool(!unordered && l < r);
        case kExpLessEqual: return FromBool(!unordered && l <= r);
        case kExpEqual: return FromBool(unordered || l == r);
        default: return FromBool(!unordered && l != r);
    }
}

// The 32-bit integer operators. The shift count is taken modulo 32; a remainder by zero,
// and of the most negative integer by -1, is 0.
double IntegerOp(int kind, double l, double r) {
    int32_t li = ToInt32(l);
    int32_t ri = ToInt32(r);
    uint32_t shift = static_cast<uint32_t>(ri) & 31u;
    switch (kind) {
        case kExpMod:
        case kExpModAssign:
            if (ri == 0 || (ri == -1 && li == INT32_MIN)) return 0.0;
            return li % ri;
        case kExpShiftLeft:
        case kExpShiftLeftAssign: return static_cast<int32_t>(static_cast<uint32_t>(li) << shift);
        case kExpShiftRight:
        case kExpShiftRightAssign: return li >> shift;
        case kExpBitAnd:
        case kExpAndAssign: return li & ri;
        case kExpBitXor:
        case kExpXorAssign: return li ^ ri;
        default: return li | ri;
    }
}

}  // namespace

double CExpBinTreeParser::EvalExpTree(nodNew* node) {
    if (!node) return 0.0;
    switch (node->kind) {
        case kExpLeaf: return LiteralValue(node->text2);
        case kExpParen: return node->right ? EvalExpTree(node->right) : 1.0;
        case kExpCast:
        case kExpAssign:
        case kExpUnaryPlus: return EvalExpTree(node->right);
        case kExpNegate: return -EvalExpTree(node->right);
        case kExpLogNot: return FromBool(!IsTrue(EvalExpTree(node->right)));
        case kExpSizeof: return 8.0;
        case kExpIncrement: return node->right ? EvalExpTree(node->right) + 1 : EvalExpTree(node->left);
        case kExpDecrement: return node->right ? EvalExpTree(node->right) - 1 : EvalExpTree(node->left);
        case kExpQuestion: {
            bool condition = IsTrue(EvalExpTree(node->left));
            nodNew* colon = node->right;
            if (!colon) return 0.0;
            return EvalExpTree(condition ? colon->left : colon->right);
        }
        case kExpCall: return kCallValue;
        default: break;
    }
    double l = 0.0;
    double r = 0.0;
    auto operands = [&] {
        l = EvalExpTree(node->left);
        r = EvalExpTree(node->right);
    };
    switch (node->kind) {
        case kExpAdd:
        case kExpAddAssign: operands(); return l + r;
        case kExpSub:
        case kExpSubAssign: operands(); return l - r;
        case kExpMul:
        case kExpMulAssign: operands(); return l * r;
        case kExpDiv:
        case kExpDivAssign: operands(); return l / r;
        case kExpMod:
        case kExpModAssign:
        case kExpShiftLeft:
        case kExpShiftLeftAssign:
        case kExpShiftRight:
        case kExpShiftRightAssign:
        case kExpBitAnd:
        case kExpAndAssign:
        case kExpBitXor:
        case kExpXorAssign:
        case kExpBitOr:
        case kExpOrAssign: operands(); return IntegerOp(node->kind, l, r);
        case kExpGreater:
        case kExpGreaterEqual:
        case kExpLess:
        case kExpLessEqual:
        case kExpEqual:
        case kExpNotEqual: operands(); return Compare(node->kind, l, r);
        case kExpLogAnd: operands(); return FromBool(IsTrue(l) && IsTrue(r));
        case kExpLogOr: operands(); return FromBool(IsTrue(l) || IsTrue(r));
        default: return 0.0;  // subscripts, members, "~", comma, lists, new, scope, streams
    }
}

double CExpBinTreeParser::EvalExpString(std::string text) {
    BrenStream stream(std::move(text));
    CTokenScanner first;
    end = stream.end();
    current = first.GetToken(stream.begin(), end, true);
    // The previous token of an earlier text lies in a stream that is gone.
    previous = TokenRange(end, end);
    FreeExpTree(root);
    root = nullptr;
    line = 0;
    ignoreComments = false;
    mark = 0;
    braceTextMode = 0;
    fileKind = 100;
    numericFlag = true;
    streamArgs = false;
    mode = 3;
    total = 0;
    Parse();
    double value = 0.0;
    if (root) {
        value = EvalExpTree(root);
    } else {
        numericFlag = false;
    }
    // The stream dies here: no position may point into it afterwards.
    current = previous = TokenRange(iterator(), iterator());
    end = iterator();
    return value;
}
