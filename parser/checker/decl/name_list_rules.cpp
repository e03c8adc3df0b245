// The spacing findings that the expression parser collects while it parses a declarator
// list or an operand, turned into rules 1261 to 1266, 1287 and 1262.
#include "parser/checker/rule_checker.h"

void CRuleChecker::ReportNameListRules(const CExpBinTreeParser& parser, int mode) {
    struct NameSetRule {
        int set;
        int rule;
        bool atCurrentLine;
    };
    static constexpr NameSetRule kRules[] = {{0, 1261, false}, {2, 1263, false}, {3, 1264, false},
                                             {4, 1265, true},  {5, 1266, false}, {6, 1287, false}};
    for (const NameSetRule& rule : kRules) {
        for (const auto& [line, text] : parser.GetNameSet(rule.set)) {
            AddViolation(rule.atCurrentLine ? currentLine : line, rule.rule, 39, text, -1);
        }
    }
    bool skip1262 = mode == 1 || mode == 2 || mode == 3 || mode == 4 || mode == 14 || mode == 15;
    if (skip1262) return;
    for (const auto& [line, text] : parser.GetNameSet(1)) AddViolation(line, 1262, 39, text, -1);
}
