#pragma once
// GraphLookups: the record questions the graph walk asks while it links a function's
// blocks. Two sources answer them: the function's slice (the analysis builder) and the
// object's file-wide tables (the exported builder), each with its own selection, order and
// miss answers. A miss is a value-initialised record unless a method says otherwise.
#include <vector>

#include "flow/graph/block_data.h"
#include "model/records/exceptions.h"
#include "model/records/functions.h"
#include "model/records/statements.h"

namespace pathwork {

class GraphLookups {
public:
    virtual ~GraphLookups() = default;

    // The function with this id; id 0 when there is none.
    virtual FunctionInfo Function(int id) const = 0;

    virtual ForData ForByBeginLine(int line) const = 0;
    virtual ForData ForByStartLine(int line) const = 0;
    virtual WhileData WhileByBeginLine(int line) const = 0;
    virtual WhileData WhileByStartLine(int line) const = 0;
    virtual DoData DoByBeginLine(int line) const = 0;
    virtual DoData DoByStartLine(int line) const = 0;
    virtual SwitchData SwitchByBeginLine(int line) const = 0;
    virtual SwitchData SwitchByStartLine(int line) const = 0;
    virtual CaseData CaseByStartLine(int line) const = 0;
    virtual std::vector<CaseData> CasesOfSwitch(int switchBeginLine) const = 0;
    virtual BreakData BreakByLine(int line) const = 0;
    // The continue on the line; continueLine 0 when there is none.
    virtual ContinueData ContinueByLine(int line) const = 0;
    virtual GotoData GotoByLine(int line) const = 0;
    // The line of the label this goto of the current function reaches; 0 when none.
    virtual int GotoTarget(const GotoData& jump) const = 0;
    // The throw on the line; throwLine 0 or less when there is none.
    virtual ThrowData ThrowByLine(int line) const = 0;

    // If chains: the else-if that follows the if or else-if beginning at the line
    // (beginLine 0: none); the else-if whose body starts at the line.
    virtual ElseIfData NextElseIf(int line) const = 0;
    virtual ElseIfData ElseIfByStartLine(int line) const = 0;
    // The else that closes the chain of the if or else-if beginning at the line.
    virtual ElseData ChainElse(int line) const = 0;
    // The else-ifs of the if beginning at the line, in chain order.
    virtual std::vector<ElseIfData> ElseIfsOfIf(int ifBeginLine) const = 0;
    // Every else record that follows the if or else-if beginning at the line.
    virtual std::vector<ElseData> ElsesFollowing(int line) const = 0;
    // The else records and the else-if records in table order, for the table scans.
    virtual std::vector<ElseData> ElseTable() const = 0;
    virtual std::vector<ElseIfData> ElseIfTable() const = 0;

    // The try family.
    virtual std::vector<CatchData> CatchesOfTry(int tryBeginLine) const = 0;
    // The finally of the try; ordinal 0 and beginLine 0 or less when none.
    virtual FinallyData FinallyOfTry(int tryBeginLine) const = 0;
    virtual int LastCatchEndLine(int catchBeginLine) const = 0;

    // The block beginning at the line: of the given type (type 0 in the answer when there
    // is none), or, with anyKind, the first of any kind (start line -1 when none).
    virtual BlockData BlockInfoByBeginLine(int line, int type, bool anyKind) const = 0;
    // The block whose body starts at the line; start line -1 when none.
    virtual BlockData BlockInfoByStartLine(int line) const = 0;
};

}  // namespace pathwork
