/*
 * Answers from the stored fold, evaluating only on a miss; non-constant texts are stored too, so
 * failures are not re-evaluated.
 */
#include "flow/query/folded_texts.h"

#include "flow/query/value_fold.h"

namespace pathwork {

bool FoldedTexts::Evaluate(const std::string& text, double& value) {
    auto found = folds.find(text);
    if (found == folds.end()) {
        // Checked before inserting, so the new entry survives the clear, even a text that alone
        // exceeds the byte limit.
        if (folds.size() >= kMaxFolds || textBytes + text.size() > kMaxTextBytes) {
            folds.clear();
            textBytes = 0;
        }
        Fold fold{false, 0.0};
        fold.constant = EvaluateConstantText(text, fold.value);
        textBytes += text.size();
        found = folds.emplace(text, fold).first;
    }
    if (!found->second.constant) return false;
    value = found->second.value;
    return true;
}

}  // namespace pathwork
