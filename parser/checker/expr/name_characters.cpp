// Two services of the dispatcher that record no violation themselves: the test of a
// literal's characters against the configured name character sets, and the note that a
// comparison produced a value (read by the local declaration check).
#include "parser/checker/expr/expression_checker.h"

int ExpressionChecker::FindBadNameChar(const std::string& text) const {
    // The first character (a quote, or the L of a wide literal) is never tested.
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (nameCharSet1.count(c) == 0 && nameCharSet2.count(c) == 0 && nameCharSet3.count(c) == 0) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

void ExpressionChecker::NoteComparisonValue(nodNew* node) {
    nodNew* enclosing = EnclosingNode(node);
    if (enclosing != nullptr && enclosing->kind == kExpQuestion) {
        nodNew* condition = enclosing->left;
        if (condition == nullptr) return;
        while (condition != nullptr && condition->kind == kExpParen) condition = condition->right;
        // The comparison is the condition of the conditional operator.
        if (condition == node) return;
    }
    expressionWork.comparisonValueFlag = true;
}
