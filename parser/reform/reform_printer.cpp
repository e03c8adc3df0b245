// The expression printer: an expression is written again from its parsed tree, operands
// and operators without blanks, with line breaks at a fixed set of places (nested
// assignments, nested calls, nested ++ and --, the parts of a conditional, around && and
// ||). Each line break goes through NewLine, so every output line is mapped back.
#include <array>
#include <string_view>

#include "core/expr/exp_node.h"
#include "core/expr/exp_operators.h"
#include "core/expr/exp_parser.h"
#include "core/stream/char_class.h"
#include "core/recursion/depth_guard.h"
#include "parser/reform/src_reformer.h"

namespace {

// The printer never meets a tree higher than the parser builds; a handmade one fails.
constexpr int kMaxPrintDepth = CExpBinTreeParser::kMaxTreeHeight + 16;

bool IsAssignment(int kind) { return kind >= kExpAssign && kind <= kExpOrAssign; }

bool IsLogical(const nodNew* node) { return node && (node->kind == kExpLogAnd || node->kind == kExpLogOr); }

bool IsCall(const nodNew* node) { return node && node->kind == kExpCall; }

// The operator text of the plain infix kinds (binary, assignment, member access); null
// for the other kinds.
const char* InfixText(int kind) {
    if (kind == kExpAtOperator) return nullptr;
    const ExpOperator* op = FindOperator(kind);
    if (!op) return nullptr;
    const bool infix = (op->level >= ExpOpLevel::kAssign && op->level <= ExpOpLevel::kMemberPointer) ||
                       kind == kExpDot || kind == kExpArrow;
    return infix ? op->text : nullptr;
}

const char* PrefixText(int kind) {
    switch (kind) {
        case kExpNegate: return "-";
        case kExpUnaryPlus: return "+";
        case kExpIncrement: return "++";
        case kExpDecrement: return "--";
        case kExpDeref: return "*";
        case kExpAddressOf: return "&";
        case kExpLogNot: return "!";
        default: return nullptr;
    }
}

// The punctuators of C and C++ longer than one character (digraphs included): two
// pieces fuse when one of them starts with the first piece and runs on into the second.
constexpr std::array<std::string_view, 33> kLongPunctuators = {
    "->*", "<<=", ">>=", "...", "<=>", "%:%:", "->", "++", "--", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||",
    "*=",  "/=",  "%=",  "+=",  "-=",  "&=",   "^=", "|=", "##", "::", ".*", "<:", ":>", "<%", "%>", "%:",
};

bool IsWordChar(char c) { return char_class::IsIdentPart(c); }

// A preprocessing number runs on over letters, digits, '.', and a sign after e or p.
bool IsNumberPiece(const std::string& text) {
    if (text.empty()) return false;
    if (char_class::IsDigit(text[0])) return true;
    return text.size() > 1 && text[0] == '.' && char_class::IsDigit(text[1]);
}

}  // namespace

bool CSrcReformer::NeedsSeparator(const std::string& previous, const std::string& next) {
    if (previous.empty() || next.empty()) return false;
    const char last = previous.back();
    const char first = next.front();
    if (IsWordChar(last) && IsWordChar(first)) return true;
    if (IsNumberPiece(previous)) {
        if (first == '.') return true;
        const char e = static_cast<char>(last | 0x20);
        if ((e == 'e' || e == 'p') && (first == '+' || first == '-')) return true;
    }
    if (last == '/' && (first == '*' || first == '/')) return true;  // a comment would open
    if (last == '.' && char_class::IsDigit(first)) return true;
    // The longest punctuator at the start of the first piece would reach into the second.
    // Only the punctuation at the end of the first piece can take part.
    std::size_t start = previous.size();
    while (start > 0 && !IsWordChar(previous[start - 1]) && previous[start - 1] != ' ' &&
           previous[start - 1] != '"' && previous[start - 1] != '\'' && previous.size() - start < 4) {
        --start;
    }
    const std::string joined = previous.substr(start) + next.substr(0, 4);
    const std::size_t boundary = previous.size() - start;
    for (std::size_t from = 0; from < boundary; ++from) {
        std::size_t longest = 1;
        for (std::string_view p : kLongPunctuators) {
            if (p.size() > longest && joined.compare(from, p.size(), p) == 0) longest = p.size();
        }
        if (from + longest > boundary) return true;
        from += longest - 1;
    }
    return false;
}

