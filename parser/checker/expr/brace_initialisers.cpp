// Brace initialisers (int x{h()};, int y = {h(), 2};, S s{1, {g()}}, ops t = {f, g}): each
// element is an expression whose calls a compiler makes where the initialiser stands, so each
// is parsed and checked like any other expression; a designator (.a = , [2] = ) is passed over
// to its value, and what the expression parser cannot read is passed over with its brackets
// paired.
#include "core/recursion/depth_guard.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

using namespace checker_helpers;
using namespace checker_kinds;

}  // namespace

TokenRange ExpressionChecker::CheckBraceElements(TokenRange open, iterator end) {
    DepthGuard guard(walkDepth, kMaxWalkDepth);
    if (guard.Exceeded()) return FailBeyondPassOver();
    TokenRange t = Advance(open, end);
    while (!IsEnd(t) && !Is(t, "}") && !parseFailed) {
        if (Is(t, ".") || Is(t, "[")) t = PassDesignator(t, end);
        if (Is(t, "{")) {
            t = CheckBraceElements(t, end);
        } else if (!Is(t, ",") && !Is(t, "}")) {
            t = CheckBraceElement(t, end);
        }
        t = PassBraceElementRest(t, end);
        if (Is(t, ",")) t = Advance(t, end);
    }
    return IsEnd(t) ? t : Advance(t, end);
}

TokenRange ExpressionChecker::CheckBraceElement(TokenRange first, iterator end) {
    // The parse ends with the element: left to itself it would read the elements after a
    // ',' as one comma expression, their designators and brace lists as operands.
    const TokenRange last = ElementEnd(first, end);
    if (IsEnd(last)) return first;
    CExpBinTreeParser parser(first, last.first, currentLine);
    SetTemplateNamesOf(parser);
    parser.fileKind = file.fileKind;
    parser.SetOutStream(nullptr);
    parser.SetMode(kScannerMode);
    parser.Parse();
    nodNew* root = parser.GetRoot();
    if (root == nullptr) return first;
    const std::size_t operands = walk.operandStack.size();
    CheckExpression(root, root, 0, 0);
    // An element that names a variable reads it ("{ a, b }").
    if (walk.operandStack.size() > operands && !IsAssignmentKind(root->kind)) VariableUses().RecordVarRead(std::string(), 0);
    if (walk.operandStack.size() > operands) walk.operandStack.resize(operands);
    // The tokens of the element are read again so that their line breaks count once.
    return first;
}

TokenRange ExpressionChecker::ElementEnd(TokenRange first, iterator end) {
    int depth = 0;
    for (TokenRange t = first; !IsEnd(t); t = PeekToken(t.second, end)) {
        if (depth == 0 && (Is(t, ",") || Is(t, "}"))) return t;
        if (Is(t, "(") || Is(t, "[") || Is(t, "{")) {
            ++depth;
        } else if (Is(t, ")") || Is(t, "]") || Is(t, "}")) {
            --depth;
        }
    }
    return TokenRange{};
}

TokenRange ExpressionChecker::PassBraceElementRest(TokenRange t, iterator end) {
    return PassInElement(t, end, false);
}

TokenRange ExpressionChecker::PassDesignator(TokenRange t, iterator end) {
    return PassInElement(t, end, true);
}

// Passes tokens with their brackets paired up to the element's `,` or the list's `}`; with
// stopAfterEquals also past a `=` at the element's own level.
TokenRange ExpressionChecker::PassInElement(TokenRange t, iterator end, bool stopAfterEquals) {
    int depth = 0;
    while (!IsEnd(t)) {
        if (depth == 0 && (Is(t, ",") || Is(t, "}"))) return t;
        if (stopAfterEquals && depth == 0 && Is(t, "=")) return Advance(t, end);
        if (Is(t, "(") || Is(t, "[") || Is(t, "{")) {
            ++depth;
        } else if (Is(t, ")") || Is(t, "]") || Is(t, "}")) {
            --depth;
        }
        t = Advance(t, end);
    }
    return t;
}

void ExpressionChecker::CheckBraceListText(const std::string& text, int line) {
    BrenStream stream("{" + text + "}");
    // The walk's position stays where it was: the text is read from a stream of its own.
    const int lineAfterList = currentLine;
    const TokenRange lastRead = lastToken;
    currentLine = line;
    const TokenRange open = NextToken(stream.begin(), stream.end(), 1);
    if (!IsEnd(open)) CheckBraceElements(open, stream.end());
    currentLine = lineAfterList;
    lastToken = lastRead;
}

void ExpressionChecker::CheckBraceListInExpression(const std::string& text, int line) {
    if (context.braceListReReads > 0) return;
    ++context.braceListReReads;
    {
        // The list is an expression walk of its own: the expression it stands in gets its
        // working values back after it.
        ScopedValue<decltype(walk.nameListStack)> nameLists(walk.nameListStack, {});
        ScopedValue<decltype(expressionWork.operatorKindTrail)> operatorTrail(expressionWork.operatorKindTrail, {});
        ScopedValue<decltype(expressionWork.assignmentLineList)> assignmentLines(expressionWork.assignmentLineList, {});
        ScopedValue<decltype(expressionWork.pendingNarrowShiftMap)> narrowShifts(expressionWork.pendingNarrowShiftMap, {});
        ScopedValue<int> greatestDepth(expressionWork.greatestDepth);
        ScopedValue<bool> volatileSeen(expressionWork.volatileSeen);
        CheckBraceListText(text, line);
    }
    --context.braceListReReads;
}
