// Macro expansion in the first stage: the shared expander, with rules
// kMacroArgumentCountMismatch, kDirectiveInMacroArgument and kIncrementInMacroArgument
// recorded and __FILE__ and __LINE__ taken from the include-state stack.
#include "parser/preprocess/first_stage_parser.h"

std::string CFirstStageParser::ExpandMacros(const std::string& line, LineSource* source, int depth, int topLevel) {
    return expander.ExpandMacros(line, source, depth, topLevel);
}
