// The branch conditions of one stored path in ultimate form. The walk enters the
// assignments of the lines it passes in the ultimate value table (after the constant
// globals), so that each condition reads with the values the path gave its names, and it
// replays a loop whose exit the path takes while the loop's condition is constantly true,
// so that a counted loop runs until its condition turns false. The replays of one walk are
// bounded: a loop that stays constantly true past the bound counts as not constant.
#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/expr/exp_literal.h"
#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/query/record_buffers.h"

namespace {

// An entered value text longer than this stays as written: a loop that multiplies a
// variable into itself would otherwise double its text on every replay.
constexpr std::size_t kMaxEnteredValueText = 8192;

// The node kind that takes a branch, and the codes of the taken and the other record.
struct UltimateBranch {
    int kind;
    int takenNextKind;
    int takenCode;
    int otherCode;
};
constexpr UltimateBranch kUltimateBranches[] = {
    {1, 48, 8, 12}, {42, 47, 8, 12}, {3, 3, 5, 10}, {4, 4, 4, 9}, {6, 6, 6, 11}};

bool LeavesLoop(int next, int beginLine, int endLine) {
    return next < beginLine || next > endLine;
}

// Whether the step from `current` to `next` leaves the loop through its head: current, in
// the loop, leads back to a node on the head's lines [headFirst, headLast], and the head
// leads to next. The walk takes that way in place of the back edge to the head, which is
// on the path already; the step starts from the line the body's walk ended on, whatever
// that line is.
bool LeavesThroughHead(const pathwork::PathStore& paths, int current, int next, int headFirst, int headLast,
                       int loopEnd) {
    if (current < headFirst || current > loopEnd || !paths.HasGraph()) return false;
    const pathwork::PathGraph& graph = paths.Graph();
    const std::uint32_t from = graph.Find(current);
    const std::uint32_t to = graph.Find(next);
    if (from == pathwork::PathGraph::kNoNode || to == pathwork::PathGraph::kNoNode) return false;
    const pathwork::PathGraphNode& node = graph.Node(from);
    for (std::uint32_t k = 0; k < node.edgeCount; ++k) {
        const pathwork::PathEdge& back = graph.Edge(node.firstEdge + k);
        if (back.line >= headFirst && back.line <= headLast && graph.Leads(back.target, to)) return true;
    }
    return false;
}

// The state of the walk at the last exit whose loop it replayed: when the next exit is the
// same step with the same table after a pass that replayed nothing else, every further pass
// repeats that pass exactly. The table of that exit is the one the query's mark was set on.
struct ReplayMemory {
    std::size_t exitIndex = static_cast<std::size_t>(-1);
    int replays = -1;
    std::size_t listSize = 0;
};

bool OpensBrace(const std::string& text) {
    return !text.empty() && text.front() == '{';
}

}  // namespace

