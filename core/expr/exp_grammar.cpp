// Grammar levels from the comma operator down to brace lists, and the two forms of new.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/expr/exp_operators.h"
#include "core/expr/exp_parser.h"
#include "core/expr/exp_parser_internal.h"
#include "core/paths/file_kind.h"

namespace {

// The token's text where it lies in the stream, when that is the text TextOf makes: the
// token lies in one block and holds no backslash (a line join TextOf would take out).
std::optional<std::string_view> TextInPlace(const TokenRange& token) {
    const char* first = token.first.ptr;
    const char* second = token.second.ptr;
    const std::less<const char*> before;
    if (first == nullptr || second == nullptr || token.first.blockEnd == nullptr) return std::nullopt;
    if (before(second, first) || !before(second, token.first.blockEnd)) return std::nullopt;
    // Tokens are short: a plain loop, not a library search per question.
    for (const char* c = first; c != second; ++c) {
        if (*c == '\\') return std::nullopt;
    }
    return std::string_view(first, static_cast<std::size_t>(second - first));
}

// OperatorKind of the token's text (its first two characters with firstTwo). TextOf
// writes "0.5" for ".5", which is no operator either way.
template <class MakeText>
int OperatorKindAt(ExpOpLevel level, const TokenRange& token, bool atEnd, bool firstTwo, MakeText&& textOf) {
    std::string made;
    std::string_view text;
    if (!atEnd) {
        if (std::optional<std::string_view> inPlace = TextInPlace(token)) {
            text = *inPlace;
        } else {
            made = textOf();
            text = made;
        }
    }
    if (firstTwo && text.size() > 2) text = text.substr(0, 2);
    return exp_detail::OperatorKindOf(level, text);
}

}  // namespace

using exp_detail::FirstChar;
using exp_detail::IsNameStart;
using exp_detail::IsWordChar;

nodNew* CExpBinTreeParser::ParseCommaExp() {
    ExpNestGuard guard(*this);
    if (!guard.Ok()) return nullptr;
    nodNew* operand = ParseAssignExp();
    if (!operand) return nullptr;
    TakePackExpansion(operand);
    while (CurrentIs(",")) {
        nodNew* comma = NewNode(kExpComma, ",");
        LinkLeft(comma, operand);
        Advance();
        RecordOperatorSpacing(kExpComma);
        if (CurrentBegins('}')) {
            // A comma before a closing brace has no right operand: the expression so far
            // is the result and the comma node is not kept.
            operand->parent = nullptr;
            FreeNode(comma);
            break;
        }
        nodNew* right = ParseAssignExp();
        if (!right) {
            FreeExpTree(comma);
            return nullptr;
        }
        TakePackExpansion(right);
        LinkRight(comma, right);
        comma->endLine = line;
        operand = comma;
    }
    return operand;
}

void CExpBinTreeParser::TakePackExpansion(nodNew* operand) {
    // In a fold expression "..." stands next to an operator and is read as an operand.
    if (fileKind != FILE_KIND_CPP || !CurrentIs("...")) return;
    operand->packExpanded = true;
    Advance();
    operand->endLine = line;
}

nodNew* CExpBinTreeParser::ParseAssignExp() {
    ExpNestGuard guard(*this);
    if (!guard.Ok()) return nullptr;
    nodNew* operand = ParseNewExp();
    if (!operand) return nullptr;
    std::string op = TextOf(current);
    int kind = OperatorKind(ExpOpLevel::kAssign, op);
    if (!kind) return operand;
    RecordOperatorSpacing(0);
    return CompleteBinary(NewNodeOver(kind, op.c_str(), operand), ExpOpLevel::kAssign);
}

nodNew* CExpBinTreeParser::ParseNewExp() {
    TokenRange ahead = Peek(current);
    if (!CurrentIs("new") || !IsNameStart(FirstChar(ahead))) return ParseCondExp();
    nodNew* newNode = NewNode(kExpNew, "new");
    nodNew* typeLeaf = NewNode(kExpLeaf, "@");
    newNode->opLine = 0;
    Advance();
    typeLeaf->firstLine = line;
    if (!ParseNewTail(newNode, typeLeaf)) return nullptr;
    return newNode;
}

nodNew* CExpBinTreeParser::ParsePlacementNewExp() {
    nodNew* placement = NewNode(kExpPlacementNew, "newplacemnet");
    placement->opLine = 0;
    Advance();
    Advance();
    nodNew* where = ParseCondExp();
    if (!where) {
        FreeNode(placement);
        return nullptr;
    }
    LinkLeft(placement, where);
    if (CurrentBegins(')')) Advance();
    nodNew* newNode = NewNode(kExpNew, "new");
    nodNew* typeLeaf = NewNode(kExpLeaf, "@");
    newNode->opLine = 0;
    if (!ParseNewTail(newNode, typeLeaf)) {
        FreeExpTree(placement);
        return nullptr;
    }
    LinkRight(placement, newNode);
    placement->endLine = line;
    return placement;
}