std::string CSrcReformer::PrintPiece(const std::string& text) {
    if (text.empty()) return text;
    if (NeedsSeparator(printTail, text)) WriteText(" ");
    WriteText(text);
    printTail = text;
    return text;
}

std::string CSrcReformer::PrintTree(nodNew* root, std::ostream& stream) {
    std::ostream* saved = out;
    out = &stream;
    std::string text = PrintExpression(root, root);
    out = saved;
    return text;
}

void CSrcReformer::PrintBreak(int inputLine) {
    NewLine(inputLine);
    printTail.clear();
}

std::string CSrcReformer::PrintExpression(nodNew* node, nodNew* parent) {
    if (node == nullptr) return std::string();
    DepthGuard guard(printDepth, kMaxPrintDepth);
    if (guard.Exceeded()) {
        Fail();
        return std::string();
    }
    if (node == parent && printDepth == 1) printTail.clear();  // a new expression
    std::string text = PrintNode(node, parent);
    // (C++) A pack expanded in place keeps its "..." after the operand.
    if (node->packExpanded) text += PrintPiece("...");
    return text;
}

std::string CSrcReformer::PrintNode(nodNew* node, nodNew* parent) {
    const int kind = node->kind;
    if (const char* op = InfixText(kind)) return PrintBinary(node, parent, op);
    if (const char* op = PrefixText(kind)) return PrintUnary(node, parent, op);
    switch (kind) {
        case kExpCall: return PrintCall(node, parent);
        case kExpSubscript: return PrintSubscript(node);
        case kExpParen: return PrintParens(node);
        case kExpCast: {
            std::string text = PrintExpression(node->left, node);
            return text + PrintExpression(node->right, node);
        }
        case kExpBitNot: {
            std::string text = PrintPiece("~");
            return text + PrintExpression(node->right, node);
        }
        case kExpSizeof: {
            std::string text = PrintPiece("sizeof");
            if (node->right && node->right->kind == kExpParen) return text + PrintExpression(node->right, node);
            WriteText(" ");
            printTail.clear();
            return text + " " + PrintExpression(node->right, node);
        }
        case kExpQuestion: return PrintConditional(node);
        case kExpComma: return PrintComma(node);
        case kExpBraceList: return PrintBraceList(node);
        case kExpLeaf:
            if (parent && parent->kind == kExpNew) {
                WriteText(" ");  // on the stream only
                printTail.clear();
            }
            return PrintPiece(node->text2);
        case kExpNew: return PrintNew(node);
        case kExpScope: return PrintScope(node);
        case kExpStreamIn:
        case kExpStreamOut: return PrintStream(node);
        case kExpPair: return PrintPair(node);
        case kExpPlacementNew: return PrintPlacementNew(node);
        default: return std::string();  // no text of its own
    }
}

std::string CSrcReformer::PrintBinary(nodNew* node, nodNew* parent, const char* op) {
    // A nested assignment starts a new line.
    if (IsAssignment(node->kind) && node != parent) PrintBreak(curLine);
    std::string text = PrintExpression(node->left, node);
    if (IsLogical(node)) PrintBreak(curLine);
    text += PrintPiece(op);
    return text + PrintExpression(node->right, node);
}

std::string CSrcReformer::PrintUnary(nodNew* node, nodNew* parent, const char* op) {
    const bool step = node->kind == kExpIncrement || node->kind == kExpDecrement;
    if (step) {
        if (node != parent) PrintBreak(curLine);
        if (node->right == nullptr) {  // postfix
            std::string text = PrintExpression(node->left, node);
            return text + PrintPiece(op);
        }
    }
    // The separator rule keeps "/" and "*" apart (no comment opens) and "-" from "-".
    std::string text = PrintPiece(op);
    return text + PrintExpression(node->right, node);
}

