// The C/C++ dispatcher of the function entry: each rule appends its findings in a fixed
// order. The Java one is in rule_engine_java_functions.cpp.
#include <iterator>

#include "app/rules/rule_engine.h"

namespace app::rules {

// Label names and marked lines are looked up by line range and the other checks by function id, so
// both lines must belong to the function that functionId names. A mismatch would mix the findings
// of two functions in one result.
Findings CRuleEngine::CheckCppFunction(int functionId, int startLine, int endLine) {
    Findings found;
    // The batch arrives by value, so its entries can be moved on with their strings rather than
    // copied. A rule that finds nothing hands over an empty batch and adds nothing.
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

}  // namespace app::rules