// The type, and the argument group or array part, of a new expression, with current on
// the first type token. On failure the new node and its parts are freed.
bool CExpBinTreeParser::ParseNewTail(nodNew* newNode, nodNew* typeLeaf) {
    typeLeaf->opLine = 0;
    TokenRange typeStart = current;
    while (!AtEnd(current) && !CurrentBegins(';') && !CurrentBegins('(') && !CurrentBegins(')') &&
           !CurrentBegins('[') && !CurrentBegins('{')) {
        Advance();
    }
    typeLeaf->text2 = RawText(typeStart.first, current.first);
    typeLeaf->endLine = line;
    LinkLeft(newNode, typeLeaf);
    if (CurrentBegins('(')) LinkRight(newNode, ParsePostfix());
    // "new F{a, b}": the brace list initialises the object.
    if (CurrentBegins('{')) {
        nodNew* list = ParseBraceExp();
        if (!list) {
            FreeExpTree(newNode);
            return false;
        }
        LinkRight(newNode, list);
        newNode->endLine = line;
        return true;
    }
    if (CurrentBegins('[')) {
        nodNew* array = NewNode(kExpSubscript, "[");
        array->opLine = 0;
        Advance();
        nodNew* dimension = ParseCondExp();
        if (!dimension) {
            FreeNode(array);
            FreeExpTree(newNode);
            return false;
        }
        LinkRight(array, dimension);
        array->endLine = line;
        FreeExpTree(newNode->right);
        LinkRight(newNode, array);
        if (CurrentBegins(']')) Advance();
    }
    newNode->endLine = line;
    return true;
}

nodNew* CExpBinTreeParser::ParseCondExp() {
    ExpNestGuard guard(*this);
    if (!guard.Ok()) return nullptr;
    nodNew* condition = ParseLogOrExp();
    if (!condition) return nullptr;
    if (!CurrentIs("?")) return condition;
    RecordOperatorSpacing(0);
    nodNew* question = NewNodeOver(kExpQuestion, "?", condition);
    nodNew* colon = NewNode(kExpColon, "");
    Advance();
    nodNew* middle = ParseCommaExp();
    if (middle) {
        LinkLeft(colon, middle);
        colon->firstLine = middle->firstLine;
        if (CurrentBegins(':')) {
            colon->opLine = line;
            Advance();
            RecordOperatorSpacing(0);
            // The last operand ends at a ',' ("f(c ? a : b, d)" passes two arguments), as
            // the middle one, between '?' and ':', does not.
            nodNew* last = ParseAssignExp();
            if (last) {
                LinkRight(colon, last);
                colon->endLine = line;
                LinkRight(question, colon);
                question->endLine = line;
                return question;
            }
        }
    }
    FreeExpTree(colon);
    FreeExpTree(question);
    return nullptr;
}

// Completes a binary node whose operator is current: passes the operator and reads the
// right operand at the given level; without one the node is freed with its left operand.
nodNew* CExpBinTreeParser::CompleteBinary(nodNew* node, ExpOpLevel rightLevel) {
    Advance();
    RecordOperatorSpacing(0);
    nodNew* right = ParseOperandAt(rightLevel);
    if (!right) {
        FreeExpTree(node);
        return nullptr;
    }
    LinkRight(node, right);
    node->endLine = line;
    return node;
}

nodNew* CExpBinTreeParser::ParseOperandAt(ExpOpLevel level) {
    switch (level) {
        case ExpOpLevel::kAssign: return ParseAssignExp();
        case ExpOpLevel::kPrefix: return ParseUnaryExp();
        // C has no pointers to members: its operands are read as they always were.
        case ExpOpLevel::kMemberPointer: return fileKind == FILE_KIND_CPP ? ParseBinaryLevel(level) : ParseUnaryExp();
        default: return ParseBinaryLevel(level);
    }
}

// One binary level, logical or down to multiplication: a left-associative loop over the
// level's operators, each operand read by the next tighter level.
nodNew* CExpBinTreeParser::ParseBinaryLevel(ExpOpLevel level) {
    const ExpOpLevel tighter = static_cast<ExpOpLevel>(static_cast<int>(level) + 1);
    nodNew* operand = ParseOperandAt(tighter);
    if (!operand) return nullptr;
    // The logical-or level compares only the first two characters after its first operator.
    bool firstTwo = false;
    // Every level asks after each operand: the token's text is made only for an operator.
    // The pointer-to-member level reads "->*" as its two tokens.
    auto kindHere = [&] {
        if (level == ExpOpLevel::kMemberPointer) return OperatorKind(level, MemberPointerOperator());
        return OperatorKindAt(level, current, AtEnd(current), firstTwo, [this] { return TextOf(current); });
    };
    while (int kind = kindHere()) {
        std::string op = level == ExpOpLevel::kMemberPointer ? MemberPointerOperator() : TextOf(current);
        if (firstTwo && op.size() > 2) op.resize(2);
        RecordOperatorSpacing(0);
        // Inside the operands of a C++ stream chain, << and >> belong to the chain.
        if (level == ExpOpLevel::kShift && fileKind == FILE_KIND_CPP && streamArgs) break;
        // "->*" is read as the two tokens "->" and "*".
        if (kind == kExpArrowMemberPointer) Advance();
        operand = CompleteBinary(NewNodeOver(kind, kind == kExpAtOperator ? "$" : op.c_str(), operand), tighter);
        if (!operand) return nullptr;
        firstTwo = level == ExpOpLevel::kLogOr;
    }
    operand->endLine = line;
    return operand;
}