std::string CSrcReformer::PrintConditional(nodNew* node) {
    nodNew* colon = node->right;
    nodNew* condition = node->left;
    nodNew* whenTrue = colon ? colon->left : nullptr;
    nodNew* whenFalse = colon ? colon->right : nullptr;
    if (node->parent != nullptr && !IsCall(condition)) PrintBreak(node->firstLine);
    std::string text = PrintExpression(condition, node);
    PrintBreak(condition ? condition->endLine : curLine);
    text += PrintPiece("?");
    if (!IsCall(whenTrue)) PrintBreak(node->opLine);
    text += PrintExpression(whenTrue, colon);
    PrintBreak(whenTrue ? whenTrue->endLine : curLine);
    text += PrintPiece(":");
    if (!IsCall(whenFalse)) PrintBreak(whenFalse ? whenFalse->firstLine : curLine);
    text += PrintExpression(whenFalse, colon);
    PrintBreak(whenFalse ? whenFalse->endLine : curLine);
    return text;
}

std::string CSrcReformer::PrintParens(nodNew* node) {
    if (node->right == nullptr) return PrintPiece("()");
    const bool logical = IsLogical(node->right);
    std::string text = PrintPiece("(");
    if (logical) PrintBreak(curLine);
    text += PrintExpression(node->right, node);
    if (logical) PrintBreak(curLine);
    return text + PrintPiece(")");
}

std::string CSrcReformer::PrintBraceList(nodNew* node) {
    // T{...}: the type stands on the left.
    std::string text = node->left != nullptr ? PrintExpression(node->left, node) : std::string();
    if (node->right == nullptr) return text + PrintPiece("{}");
    text += PrintPiece("{");
    text += PrintExpression(node->right, node);
    return text + PrintPiece("}");
}

std::string CSrcReformer::PrintCall(nodNew* node, nodNew* parent) {
    // A call nested in a larger expression starts a new line, unless it is a member or
    // qualified call.
    if (node != parent && parent != nullptr && parent->kind != kExpDot && parent->kind != kExpArrow &&
        parent->kind != kExpScope) {
        PrintBreak(curLine);
    }
    std::string text = PrintExpression(node->left, node);
    return text + PrintExpression(node->right, node);
}

std::string CSrcReformer::PrintComma(nodNew* node) {
    std::string text = PrintExpression(node->left, node);
    text += PrintPiece(",");
    return text + PrintExpression(node->right, node);
}

std::string CSrcReformer::PrintSubscript(nodNew* node) {
    std::string text = PrintExpression(node->left, node);
    text += PrintPiece("[");
    text += PrintExpression(node->right, node);
    return text + PrintPiece("]");
}

std::string CSrcReformer::PrintNew(nodNew* node) {
    std::string text = PrintPiece("new ");
    text += PrintPiece(node->left ? node->left->text2 : std::string());
    return text + PrintExpression(node->right, node);
}

std::string CSrcReformer::PrintPlacementNew(nodNew* node) {
    std::string text = PrintPiece("new(");
    text += PrintExpression(node->left, node);
    text += PrintPiece(") ");
    nodNew* placed = node->right;
    if (placed == nullptr) return text;
    text += PrintExpression(placed->left, placed);
    return text + PrintExpression(placed->right, placed);
}

std::string CSrcReformer::PrintScope(nodNew* node) {
    std::string text = PrintExpression(node->left, node);
    text += PrintPiece("::");
    return text + PrintExpression(node->right, node);
}

std::string CSrcReformer::PrintStream(nodNew* node) {
    std::string text = PrintExpression(node->left, node);
    text += PrintPiece(node->kind == kExpStreamOut ? "<<" : ">>");
    return text + PrintExpression(node->right, node);
}

std::string CSrcReformer::PrintPair(nodNew* node) {
    std::string text = PrintPiece("pair<");
    text += PrintExpression(node->left, node);
    text += PrintPiece(",");
    text += PrintExpression(node->right, node);
    return text + PrintPiece(">");
}
