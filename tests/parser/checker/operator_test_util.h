#pragma once
// Variables declared before the parsed expressions, and the findings of one rule, for the
// tests of the operator handlers.
#include <string>
#include <vector>

#include "parser/checker/expression_test_util.h"
#include "support/rule_names.h"

namespace operator_test {

// A file-level variable declared at line 0, before the parsed lines (they start at 1).
inline VariantData Variable(int id, const std::string& name, const std::string& type,
                            const std::string& prefix = std::string(), std::vector<std::string> dims = {}) {
    VariantData v;
    v.id = id;
    v.name = name;
    v.kind = 1;
    v.ownerTypeId = -1;
    v.intCol36 = -1;
    v.intCol18 = 0;
    v.typeText = type;
    v.prefix = prefix;
    v.dimList = std::move(dims);
    return v;
}

// Declares each variable, numbered from 1 in the order given.
inline void Declare(expr_test::ExpressionRun& run, const std::vector<VariantData>& variables) {
    for (const VariantData& v : variables) run.checker.AddVariableRecord(v);
}

// The texts of the findings of one rule, in recording order.
inline std::vector<std::string> TextsOf(const expr_test::ExpressionRun& run, rules::RuleId rule) {
    std::vector<std::string> texts;
    const auto all = run.Violations();
    auto [first, last] = all.equal_range(rule.Number());
    for (auto it = first; it != last; ++it) texts.push_back(it->second.message);
    return texts;
}

inline bool Has(const expr_test::ExpressionRun& run, rules::RuleId rule) {
    return run.Violations().count(rule.Number()) != 0;
}

// The variable-use records in table order.
inline std::vector<VarUseData> Uses(const expr_test::ExpressionRun& run) {
    std::vector<VarUseData> uses;
    for (const auto& [index, use] : run.checker.GetVariableUseTable()) uses.push_back(use);
    return uses;
}

}  // namespace operator_test
