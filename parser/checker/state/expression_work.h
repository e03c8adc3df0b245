#pragma once
// ExpressionWork: what the handlers of one full expression note while its tree is walked
// (how deep it nests, which operators and kinds of operand it met, where assignments stand)
// for the checks at its end. The walk of a full expression sets them back at its start.
#include <map>
#include <string>
#include <vector>

struct ExpressionWork {
    int expressionNesting = 0;   // handler calls open in the expression walk
    int literalTypeNesting = 0;  // the same for the literal-type walk
    int greatestDepth = 0;       // the deepest operator nesting met
    std::vector<int> operatorKindTrail;     // the operators met, in order
    std::vector<int> assignmentLineList;    // lines of the assignments open, innermost last
    std::map<int, std::string> pendingNarrowShiftMap;
    bool sideEffectFlag = false;       // something was written in the checked expression
    bool assignmentSeenFlag = false;   // an assignment stands in the condition checked
    bool comparisonValueFlag = false;  // a comparison gave a value that is no ?: condition
    bool volatileSeen = false;
    bool bitwiseAndSeen = false;
    bool bitwiseOrSeen = false;
};
