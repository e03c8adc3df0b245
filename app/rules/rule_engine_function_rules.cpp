// The language dispatchers of the function entry. Each rule of a language appends its
// findings in a fixed order; the rule groups join here as they are built, and until then
// a dispatcher finds nothing.
#include <iterator>

#include "app/rules/rule_engine.h"

namespace app::rules {

Findings CRuleEngine::CheckCppFunction(int functionId, int startLine, int endLine) const {
    Findings found;
    const auto append = [&found](Findings more) {
        found.insert(found.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    append(CheckLabelNames(startLine, endLine));
    append(CheckLoopMarkers(functionId));
    append(CheckVariableUse(functionId));
    append(CheckIfMarkers(functionId));
    append(CheckElseMarkers(functionId));
    append(CheckElseIfMarkers(functionId));
    append(CheckSwitchMarkers(functionId));
    append(CheckVoidReturn(functionId));
    append(CheckNoReturnStatement(functionId));
    append(CheckParamTypeMatch(functionId));
    append(CheckReturnTypeMatch(functionId));
    append(CheckMainSignature(functionId));
    append(CheckMissingReturn(functionId));
    append(CheckRepeatedArguments(functionId));
    append(CheckMarkedLines(startLine, endLine));
    append(CheckCallOrder(functionId));
    append(CheckBasicKnots(functionId, startLine));
    append(CheckComplexity(functionId, startLine));
    append(CheckExitPoints(functionId));
    return found;
}

Findings CRuleEngine::CheckJavaFunction(int /*functionId*/, int /*startLine*/, int /*endLine*/) const {
    return {};
}

}  // namespace app::rules
