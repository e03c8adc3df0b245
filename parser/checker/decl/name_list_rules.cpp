// The spacing findings that the expression parser collects while it parses a declarator
// list or an operand, turned into their rules (model/rules/spacing_rules.h).
#include "model/rules/spacing_rules.h"
#include "parser/checker/decl/declaration_checker.h"

void DeclarationChecker::ReportNameListRules(const CExpBinTreeParser& parser, int mode) {
    for (const rules::SpacingRule& spacing : rules::kSpacingRules) {
        if (!rules::RecordsNameSet(spacing.nameSet, mode)) continue;
        // A blank before a call's '(' belongs to the line the walk is on.
        const bool atCurrentLine = spacing.rule == rules::kBlankBeforeCallParenthesis;
        for (const auto& [line, text] : parser.GetNameSet(spacing.nameSet)) {
            AddViolation(atCurrentLine ? currentLine : line, spacing.rule, ViolationKind::kOrdinary, text, -1);
        }
    }
}
