// Conditions of #if, #elif, #ifdef and #ifndef in the first stage, with rules
// kUndefinedMacroInIf, kDefinedWithoutName and kDivisionByZeroInIf recorded.
#include <iostream>

#include "core/expr/exp_parser.h"
#include "parser/preprocess/directive_kind.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/first_stage_host.h"
#include "core/scanner/scan_mode.h"

// Decides whether a conditional group is taken. For #ifdef and #ifndef the first token is looked
// up in the macro table; otherwise the tokens are parsed into a tree, which EvalIfTree evaluates
// against that table, with the host as its rule hook. Zero and kUndefinedName count as false.
bool CFirstStageParser::EvalIfExpression(TokenRange tokens, iterator end, int kind) {
    if (kind == preprocess::kIfdefCondition || kind == preprocess::kIfndefCondition) {
        bool defined = preprocess::HasMacro(macroTable, GetFirstTokenString(tokens));
        return kind == preprocess::kIfdefCondition ? defined : !defined;
    }
    if (outputStream == nullptr) outputStream = &std::cout;
    CExpBinTreeParser parser(tokens, end, outputLine);
    parser.SetMode(SCAN_MODE_PREPROCESS);
    parser.fileKind = fileKind;
    parser.SetOutStream(outputStream);
    parser.Parse();
    nodNew* root = parser.GetRoot();
    std::int64_t value = root != nullptr ? EvalIfTree(root) : preprocess::IfTreeEvaluator::kNoTree;
    // Tested only after the evaluation, so another kind of condition is still parsed and
    // evaluated, yet counts as false.
    if (kind != preprocess::kIfCondition) return false;
    return value != 0 && value != preprocess::IfTreeEvaluator::kUndefinedName;
}

std::int64_t CFirstStageParser::EvalIfTree(const nodNew* node) {
    preprocess::IfTreeEvaluator evaluator(macroTable, host.get());
    return evaluator.Eval(node);
}