char** CControlFlow::GetSpecPathUltimateConStr(int line, int key, int& count, int* codes, int* lines, char* text) {
    pathwork::FlowState& s = *state;
    pathwork::QueryState& q = s.query;
    s.useInputData = false;
    q.ultimateValues.clear();
    q.valueMark.Clear();
    q.loopReplays = 0;
    q.replayBoundMet = false;
    EnterConstantGlobals();
    if (!s.paths.HasPath(key)) return nullptr;
    FlowPath nodes;
    for (std::uint32_t edge : s.paths.PathEdges(key)) {
        const pathwork::PathEdge& e = s.paths.Graph().Edge(edge);
        nodes.push_back(DstNode{e.line, e.linkCode, e.nodeType});
    }
    // Only a step from a loop's end line or a step that takes the head's way out in place of
    // a back edge (no edge of the graph leads from one node to the other) can leave a loop:
    // the lookup of the loop, which reads every loop record, is skipped for the other steps.
    std::unordered_set<int> loopEndLines;
    for (const WhileData& w : s.tables.whileList) loopEndLines.insert(w.endLine);
    for (const DoData& d : s.tables.doList) loopEndLines.insert(d.endLine);
    for (const auto& [incrLine, f] : s.tables.forMap) loopEndLines.insert(f.endLine);
    const pathwork::PathGraph& graph = s.paths.Graph();
    auto mayLeaveLoop = [&](const DstNode& current, const DstNode& next) {
        if (loopEndLines.count(current.line) != 0) return true;
        const std::uint32_t from = graph.Find(current.line);
        const std::uint32_t to = graph.Find(next.line);
        return from != pathwork::PathGraph::kNoNode && to != pathwork::PathGraph::kNoNode && !graph.Leads(from, to);
    };
    std::vector<SmtLineInfo> list;
    ReplayMemory memory;
    int lastLine = 0;
    for (std::size_t i = 0; i < nodes.size();) {
        const DstNode current = nodes[i];
        lastLine = current.line;
        if (i + 1 == nodes.size()) break;
        const DstNode next = nodes[i + 1];
        const QKLoopData loop =
            mayLeaveLoop(current, next) ? GetLoopBlockByForcedExitNode(current.line, next.line) : QKLoopData{};
        if (loop.beginLine == -1) {
            EnterAssignmentLines(current.line, static_cast<long long>(current.line) + 1);
            list = AppendOneUltiConStr(current.line, current.nodeType, next.nodeType, std::move(list));
            if (next.linkCode == 2) {
                EnterAssignmentLines(static_cast<long long>(current.line) + 1, std::min(next.line, line));
            } else if (next.line < current.line && current.nodeType == 4) {
                DealForConChangeSta(current.line);  // back to the head of a for loop
            }
            ++i;
            continue;
        }
        if (loop.conditionValue == 1 && q.loopReplays >= q.loopReplayLimit) q.replayBoundMet = true;
        const int restart = loop.conditionValue == 1 && !q.replayBoundMet ? GetNodeIndexByLine(nodes, loop.startLine) : -1;
        if (restart < 0) {
            ++i;
            continue;
        }
        if (memory.exitIndex == i && memory.replays + 1 == q.loopReplays && q.valueMark.Unchanged(q.ultimateValues)) {
            // The passes up to the bound would each append the last pass's records again
            // and leave the table as it is: they are appended without walking them.
            const std::vector<SmtLineInfo> pass(list.begin() + static_cast<std::ptrdiff_t>(memory.listSize), list.end());
            for (; q.loopReplays < q.loopReplayLimit; ++q.loopReplays) list.insert(list.end(), pass.begin(), pass.end());
            q.replayBoundMet = true;
            ++i;
            continue;
        }
        memory = ReplayMemory{i, q.loopReplays, list.size()};
        q.valueMark.Set();
        ++q.loopReplays;
        i = static_cast<std::size_t>(restart);
    }
    q.valueMark.Clear();
    if (text != nullptr && text[0] != '\0') list.push_back(SmtLineInfo{lastLine, 8, GetUltimateExpStr(text)});
    return pathwork::HandOverRecords(list, count, codes, lines);
}

std::vector<SmtLineInfo> CControlFlow::AppendOneUltiConStr(int line, int kind, int nextKind, std::vector<SmtLineInfo> list) {
    if (kind != 5 && std::none_of(std::begin(kUltimateBranches), std::end(kUltimateBranches),
                                  [kind](const UltimateBranch& b) { return b.kind == kind; })) {
        return list;
    }
    const std::string condition = GetSpecBlockCon(line, kind);
    if (condition.empty()) return list;
    const std::string text = GetUltimateExpStr(condition);
    if (kind == 5) {
        list.push_back(SmtLineInfo{line, 7, text});  // a case label is listed even when empty
        return list;
    }
    if (text.empty()) return list;
    const UltimateBranch& branch = *std::find_if(std::begin(kUltimateBranches), std::end(kUltimateBranches),
                                                 [kind](const UltimateBranch& b) { return b.kind == kind; });
    if (nextKind == branch.takenNextKind) {
        list.push_back(SmtLineInfo{line, branch.takenCode, "(" + text + ")"});
    } else {
        list.push_back(SmtLineInfo{line, branch.otherCode, "!(" + text + ")"});
    }
    return list;
}

