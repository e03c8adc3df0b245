#pragma once
// FoldedTexts: the values of the constant texts the ultimate-value walk evaluates, each text
// evaluated at its first use and the result kept for the next. The walk folds the text it
// built for every operand and every condition, and the paths of one query and the passes of
// a replayed loop build the same texts again: without it each fold parsed its text anew.
// A value is a function of its text only.
#include <cstddef>
#include <string>
#include <unordered_map>

namespace pathwork {

class FoldedTexts {
public:
    // As EvaluateConstantText: false (value untouched) when the text is no constant.
    bool Evaluate(const std::string& text, double& value);
    std::size_t Size() const { return folds.size(); }

private:
    struct Fold {
        bool constant;
        double value;
    };
    // Texts built from values can be many and long: past these the folds are let go.
    static constexpr std::size_t kMaxFolds = 65536;
    static constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;
    std::unordered_map<std::string, Fold> folds;
    std::size_t textBytes = 0;
};

}  // namespace pathwork
