// The ultimate value of an expression: its text with the values that the path assigned put
// in for the variables, folded to one number where everything is constant. The text is
// parsed into an expression tree and walked with one handler per operator kind; the walk
// keeps its state (computed flag, target mode, indirection list, index lists) in the object.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <string>

#include "core/expr/exp_literal.h"
#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "core/paths/file_kind.h"
#include "flow/control_flow.h"
#include "flow/query/query_text.h"
#include "flow/flow_state.h"
#include "flow/query/value_fold.h"
#include "flow/query/walk_bound.h"

namespace {

// The operator text that the binary handler writes for a kind; null for a kind without a
// handler. "%=" and "-=" are written as "%" and "-": their fold is the value the target
// takes, and the text reads as that value's expression.
const char* BinaryOperatorText(int kind) {
    switch (kind) {
        case kExpDiv: return "/";
        case kExpMul: return "*";
        case kExpAdd: return "+";
        case kExpSub: return "-";
        case kExpShiftLeft: return "<<";
        case kExpShiftRight: return ">>";
        case kExpGreater: return ">";
        case kExpGreaterEqual: return ">=";
        case kExpLess: return "<";
        case kExpLessEqual: return "<=";
        case kExpEqual: return "==";
        case kExpNotEqual: return "!=";
        case kExpBitAnd: return "&";
        case kExpBitXor: return "^";
        case kExpBitOr: return "|";
        case kExpLogAnd: return "&&";
        case kExpLogOr: return "||";
        case kExpDivAssign: return "/=";
        case kExpMulAssign: return "*=";
        case kExpModAssign: return "%";
        case kExpAddAssign: return "+=";
        case kExpSubAssign: return "-";
        case kExpShiftLeftAssign: return "<<=";
        case kExpShiftRightAssign: return ">>=";
        case kExpAndAssign: return "&=";
        case kExpXorAssign: return "^=";
        case kExpOrAssign: return "|=";
        case kExpAtOperator: return "@";
        case kExpMod: return "%";
        default: return nullptr;
    }
}

}  // namespace

std::string CControlFlow::GetUltimateExpStr(std::string text) {
    pathwork::QueryState& q = state->query;
    q.indirectionList.clear();
    q.indexListStack.clear();
    q.openMemberChains = 0;
    const std::shared_ptr<nodNew> tree = q.expressionTrees.TreeOf(text, q.scanner);
    nodNew* root = tree.get();
    if (root == nullptr) {
        q.valueComputed = false;
        return text;
    }
    q.valueComputed = true;
    std::string result = GetUltiInfoFromExpBinTree(root, root, 1);
    double value = 0.0;
    if (q.valueComputed) {
        // A text that still holds a name stays as it is: no number would be its value.
        if (q.foldedTexts.Evaluate(result, value)) {
            result = pathwork::FixedText(value);
        } else {
            q.valueComputed = false;
        }
    }
    return result;
}

std::string CControlFlow::GetUltiInfoFromExpBinTree(nodNew* node, nodNew* parent, int depth) {
    if (node == nullptr) return std::string();
    pathwork::QueryState& q = state->query;
    switch (node->kind) {
        case kExpCall: return DealFunUseOper(node, parent, depth);
        case kExpSubscript: return DealMidKHOper(node, parent, depth);
        case kExpParen: return DealSmallKhOper(node, parent, depth);
        case kExpDot:
        case kExpArrow: return DealObjOper(node, parent, depth);
        case kExpNegate:
        case kExpUnaryPlus: return DealNegPosOper(node, parent, depth);
        case kExpCast: return DealCastOper(node, parent, depth);
        case kExpIncrement:
        case kExpDecrement: return DealPPSSOper(node, parent, depth);
        case kExpDeref: return DealPointerOper(node, parent, depth);
        case kExpAddressOf: return DealAddrOper(node, parent, depth);
        case kExpLogNot: return "!" + GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
        case kExpBitNot: {
            // The expression evaluator has no rule for "~" (it reads as 0), so a constant
            // operand is complemented here.
            const std::string operand = GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
            double value = 0.0;
            if (q.valueComputed && q.foldedTexts.Evaluate(operand, value)) {
                return pathwork::FixedText(~ToInt32(value));
            }
            return "~" + operand;
        }
        case kExpSizeof: {
            // A parenthesised name comes back bare: a blank keeps "sizeof(x)" from reading
            // as the one name "sizeofx".
            const std::string operand = GetUltiInfoFromExpBinTree(node->right, node, depth + 1);
            return CombinTwoStrPart("sizeof", operand);
        }
        case kExpQuestion: return DealTriOper(node, parent, depth);
        case kExpAssign: return DealSetValOper(node, "=", depth);
        case kExpComma: return DealDouOper(node, parent, depth);
        case kExpBraceList: {
            std::string text = DealDkhOper(node, parent, depth);
            q.valueComputed = false;
            return text;
        }
        case kExpLeaf: return DealCommonOper(node, parent);
        default: break;
    }
    const char* op = BinaryOperatorText(node->kind);
    if (op == nullptr) return std::string();
    return DealCommonDoubleEyeOper(node, parent, op, depth);
}

double CControlFlow::GetConExpVal(std::string text, int& constant) {
    BrenStream stream(text);
    const TokenRange first = get_token(stream.begin(), stream.end(), false);
    CExpBinTreeParser parser(first, stream.end(), 1);
    parser.fileKind = FILE_KIND_C;
    parser.SetMode(37);
    parser.Parse();
    // A text that gives no tree is no constant (it has no value to give).
    if (parser.GetRoot() != nullptr && parser.GetFlag()) {
        constant = 1;
        return parser.EvalExpTree(parser.GetRoot());
    }
    constant = 0;
    return -1.0;
}

bool CControlFlow::IfAddrOperand(nodNew* node, nodNew* parent, int depth) {
    (void)parent;
    while (node != nullptr && node->kind == kExpParen) node = node->right;
    if (node == nullptr) return false;
    const auto& values = state->query.ultimateValues;
    auto dimensionsOf = [&](const std::string& name, std::size_t& dimensions) {
        auto [first, last] = values.equal_range(name);
        if (first == last) return false;
        dimensions = GetVariantBySeq(std::prev(last)->second.varId).dimList.size();
        return true;
    };
    std::size_t dimensions = 0;
    if (node->kind == kExpLeaf && pathwork::BeginsName(node->text2)) {
        return dimensionsOf(node->text2, dimensions) && dimensions > static_cast<std::size_t>(std::max(depth, 0));
    }
    if (node->kind == kExpSubscript && node->left != nullptr && pathwork::BeginsName(node->left->text2)) {
        if (!dimensionsOf(node->left->text2, dimensions)) return false;
        long long chain = 1;
        for (nodNew* inner = node->right; inner != nullptr && inner->kind == kExpSubscript; inner = inner->left) ++chain;
        return depth + chain < static_cast<long long>(dimensions);
    }
    if (node->kind == kExpDeref) return IfAddrOperand(node->right, node, depth + 1);
    return false;
}

std::string CControlFlow::TrimLeadingBlanks(std::string text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] != '\n' && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    return text.substr(first);
}

VariantData CControlFlow::GetVariantBySeq(int seq) {
    auto found = state->variableMap.find(seq);
    return found == state->variableMap.end() ? VariantData{} : found->second;
}
