// Variables along stored paths: the per-function tables of assignments and references,
// and the queries that read the uses on a path's lines.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "flow/control_flow.h"
#include "flow/flow_state.h"
#include "flow/paths/record_text.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

bool IsParameterOrLocal(const VarUseData& use) { return use.varKind == 2 || use.varKind == 3; }

// The lines a stored path runs through: its nodes' lines and, after an edge with link
// code 2, the lines between its ends; as sorted, merged intervals.
class PathLines {
public:
    PathLines(const pathwork::PathStore& paths, int key) {
        const std::vector<std::uint32_t> edges = paths.PathEdges(key);
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const int line = paths.Graph().Edge(edges[i]).line;
            spans.emplace_back(line, line);
            if (i + 1 == edges.size()) break;
            const pathwork::PathEdge& next = paths.Graph().Edge(edges[i + 1]);
            // The link code belongs to the edge that enters the next node, so it tells how the gap
            // before that node was crossed. A jump backwards or to the adjacent line has no lines
            // between and adds nothing; the wider type keeps line + 1 from overflowing.
            if (next.linkCode == 2 && static_cast<long long>(next.line) > static_cast<long long>(line) + 1) {
                spans.emplace_back(line + 1, next.line - 1);
            }
        }
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<int, int>> merged;
        for (const auto& span : spans) {
            // Adjacent spans are joined as well as overlapping ones. The larger end is kept
            // because a later span can lie wholly inside the earlier one: 10-20 followed by 12-12
            // must stay 10-20.
            if (!merged.empty() && static_cast<long long>(span.first) <= static_cast<long long>(merged.back().second) + 1) {
                merged.back().second = std::max(merged.back().second, span.second);
            } else {
                merged.push_back(span);
            }
        }
        spans = std::move(merged);
    }
    bool Holds(int line) const {
        auto after = std::upper_bound(spans.begin(), spans.end(), std::make_pair(line, INT32_MAX));
        return after != spans.begin() && std::prev(after)->second >= line;
    }

private:
    std::vector<std::pair<int, int>> spans;
};

// The uses of the two tables on the path's lines, by line and use number, each pair once.
std::vector<VarUseData> PathUses(const pathwork::FlowState& s, int key) {
    std::vector<VarUseData> uses;
    if (!s.paths.HasPath(key)) return uses;
    const PathLines lines(s.paths, key);
    // References are gathered before assignments, and the stable sort keeps that order for equal
    // line and use number, so unique retains the reference when both tables hold the same pair.
    for (const auto* table : {&s.references, &s.assignments}) {
        for (const auto& [line, use] : *table) {
            if (lines.Holds(line)) uses.push_back(use);
        }
    }
    auto order = [](const VarUseData& a, const VarUseData& b) {
        return std::pair(a.useLine, a.id) < std::pair(b.useLine, b.id);
    };
    auto same = [](const VarUseData& a, const VarUseData& b) { return a.useLine == b.useLine && a.id == b.id; };
    std::stable_sort(uses.begin(), uses.end(), order);
    uses.erase(std::unique(uses.begin(), uses.end(), same), uses.end());
    return uses;
}

// The function's assignments (use type 0) before `line` (all of them for 0), of parameters
// and locals only when `localsOnly`, into the state's assignment table.
void CollectAssignments(pathwork::FlowState& s, int id, int line, bool localsOnly) {
    // The table is shared state that PathUses reads later, so the entries of an earlier call have
    // to go first.
    s.assignments.clear();
    auto [first, last] = s.varUseMap.equal_range(id);
    for (auto it = first; it != last; ++it) {
        const VarUseData& use = it->second;
        // Ends the scan at the first use on or past the line, which relies on the uses of one
        // function standing in ascending line order.
        if (line != 0 && use.useLine >= line) break;
        if (use.useType == 0 && (!localsOnly || IsParameterOrLocal(use))) s.assignments.emplace(use.useLine, use);
    }
}

}  // namespace

