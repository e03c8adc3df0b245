#pragma once
// WalkStacks: the stacks that the handlers of nested constructs grow on entering a construct
// and shrink on leaving it (open loops, switches, operands, logical chains, name lists,
// call arguments, the aggregates and typedefs being read). A construct the walk passes over
// may leave entries behind: Mark() notes how deep each stack stood before it and RestoreTo()
// brings them back there.
#include <cstddef>
#include <string>
#include <vector>

#include "model/records/records.h"
#include "parser/checker/state/walk_records.h"

struct WalkStacks {
    std::vector<ForData> forStack;                 // the working records of the open loops
    std::vector<int> switchStack;                  // begin lines of the open switches, innermost last
    std::vector<OperandRecord> operandStack;       // operands waiting for their operator
    std::vector<LogicExpData> logicalOperandStack;  // records of the open chains, innermost last
    std::vector<std::size_t> openLogicalMarks;      // where each open chain stands in the operator trail
    std::vector<std::vector<std::string>> nameListStack;
    std::vector<std::vector<std::string>> argumentTextStack;
    std::vector<std::string> aggregateKeywordList;  // keywords of the aggregates and typedefs being read

    // How deep each stack stood at one point of the walk.
    struct Depths {
        std::size_t loops = 0;
        std::size_t switches = 0;
        std::size_t operands = 0;
        std::size_t logicalOperands = 0;
        std::size_t logicalMarks = 0;
        std::size_t nameLists = 0;
        std::size_t argumentTexts = 0;
        std::size_t aggregateKeywords = 0;
    };

    Depths Mark() const {
        return Depths{forStack.size(),          switchStack.size(),      operandStack.size(),
                      logicalOperandStack.size(), openLogicalMarks.size(), nameListStack.size(),
                      argumentTextStack.size(),   aggregateKeywordList.size()};
    }

    // Drops what was pushed since `mark`; a stack that shrank below it stays as it is.
    void RestoreTo(const Depths& mark) {
        ShrinkTo(forStack, mark.loops);
        ShrinkTo(switchStack, mark.switches);
        ShrinkTo(operandStack, mark.operands);
        ShrinkTo(logicalOperandStack, mark.logicalOperands);
        ShrinkTo(openLogicalMarks, mark.logicalMarks);
        ShrinkTo(nameListStack, mark.nameLists);
        ShrinkTo(argumentTextStack, mark.argumentTexts);
        ShrinkTo(aggregateKeywordList, mark.aggregateKeywords);
    }

private:
    template <typename Stack>
    static void ShrinkTo(Stack& stack, std::size_t size) {
        if (stack.size() > size) stack.resize(size);
    }
};
