#pragma once
// IfTreeEvaluator: the integer value of the expression tree of an #if or #elif line,
// shared by the first-stage preprocessor and the header preprocessor.
//
// Values are 64-bit and every operation wraps, so no expression can overflow, divide by
// zero or shift out of range in C++ terms; literals are read as C reads them (decimal,
// octal, hexadecimal and binary integers, suffixes ignored, character literals). A name
// that is still in the expression counts through the replacement text that the macro
// table holds for it, one level deep. Fixed values mark what the evaluator cannot compute:
// 1000 the word defined, -100 a name with no macro (0 as an operator's operand), -50 a macro with an empty text, 100 a
// call of anything but defined, 4 any sizeof.
#include <cstdint>
#include <string>

#include "core/expr/exp_node.h"
#include "model/rules/rule_registry.h"
#include "parser/preprocess/macro_table.h"

namespace preprocess {

// Rules of the evaluation, recorded by the first stage only.
class IfRuleHook {
public:
    virtual ~IfRuleHook() = default;
    virtual void ReportRule(rules::RuleId rule, const std::string& text) = 0;
};

class IfTreeEvaluator {
public:
    static constexpr std::int64_t kDefinedWord = 1000;
    static constexpr std::int64_t kUndefinedName = -100;
    static constexpr std::int64_t kEmptyMacro = -50;
    static constexpr std::int64_t kOtherCall = 100;
    static constexpr std::int64_t kNoTree = 200;
    static constexpr std::int64_t kSizeof = 4;
    // Deeper subtrees count as 0 (the expression parser refuses such trees anyway).
    static constexpr int kMaxDepth = 5000;

    // How a name that is still in the expression counts: through the text that the macro
    // table holds for it (as above), or as C counts it after expansion, 0, with `defined`
    // telling whether the table holds its operand.
    enum class NameRule { kMacroText, kZero };

    // ruleHook may be null: then no rule is recorded.
    IfTreeEvaluator(const MacroTable& macros, IfRuleHook* ruleHook, NameRule rule = NameRule::kMacroText)
        : table(macros), hook(ruleHook), nameRule(rule) {}

    std::int64_t Eval(const nodNew* node);
    // Told of every name looked up in the table (null: nobody).
    void SetWatch(MacroTableWatch* tableWatch) { watch = tableWatch; }

    // The value of the integer literal a text begins with (after blanks and a sign, as
    // atoi reads them), in C's reading; 0 when it begins with none.
    static std::int64_t ReadIntegerLiteral(const std::string& text);

private:
    std::int64_t EvalNode(const nodNew* node, int depth);
    std::int64_t EvalLeaf(const nodNew* node);
    std::int64_t EvalCall(const nodNew* node, int depth);
    // Whether the node, inside any parentheses, is a name with no macro.
    bool IsUndefinedName(const nodNew* node) const;
    std::int64_t EvalBinary(int kind, std::int64_t l, std::int64_t r, bool checkZero);
    void Report(rules::RuleId rule, const std::string& text) {
        if (hook) hook->ReportRule(rule, text);
    }

    void Touch(const std::string& name) const {
        if (watch != nullptr) watch->Touch(table, name);
    }

    const MacroTable& table;
    IfRuleHook* hook;
    NameRule nameRule;
    MacroTableWatch* watch = nullptr;
};

}  // namespace preprocess