// (C++) The pointer-to-member operator at the current token: ".*", "->*" (two tokens), or
// empty.
std::string CExpBinTreeParser::MemberPointerOperator() {
    if (fileKind != FILE_KIND_CPP || AtEnd(current)) return std::string();
    const std::string op = TextOf(current);
    if (op == ".*") return op;
    if (op == "->" && TextOf(Peek(current)) == "*") return "->*";
    return std::string();
}

nodNew* CExpBinTreeParser::ParseLogOrExp() { return ParseBinaryLevel(ExpOpLevel::kLogOr); }

nodNew* CExpBinTreeParser::ParseUnaryExp() {
    ExpNestGuard guard(*this);
    if (!guard.Ok()) return nullptr;
    std::string op = TextOf(current);
    nodNew* result = nullptr;
    int kind = OperatorKind(ExpOpLevel::kPrefix, op);
    // The declarator of a C++ forwarding or rvalue reference ("auto&& v = x;") begins with
    // "&&": the mark is read as a '&' mark is.
    if (kind == 0 && op == "&&" && fileKind == FILE_KIND_CPP) kind = kExpAddressOf;
    if (kind != 0) {
        result = NewNode(kind, op.c_str());
        Advance();
        RecordUnarySpacing();
        if (!AtEnd(current)) {
            if (kind != kExpSizeof && CurrentIs("const")) Advance();
            nodNew* operand = ParseUnaryExp();
            if (!operand) {
                FreeNode(result);
                return nullptr;
            }
            LinkRight(result, operand);
            operand->endLine = line;
        }
    } else if (op == "++" || op == "--") {
        char next = FirstChar(Peek(current));
        if (!IsNameStart(next) && next != '(') {
            // Only a name or a group can be incremented; the operator is passed over.
            Advance();
            return ParseUnaryExp();
        }
        result = NewNode(op == "++" ? kExpIncrement : kExpDecrement, op.c_str());
        Advance();
        RecordUnarySpacing();
        nodNew* operand = ParseUnaryExp();
        if (!operand) {
            FreeNode(result);
            return nullptr;
        }
        LinkRight(result, operand);
        operand->endLine = line;
    } else {
        result = ParseBraceExp();
        if (!result) return nullptr;
        std::string post = TextOf(current);
        if (post == "++" || post == "--") {
            RecordUnarySpacing();
            nodNew* node = NewNodeOver(post == "++" ? kExpIncrement : kExpDecrement, post.c_str(), result);
            Advance();
            result = node;
        }
    }
    result->endLine = line;
    return result;
}

nodNew* CExpBinTreeParser::ParseBraceExp() {
    if (!CurrentIs("{")) return ParsePostfix();
    numericFlag = false;
    nodNew* brace = NewNode(kExpBraceList, "{");
    Advance();
    nodNew* list = nullptr;
    if (!CurrentBegins('}')) {
        list = NewNode(kExpLeaf, "");
        list->opLine = 0;
        TokenRange first = current;
        std::string text;
        int depth = 1;
        char before = FirstChar(current);  // the first token counts as its own predecessor
        while (!AtEnd(current) && !CurrentBegins(';')) {
            if (CurrentBegins('}')) {
                if (depth == 1) break;
                --depth;
            } else if (CurrentBegins('{') && ++depth > kMaxBraceDepth) {
                abandoned = true;
                break;
            }
            char c = FirstChar(current);
            if (IsWordChar(before) && IsWordChar(c)) text += ' ';
            text += TextOf(current);
            before = c;
            Advance();
        }
        list->text2 = braceTextMode ? RawText(first.first, current.first) : text;
        list->endLine = line;
    }
    if (!CurrentBegins('}')) {
        FreeNode(list);
        FreeNode(brace);
        return nullptr;
    }
    LinkRight(brace, list);
    brace->endLine = line;
    Advance();
    return brace;
}

// A parenthesised type, as after sizeof: the words up to the matching ')' joined by
// single blanks; current moves past the ')'.
nodNew* CExpBinTreeParser::ParseCastType() {
    Advance();
    nodNew* leaf = nullptr;
    if (!CurrentBegins(')')) {
        std::string text;
        int depth = 1;
        while (!AtEnd(current)) {
            if (CurrentBegins(')')) {
                if (--depth == 0) break;
            } else if (CurrentBegins('(')) {
                ++depth;
            }
            if (!text.empty()) text += ' ';
            text += TextOf(current);
            Advance();
        }
        leaf = NewNode(kExpLeaf, "@");
        leaf->text2 = text;
        leaf->mark = mark;
        mark = 0;
    }
    if (!AtEnd(current)) Advance();
    return leaf;
}