QKLoopData CControlFlow::GetLoopBlockByForcedExitNode(int current, int next) {
    const pathwork::FileTables& t = state->tables;
    // The loop's exit: a step from its end line, or one through its head.
    auto exits = [&](int beginLine, int startLine, int endLine) {
        if (!LeavesLoop(next, beginLine, endLine)) return false;
        return endLine == current || LeavesThroughHead(state->paths, current, next, beginLine, startLine, endLine);
    };
    QKLoopData loop;
    std::string condition;
    auto fill = [&](int begin, int start, int end, int kind, const std::string& text) {
        loop.beginLine = begin;
        loop.startLine = start;
        loop.endLine = end;
        loop.loopKind = kind;
        condition = text;
    };
    for (const WhileData& w : t.whileList) {
        if (!exits(w.beginLine, w.startLine, w.endLine)) continue;
        fill(w.beginLine, w.startLine, w.endLine, 3, w.condText);
        break;
    }
    if (loop.beginLine == -1) {
        for (const DoData& d : t.doList) {
            if (d.endLine != current || !LeavesLoop(next, d.beginLine, d.endLine)) continue;
            fill(d.beginLine, d.startLine, d.endLine, 6, d.condText);
            break;
        }
    }
    if (loop.beginLine == -1) {
        for (const auto& [incrLine, f] : t.forMap) {
            if (!exits(f.beginLine, f.startLine, f.endLine)) continue;
            DealForConChangeSta(current);
            fill(f.beginLine, f.startLine, f.endLine, 4, f.condText);
            break;
        }
    }
    if (loop.beginLine == -1) return loop;
    // A step that leaves through the head from the body's last statement runs that
    // statement before the condition is tested again.
    if (current > loop.startLine && current < loop.endLine) {
        EnterAssignmentLines(current, static_cast<long long>(current) + 1);
    }
    int constant = 0;
    const double value = GetConExpVal(GetUltimateExpStr(condition), constant);
    if (constant == 1) loop.conditionValue = ToInt32(value) != 0 ? 1 : 0;
    return loop;
}

void CControlFlow::DealForConChangeSta(int endLine) {
    const ForData loop = GetForByEndLine(endLine);
    if (loop.endLine == endLine) EnterAssignmentLines(loop.incrLine, loop.startLine);
}

void CControlFlow::EnterAssignmentLines(long long first, long long end) {
    const std::multimap<int, VarUseData>& assignments = state->assignments;
    if (first >= end || first > INT32_MAX) return;
    // The entries of one line are copied first: entering never changes the assignment
    // table, but the copy keeps the loop independent of it.
    std::vector<VarUseData> records;
    for (auto it = assignments.lower_bound(static_cast<int>(first)); it != assignments.end() && it->first < end; ++it) {
        records.push_back(it->second);
    }
    for (VarUseData& record : records) EnterUltimateAssignment(std::move(record));
}

void CControlFlow::EnterUltimateAssignment(VarUseData record) {
    pathwork::QueryState& q = state->query;
    q.targetMode = false;
    std::string value = GetUltimateExpStr(record.valueText);
    if (value.size() <= kMaxEnteredValueText) record.valueText = std::move(value);
    q.targetMode = true;
    record.text2 = GetUltimateExpStr(record.text2);
    q.targetMode = false;
    const std::string name = GetVariantBySeq(record.varId).name;
    // An earlier record of the same variable with the same target and the same kind of
    // value is overridden by this one in every lookup: it is dropped, so that a replayed
    // loop does not grow the table by one record per pass.
    auto [first, last] = q.ultimateValues.equal_range(name);
    std::size_t dropAt = pathwork::ValueTableMark::kNothingDropped;
    VarUseData dropped;
    std::size_t position = 0;
    for (auto it = first; it != last; ++it, ++position) {
        const VarUseData& old = it->second;
        if (old.text2 == record.text2 && old.varId == record.varId && old.valueText.empty() == record.valueText.empty() &&
            OpensBrace(old.valueText) == OpensBrace(record.valueText)) {
            dropAt = position;
            dropped = std::move(it->second);
            q.ultimateValues.erase(it);
            break;
        }
    }
    q.valueMark.Changed(name, dropAt, std::move(dropped));
    q.ultimateValues.emplace(name, std::move(record));
}

void CControlFlow::EnterConstantGlobals() {
    pathwork::FlowState& s = *state;
    auto [first, last] = s.varUseMap.equal_range(0);
    for (const auto& [name, variable] : s.fileVariables) {
        // The variable records keep "const" as a flag beside the type text.
        const bool constant = variable.flagCol78 || variable.typeText.find("const") != std::string::npos;
        if (!constant || !TrimLeadingBlanks(variable.prefix).empty()) continue;
        for (auto it = first; it != last; ++it) {
            if (it->second.varId == variable.id && it->second.useType == 0) s.query.ultimateValues.emplace(name, it->second);
        }
    }
}
