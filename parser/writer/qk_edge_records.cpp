// Edge records of .qk (004 to 007), the edges themselves, and the include records (060).
//
// The searches of the block-line set look values up in the set instead of stepping
// through line numbers, so a range of any width costs one lookup; every other loop here
// runs once over a table.
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/qk_record_format.h"

namespace auxwriter {

std::string EdgeRecord(std::string_view code, int ordinal, const EdgeData& edge) {
    return StartRecord(code).Int(ordinal).Int(edge.fromLine).Int(edge.toLine).Int(edge.code).Finish();
}

std::string IncludeRecord(int ordinal, std::string_view name) {
    return StartRecord("060").Int(ordinal).Raw(" ").Text(name).Finish();
}

}  // namespace auxwriter

namespace {

// Statement kinds of AddBranchEdges and the edge codes each adds.
enum StatementKind { kIf = 1, kWhile = 3, kFor = 4, kCase = 5, kDo = 6 };
constexpr int kConditionalEdge = 516;
constexpr int kCallEdge = 514;
constexpr int kReturnEdge = 515;

}  // namespace

bool CAuxFileWriter::AppendEdgeRecords(std::string auxBase) {
    using auxwriter::EdgeRecord;
    writer::AuxFileOutput qk(auxBase + ".qk", writer::AuxFileOutput::Mode::kAppend);
    int ordinal = 0;
    for (const auto& entry : edgeTable) qk.Write(EdgeRecord("004", ++ordinal, entry.second));
    ordinal = 0;
    for (const auto& entry : logicOpTable) {
        const LogicOpData& op = entry.second;
        qk.Write(EdgeRecord("005", ++ordinal, EdgeData{op.fromLine, op.toLine, op.edgeCode}));
    }
    std::vector<EdgeData> callEdgesBefore = callEdgeList;
    AddCallEdges();
    ordinal = 0;
    for (const EdgeData& edge : callEdgeList) qk.Write(EdgeRecord("006", ++ordinal, edge));
    ordinal = 0;
    for (const auto& entry : condOpTable) {
        const CondOpData& op = entry.second;
        qk.Write(EdgeRecord("007", ++ordinal, EdgeData{op.opLine, op.secondLine, kConditionalEdge}));
    }
    if (!qk.Commit()) {
        callEdgeList = std::move(callEdgesBefore);
        return false;
    }
    return true;
}

bool CAuxFileWriter::AppendIncludeRecords(std::string auxBase) {
    writer::AuxFileOutput qk(auxBase + ".qk", writer::AuxFileOutput::Mode::kAppend);
    int ordinal = 0;
    for (const std::string& name : includeList) qk.Write(auxwriter::IncludeRecord(++ordinal, name));
    return qk.Commit();
}

void CAuxFileWriter::AddBranchEdges(int keyLine, int statementKind, int lineA, int lineB, int lineC,
                                    bool hasElse) {
    auto add = [&](int toLine, int code) { edgeTable.emplace(keyLine, EdgeData{keyLine, toLine, code}); };
    switch (statementKind) {
        case kIf: break;
        case kWhile:
            add(FindLineInRange(lineA, lineB, lineC), 502);
            add(FindLineAfter(lineC), 503);
            return;
        case kFor:
            add(FindLineInRange(lineA, lineB, lineC), 506);
            add(FindLineAfter(lineC), 507);
            return;
        case kCase:
            add(FindLineInRange(lineA, lineB, lineC), 513);
            return;
        case kDo:
            add(FindLineInRange(lineA, lineB, lineC), 504);
            add(FindLineAfter(lineC), 505);
            return;
        default:
            return;
    }

    add(FindLineInRange(lineA, lineB, lineC), 500);
    // The next branch: the first else if of the chain this if heads, else the else that
    // follows this branch, else the line after the statement.
    for (const ElseIfData& branch : elseIfTable) {
        if (branch.ifBeginLine == keyLine) {
            add(branch.beginLine, 501);
            return;
        }
    }
    int next = 0;
    if (hasElse) {
        for (const ElseData& branch : elseTable) {
            if (branch.prevBeginLine == lineA) {
                next = FindLineInRange(branch.beginLine, branch.startLine, branch.endLine);
                break;
            }
        }
    } else {
        next = FindLineAfter(lineC);
    }
    if (next != 0) add(next, 501);
}

void CAuxFileWriter::AddCallEdges() {
    // The first function of the table (in key order) with each number.
    std::map<int, const FunctionInfo*> byNumber;
    for (const auto& entry : functionTable) byNumber.emplace(entry.second.id, &entry.second);
    for (const auto& entry : funUseTable) {
        const FunUseData& use = entry.second;
        if (use.serverFunSeq < 0) continue;  // a declaration only: nothing to enter
        auto found = byNumber.find(use.serverFunSeq);
        if (found == byNumber.end()) continue;
        const FunctionInfo& callee = *found->second;
        callEdgeList.push_back(EdgeData{use.callLine, callee.bodyStartLine, kCallEdge});
        if (callee.returns.empty()) {
            callEdgeList.push_back(EdgeData{callee.endLine, use.intCol24, kReturnEdge});
            continue;
        }
        for (const RetData& ret : callee.returns) callEdgeList.push_back(EdgeData{ret.line, use.intCol24, kReturnEdge});
    }
}

// The first line of the set after `low` (and not before `line`) that is at most `high`;
// 0 when there is none.
int CAuxFileWriter::FindLineInRange(int line, int low, int high) const {
    auto from = blockLineSet.upper_bound(low);
    if (blockLineSet.count(line) != 0 && line > low) from = blockLineSet.find(line);
    if (from == blockLineSet.end() || *from > high) return 0;
    return *from;
}

int CAuxFileWriter::FindLineAfter(int line) const {
    auto at = blockLineSet.find(line);
    if (at == blockLineSet.end()) return 0;
    ++at;
    return at == blockLineSet.end() ? 0 : *at;
}