// Fills the assignment table for one function; it has to run before the path queries that are to
// see these assignments.
void CControlFlow::GetFunAssignVarSeqList(int id, int line) {
    CollectAssignments(*state, id, line, true);
}

void CControlFlow::GetUltiFunAssignVarSeqList(int id, int line) {
    CollectAssignments(*state, id, line, false);
}

// Keeps references strictly after the line, or all of them for 0. The table it fills is the one
// IfSpecPathHaveRefFromSpecStart searches, so this call comes first.
void CControlFlow::GetFunRefVarSeqList(int id, int line) {
    pathwork::FlowState& s = *state;
    s.references.clear();
    auto [first, last] = s.varUseMap.equal_range(id);
    for (auto it = first; it != last; ++it) {
        const VarUseData& use = it->second;
        if (use.useType == 1 && IsParameterOrLocal(use) && (line == 0 || use.useLine > line)) {
            s.references.emplace(use.useLine, use);
        }
    }
}

// Walks the path and looks for a reference to the variable on lines greater than startLine, once
// startLine has been met. An unknown key and a path that never meets startLine both give true, so
// true does not prove that a reference was found.
bool CControlFlow::IfSpecPathHaveRefFromSpecStart(int startLine, int key, int, int variableId) {
    const pathwork::FlowState& s = *state;
    const std::vector<std::uint32_t> edges = s.paths.PathEdges(key);
    if (edges.empty()) return true;
    bool started = false;
    bool found = false;
    // Lines at or before startLine are passed over even after the start, so a loop that leads back
    // above it adds no match. Once found is set, later calls leave it set.
    auto look = [&](long long line) {
        if (line == startLine) started = true;
        if (!started || line <= startLine) return;
        auto [first, last] = s.references.equal_range(static_cast<int>(line));
        for (auto it = first; it != last && !found; ++it) found = it->second.varId == variableId;
    };
    const pathwork::PathGraph& graph = s.paths.Graph();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const int cur = graph.Edge(edges[i]).line;
        if (cur == startLine) started = true;
        if (i + 1 == edges.size()) break;
        if (cur > startLine && started) look(cur);
        const pathwork::PathEdge& next = graph.Edge(edges[i + 1]);
        if (next.linkCode != 2) continue;
        for (long long line = static_cast<long long>(cur) + 1; line < next.line; ++line) look(line);
    }
    return started ? found : true;
}

// On entry count is the capacity of the arrays, on return the number of uses on the path, which
// may be larger: a capacity of 2 with 5 uses fills two entries and returns 5 in count. A null
// array is skipped, and a negative capacity counts as 0.
int CControlFlow::GetVarUseInfoInSpecPath(int key, int& count, int* lines, int* useIds, int* useTypes) {
    const std::vector<VarUseData> uses = PathUses(*state, key);
    const std::size_t capacity = static_cast<std::size_t>(std::max(count, 0));
    for (std::size_t k = 0; k < std::min(capacity, uses.size()); ++k) {
        if (lines) lines[k] = uses[k].useLine;
        if (useIds) useIds[k] = uses[k].id;
        if (useTypes) useTypes[k] = uses[k].useType;
    }
    count = static_cast<int>(uses.size());
    return 1;
}

// Writes the use numbers, one record per line, to temp_data.txt. The file is replaced even when
// the path has no uses, so no earlier result stays in it; 0 means either a failed write or an
// empty list.
int CControlFlow::GetVarUseInfoInSpecPath(int key) {
    const pathwork::FlowState& s = *state;
    const std::string path = platform::JoinPath(platform::JoinPath(s.outputFolder, "auxfiles"), "temp_data.txt");
    std::string text;
    const std::vector<VarUseData> uses = PathUses(s, key);
    for (std::size_t k = 0; k < uses.size(); ++k) {
        if (k > 0) text += '\n';
        text += pathwork::SixColumnRecord(nullptr, {uses[k].id});
    }
    if (!platform::ReplaceFile(path, text)) return 0;
    return uses.empty() ? 0 : 1;
}
