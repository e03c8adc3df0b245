// Conditions of #if, #elif, #ifdef and #ifndef in the first stage, with rules 1195, 1272
// and 1290 recorded.
#include <iostream>

#include "core/expr/exp_parser.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/first_stage_host.h"

bool CFirstStageParser::EvalIfExpression(TokenRange tokens, iterator end, int kind) {
    if (kind == 2 || kind == 3) {
        bool defined = preprocess::HasMacro(macroTable, GetFirstTokenString(tokens));
        return kind == 2 ? defined : !defined;
    }
    if (outputStream == nullptr) outputStream = &std::cout;
    CExpBinTreeParser parser(tokens, end, outputLine);
    parser.SetMode(41);
    parser.fileKind = fileKind;
    parser.SetOutStream(outputStream);
    parser.Parse();
    nodNew* root = parser.GetRoot();
    std::int64_t value = root != nullptr ? EvalIfTree(root) : preprocess::IfTreeEvaluator::kNoTree;
    if (kind != 1) return false;
    return value != 0 && value != preprocess::IfTreeEvaluator::kUndefinedName;
}

std::int64_t CFirstStageParser::EvalIfTree(const nodNew* node) {
    preprocess::IfTreeEvaluator evaluator(macroTable, host.get());
    return evaluator.Eval(node);
}
