// Edge records of .qk (004 to 007), the edges themselves, and the include records (060).
//
// The searches of the block-line set look values up in the set instead of stepping
// through line numbers, so a range of any width costs one lookup; every other loop here
// runs once over a table.
#include "model/auxformat/layouts/layouts.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/record_text.h"

namespace layouts = model::auxformat::layouts;
using writer::kRecordStart;
using writer::WriteRecord;

namespace {

// The codes of the edges: conditional, call, return.
constexpr int kConditionalEdge = 516;
constexpr int kCallEdge = 514;
constexpr int kReturnEdge = 515;

}  // namespace

bool CAuxFileWriter::AppendEdgeRecords(const FileTables& tables, const std::string& auxBase) {
    writer::AuxFileOutput qk(auxBase + ".qk", writer::AuxFileOutput::Mode::kAppend);
    int ordinal = 0;
    for (const auto& [line, edge] : edgeTable) {
        WriteRecord(qk, kRecordStart, layouts::kBranchEdge, edge, {{"ordinal", ++ordinal}});
    }
    ordinal = 0;
    for (const auto& [line, op] : tables.logicOpTable) {
        WriteRecord(qk, kRecordStart, layouts::kLogicEdge, EdgeData{op.fromLine, op.toLine, op.edgeCode},
                    {{"ordinal", ++ordinal}});
    }
    std::vector<EdgeData> callEdgesBefore = callEdgeList;
    AddCallEdges(tables);
    writer::WriteNumberedRecords(qk, writer::QkRecordStart(), layouts::kCallEdge, callEdgeList);
    ordinal = 0;
    for (const auto& [key, op] : tables.condOpTable) {
        WriteRecord(qk, kRecordStart, layouts::kConditionalEdge, EdgeData{op.opLine, op.secondLine, kConditionalEdge},
                    {{"ordinal", ++ordinal}});
    }
    if (!qk.Commit()) {
        callEdgeList = std::move(callEdgesBefore);
        return false;
    }
    return true;
}

bool CAuxFileWriter::AppendIncludeRecords(const FileTables& tables, const std::string& auxBase) {
    writer::AuxFileOutput qk(auxBase + ".qk", writer::AuxFileOutput::Mode::kAppend);
    int ordinal = 0;
    for (const std::string& name : tables.includeNames) {
        WriteRecord(qk, kRecordStart, layouts::kInclude, {{"ordinal", ++ordinal}, {"name", name}});
    }
    return qk.Commit();
}

void CAuxFileWriter::AddBranchEdges(const FileTables& tables, int keyLine, int statementKind, int lineA, int lineB,
                                    int lineC, bool hasElse) {
    const std::set<int>& blocks = tables.blockLines;
    auto add = [&](int toLine, int code) { edgeTable.emplace(keyLine, EdgeData{keyLine, toLine, code}); };
    switch (statementKind) {
        case kIf: break;
        case kWhile:
            add(FindLineInRange(blocks, lineA, lineB, lineC), 502);
            add(FindLineAfter(blocks, lineC), 503);
            return;
        case kFor:
            add(FindLineInRange(blocks, lineA, lineB, lineC), 506);
            add(FindLineAfter(blocks, lineC), 507);
            return;
        case kCase:
            add(FindLineInRange(blocks, lineA, lineB, lineC), 513);
            return;
        case kDo:
            add(FindLineInRange(blocks, lineA, lineB, lineC), 504);
            add(FindLineAfter(blocks, lineC), 505);
            return;
        default:
            return;
    }

    add(FindLineInRange(blocks, lineA, lineB, lineC), 500);
    // The next branch: the first else if of the chain this if heads, else the else that
    // follows this branch, else the line after the statement.
    for (const ElseIfData& branch : tables.elseIfTable) {
        if (branch.ifBeginLine == keyLine) {
            add(branch.beginLine, 501);
            return;
        }
    }
    int next = 0;
    if (hasElse) {
        for (const ElseData& branch : tables.elseTable) {
            if (branch.prevBeginLine == lineA) {
                next = FindLineInRange(blocks, branch.beginLine, branch.startLine, branch.endLine);
                break;
            }
        }
    } else {
        next = FindLineAfter(blocks, lineC);
    }
    if (next != 0) add(next, 501);
}

void CAuxFileWriter::AddCallEdges(const FileTables& tables) {
    // The first function of the table (in key order) with each number.
    std::map<int, const FunctionInfo*> byNumber;
    for (const auto& [key, function] : tables.functionTable) byNumber.emplace(function.id, &function);
    for (const auto& [key, use] : tables.funUseTable) {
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
int CAuxFileWriter::FindLineInRange(const std::set<int>& blockLines, int line, int low, int high) {
    auto from = blockLines.upper_bound(low);
    if (blockLines.count(line) != 0 && line > low) from = blockLines.find(line);
    if (from == blockLines.end() || *from > high) return 0;
    return *from;
}

int CAuxFileWriter::FindLineAfter(const std::set<int>& blockLines, int line) {
    auto at = blockLines.find(line);
    if (at == blockLines.end()) return 0;
    ++at;
    return at == blockLines.end() ? 0 : *at;
}
