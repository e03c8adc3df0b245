#pragma once
// A checker ready to take expression trees outside a file run: a file scope on its scope
// stack, a file kind and a current line; expressions are parsed as the checker parses them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/expr/exp_test_util.h"
#include "parser/checker/rule_checker.h"

namespace expr_test {

constexpr int kFileC = 100;
constexpr int kFileCpp = 101;

class ExpressionRun {
public:
    explicit ExpressionRun(int fileKind = kFileC, int line = 5) {
        checker.SetFileKindForWalk(fileKind);
        checker.SetCurrentLine(line);
        ScopeRecord file;
        file.kind = 36;
        file.parentKey = -1;
        checker.PushScope(file);
    }

    // Parses text (as C++, so that every construct gives a tree) and keeps the tree.
    nodNew* Parse(const std::string& text) {
        exp_test::ParseSettings settings;
        settings.fileKind = kFileCpp;
        settings.mode = 37;
        parsed.push_back(std::make_unique<exp_test::Parsed>(text, settings));
        return parsed.back()->Root();
    }

    // Parses and checks text as a whole expression; the text the dispatcher returns.
    std::string Check(const std::string& text) {
        nodNew* root = Parse(text);
        return checker.Expressions().CheckExpression(root, root, 0, 0);
    }

    // Every violation recorded so far, rule id to entries, from both maps.
    std::multimap<int, ViolationEntry> Violations() const {
        std::multimap<int, ViolationEntry> all;
        for (const auto& [line, entry] : checker.GetViolationMap()) all.emplace(entry.ruleId, entry);
        for (const auto& [line, entry] : checker.GetSecondViolationMap()) all.emplace(entry.ruleId, entry);
        return all;
    }
    std::vector<int> RuleIds() const {
        std::vector<int> ids;
        for (const auto& [rule, entry] : Violations()) ids.push_back(rule);
        return ids;
    }

    CRuleChecker checker;
    std::vector<std::unique_ptr<exp_test::Parsed>> parsed;
};

// The name character sets of a configured run, roughly: every printable ASCII character
// (a checker without sets finds every literal's second character outside them).
inline void AllowPrintableNameChars(CRuleChecker& checker) {
    std::map<char, char> printable;
    for (char c = ' '; c < '\x7f'; ++c) printable.emplace(c, c);
    checker.SetNameCharSet3(printable);
}

}  // namespace expr_test
