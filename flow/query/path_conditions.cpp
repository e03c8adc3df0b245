// The statements that a reader of a stored path meets: the assignments on the lines it
// passes and the branch conditions it takes or leaves, with the condition-text lookups
// over the loaded statement tables.
#include <algorithm>
#include <cstring>
#include <set>

#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/query/record_buffers.h"
#include "flow/table_search.h"

namespace {

// The kind of the next node that means the branch of a node of this kind is taken; 0 for
// a kind whose text is listed as it is (case) or that gives no record.
struct BranchKind {
    int kind;
    int takenNextKind;
    int code;
};
constexpr BranchKind kBranchKinds[] = {{1, 48, 8}, {42, 47, 8}, {4, 4, 4}, {3, 3, 5}, {6, 6, 6}, {5, 0, 7}};

// Appends the assignments of the lines [first, end), in line and table order.
void AppendAssignments(const std::multimap<int, VarUseData>& assignments, long long first, long long end,
                       std::vector<SmtLineInfo>& list) {
    if (first >= end || first > INT32_MAX) return;
    for (auto it = assignments.lower_bound(static_cast<int>(first)); it != assignments.end() && it->first < end; ++it) {
        list.push_back(SmtLineInfo{it->first, 3, it->second.text2 + "=" + it->second.valueText});
    }
}

// A case label as a condition: the switch expression (empty without a switch), "==", the label.
std::string CaseConditionText(const pathwork::FileTables& tables, const CaseData& label) {
    const SwitchData owner = pathwork::FirstInList(tables.switchList, &SwitchData::beginLine, label.switchBeginLine);
    return owner.condText + "==" + label.caseText;
}

}  // namespace

char** CControlFlow::GetSpecPathConStrAndAssignStr(int line, int key, int& count, int* codes, int* lines) {
    const pathwork::FlowState& s = *state;
    if (!s.paths.HasPath(key)) return nullptr;
    const std::vector<std::uint32_t> edges = s.paths.PathEdges(key);
    const pathwork::PathGraph& graph = s.paths.Graph();
    std::vector<SmtLineInfo> list;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const pathwork::PathEdge& node = graph.Edge(edges[i]);
        const pathwork::PathEdge& next = graph.Edge(edges[i + 1]);
        AppendAssignments(s.assignments, node.line, static_cast<long long>(node.line) + 1, list);
        list = AppendOneConStr(node.line, node.nodeType, next.nodeType, std::move(list));
        if (next.linkCode == 2) {
            AppendAssignments(s.assignments, static_cast<long long>(node.line) + 1, std::min(next.line, line), list);
        } else if (next.line < node.line && node.nodeType == 4) {
            // Back to the head of a for loop: the increment lines run again.
            const ForData loop = GetForByEndLine(node.line);
            if (loop.endLine == node.line) AppendAssignments(s.assignments, loop.incrLine, loop.startLine, list);
        }
    }
    return pathwork::HandOverRecords(list, count, codes, lines);
}

void CControlFlow::FreeConStrArray(char** texts, int count) {
    if (!texts) return;
    for (int i = 0; i < count; ++i) delete[] texts[i];
    delete[] texts;
}

std::vector<SmtLineInfo> CControlFlow::AppendOneConStr(int line, int kind, int nextKind, std::vector<SmtLineInfo> list) {
    const BranchKind* branch = std::find_if(std::begin(kBranchKinds), std::end(kBranchKinds),
                                            [kind](const BranchKind& entry) { return entry.kind == kind; });
    if (branch == std::end(kBranchKinds)) return list;
    const std::string condition = GetSpecBlockCon(line, kind);
    if (condition.empty()) return list;
    const bool asIs = kind == 5 || nextKind == branch->takenNextKind;
    list.push_back(SmtLineInfo{line, branch->code, asIs ? condition : "!(" + condition + ")"});
    return list;
}

std::string CControlFlow::GetSpecBlockCon(int line, int type) {
    return type != 0 ? GetSpecBlockConWithType(line, type) : GetSpecBlockConWithoutType(line);
}

std::string CControlFlow::GetSpecBlockConWithType(int line, int type) {
    const pathwork::FileTables& t = state->tables;
    switch (type) {
    case 1:
        return pathwork::FirstInList(t.ifList, &IfData::startLine, line).condText;
    case 42:
        return GetElseIfByStartLine(line).condText;
    case 3:
        return GetWhileByStartLine(line).condText;
    case 6:
        return GetDoByStartLine(line).condText;
    case 4:
        // The table is keyed by the increment line: records up to the line cannot hold it.
        for (auto it = t.forMap.upper_bound(line); it != t.forMap.end(); ++it) {
            if (it->second.condLine <= line && line < it->second.incrLine) return it->second.condText;
        }
        return {};
    case 5:
        for (const CaseData& label : t.caseList) {
            if (label.startLine == line) return CaseConditionText(t, label);
        }
        return {};
    default:
        return {};
    }
}

std::string CControlFlow::GetSpecBlockConWithoutType(int line) {
    const pathwork::FileTables& t = state->tables;
    for (const IfData& branch : t.ifList) {
        if (branch.beginLine == line) return branch.condText;
    }
    for (const ElseIfData& branch : t.elseIfList) {
        if (branch.beginLine == line) return branch.condText + "&&(!(" + GetSpecIfCon(branch.ifBeginLine) + "))";
    }
    for (const ElseData& branch : t.elseList) {
        if (branch.beginLine == line) return "!(" + GetSpecIfCon(branch.prevBeginLine) + ")";
    }
    for (const WhileData& loop : t.whileList) {
        if (loop.beginLine == line) return loop.condText;
    }
    for (const DoData& loop : t.doList) {
        if (loop.beginLine == line) return loop.condText;
    }
    for (const CaseData& label : t.caseList) {
        if (label.beginLine == line) return CaseConditionText(t, label);
    }
    for (const auto& [key, loop] : t.forMap) {
        if (loop.beginLine == line) return loop.condText;
    }
    return {};
}

// The chain of owning-if lines is followed without recursion: a line whose if has a
// condition ends it with that condition, a line with neither if condition nor else-if ends
// it empty, and so does a line met again on the chain. The last else-if of a line decides.
std::string CControlFlow::GetSpecIfCon(int beginLine) {
    const pathwork::FileTables& t = state->tables;
    std::vector<const std::string*> suffixes;
    std::set<int> chain;
    std::string text;
    for (int at = beginLine; chain.insert(at).second;) {
        for (const IfData& branch : t.ifList) {
            if (branch.beginLine == at) text = branch.condText;
        }
        if (!text.empty()) break;
        const ElseIfData* last = nullptr;
        for (const ElseIfData& branch : t.elseIfList) {
            if (branch.beginLine == at) last = &branch;
        }
        if (!last) break;
        suffixes.push_back(&last->condText);
        at = last->ifBeginLine;
    }
    for (auto it = suffixes.rbegin(); it != suffixes.rend(); ++it) text += "||" + **it;
    return text;
}
