#pragma once
// Hand-made statement records for the graph builders, and the two builds over them: the
// analysis builder in the order CControlFlow drives it (slice, builder, tree, graph) and the
// exported builder on the object's file-wide tables. Graphs are compared as edge texts
// "FROM>TO:LINKCODE:KIND".
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/graph/fun_flow_graph.h"
#include "flow/slice/base_data.h"

namespace flow_testing {

// Records of one or more functions, every one owned by function 1 unless told otherwise.
struct HandTables {
    pathwork::FileTables tables;
    std::map<int, FunctionInfo> functions;

    FunctionInfo& Function(int id, int declStart, int bodyStart, int end) {
        FunctionInfo& f = functions[id];
        f.id = id;
        f.name = "f" + std::to_string(id);
        f.declStartLine = declStart;
        f.bodyStartLine = bodyStart;
        f.endLine = end;
        return f;
    }
    void If(int begin, int start, int end, int owner, int fun = 1) {
        tables.ifList.push_back(IfData{1, begin, start, end, begin, owner, 0, fun, false, "c"});
    }
    // An else following the branch that begins at `prev` of the chain headed at `ifBegin`.
    void Else(int begin, int start, int end, int owner, int prev, int ifBegin, int fun = 1) {
        tables.elseList.push_back(ElseData{1, begin, start, end, ifBegin, owner, prev, fun});
    }
    void ElseIf(int begin, int start, int end, int owner, int prev, int ifBegin, int fun = 1) {
        tables.elseIfList.push_back(ElseIfData{1, begin, start, end, begin, owner, 0, false, "c", ifBegin, fun, prev});
    }
    void While(int begin, int start, int end, int owner, int fun = 1) {
        tables.whileList.push_back(WhileData{1, begin, begin, start, end, "c", owner, 0, fun});
    }
    // A do loop whose closing condition stands on its end line.
    void Do(int begin, int start, int end, int owner, int fun = 1) {
        tables.doList.push_back(DoData{1, begin, end, start, end, end, "c", owner, 0, fun});
    }
    void For(int begin, int cond, int incr, int start, int end, int owner, const char* condText = "c", int fun = 1) {
        tables.forMap.emplace(incr, ForData{1, begin, begin, cond, incr, start, end, "i=0", condText, "i++", owner, 0, fun});
    }
    void Switch(int begin, int start, int end, int owner, int fun = 1) {
        tables.switchList.push_back(SwitchData{1, begin, begin, start, end, owner, "x", fun});
    }
    void Case(int begin, int start, int end, int owner, int switchBegin, bool isDefault = false, int fun = 1) {
        tables.caseList.push_back(CaseData{1, begin, begin, start, end, isDefault, switchBegin, owner, 0, false, "1", fun});
    }
    void Break(int line, int owner, int exitLine, int exitType) {
        tables.breakList.push_back(BreakData{owner, exitLine, line, exitType, 0, 0});
    }
    void Continue(int line, int owner, int exitLine, int exitType) {
        tables.continueMap.emplace(line, ContinueData{owner, exitLine, line, exitType});
    }
    void Goto(int line, int owner, const std::string& label) {
        tables.gotoList.push_back(GotoData{owner, line, 0, label});
    }
    void Label(int line, int owner, const std::string& name) {
        tables.labelMap.emplace(name, LabelData{line, owner, name});
    }
    void Exit(int line, int owner) { tables.exitCallMap.emplace(1, ExitData{line, 1, 1, owner, "exit"}); }
    void Throw(int line, int owner, int tryBegin = 0) {
        tables.throwMap.emplace(line, ThrowData{0, 0, line, 0, owner, tryBegin, "e"});
    }
    void Try(int begin, int start, int end, int owner) {
        tables.tryMap.emplace(begin, TryData{1, begin, start, end, owner, 0});
    }
    void Return(int line, int owner, int fun = 1, int end = 0) {
        RetData r;
        r.index = static_cast<int>(functions[fun].returns.size()) + 1;
        r.funId = fun;
        r.line = line;
        r.ownerLine = owner;
        r.endLine = end ? end : line;
        functions[fun].returns.push_back(r);
    }

    pathwork::FileTables Tables() const {
        pathwork::FileTables t = tables;
        t.functions = std::make_shared<const pathwork::FunctionTable>(functions.begin(), functions.end());
        return t;
    }
};

struct Built {
    NodeMap map;
    std::vector<std::string> notes;
};

// The analysis builder's graph of the function, and the builder for its tree lookups.
struct AnalysisBuild {
    CControlFlow flow;
    std::unique_ptr<CBaseData> slice;
    CFunFlowGraph graph;
};

// The analysis builder's graph of function id of a flow whose tables are loaded.
inline NodeMap AnalysisGraphOfLoaded(CControlFlow& flow, int id) {
    const std::unique_ptr<CBaseData> slice = CControlFlowAccess::AddOneDataObject(flow, id);
    CFunFlowGraph graph;
    graph.SetFunctionInfo(CControlFlowAccess::GetFunInfoBySeq(flow, id));
    graph.SetNameMap(CControlFlowAccess::Tables(flow).functions);
    graph.SetBaseData(slice.get());
    graph.BuildBlockTree(id);
    graph.GetFunPathGraph(id);
    return graph.GetNodeMap();
}

// The exported builder's graph of function id of a loaded flow: mode 0 the full graph, 1 the
// second one.
inline NodeMap ExportGraphOfLoaded(CControlFlow& flow, int id, int mode) {
    pathwork::FlowState& state = CControlFlowAccess::State(flow);
    state.currentFunction = CControlFlowAccess::GetFunInfoBySeq(flow, id);
    CControlFlowAccess::BuildBlockTree(flow, id, mode);
    CControlFlowAccess::GetFunPathGraph(flow, id, mode);
    return mode == 0 ? state.nodeMap : state.query.secondNodeMap;
}

inline std::unique_ptr<AnalysisBuild> BuildAnalysis(const HandTables& hand, int id = 1, int treeId = -1) {
    auto build = std::make_unique<AnalysisBuild>();
    CControlFlowAccess::InstallTables(build->flow, hand.Tables());
    build->slice = CControlFlowAccess::AddOneDataObject(build->flow, id);
    build->graph.SetFunctionInfo(CControlFlowAccess::GetFunInfoBySeq(build->flow, id));
    build->graph.SetNameMap(CControlFlowAccess::Tables(build->flow).functions);
    build->graph.SetBaseData(build->slice.get());
    build->graph.BuildBlockTree(treeId < 0 ? id : treeId);
    build->graph.GetFunPathGraph(id);
    return build;
}

inline Built AnalysisGraph(const HandTables& hand, int id = 1) {
    const auto build = BuildAnalysis(hand, id);
    return {build->graph.GetNodeMap(), build->graph.Notes()};
}

// The exported builder for the function as current function record; the flow object keeps
// the trees and maps.
inline Built ExportGraph(CControlFlow& flow, const HandTables& hand, int mode, int id = 1) {
    CControlFlowAccess::InstallTables(flow, hand.Tables());
    pathwork::FlowState& state = CControlFlowAccess::State(flow);
    state.currentFunction = CControlFlowAccess::GetFunInfoBySeq(flow, id);
    CControlFlowAccess::BuildBlockTree(flow, id, mode);
    CControlFlowAccess::GetFunPathGraph(flow, id, mode);
    return {mode == 0 ? state.nodeMap : state.query.secondNodeMap, state.graphNotes};
}

inline Built ExportGraph(const HandTables& hand, int mode = 0, int id = 1) {
    CControlFlow flow;
    return ExportGraph(flow, hand, mode, id);
}

inline std::set<std::string> Edges(const NodeMap& map) {
    std::set<std::string> edges;
    for (const auto& [line, node] : map) {
        for (const DstNode& d : node.dstNodes) {
            edges.insert(std::to_string(line) + ">" + std::to_string(d.line) + ":" + std::to_string(d.linkCode) + ":" +
                         std::to_string(d.nodeType));
        }
    }
    return edges;
}

// Edges in map order, each node's successors in list order.
inline std::vector<std::string> EdgeList(const NodeMap& map) {
    std::vector<std::string> edges;
    for (const auto& [line, node] : map) {
        for (const DstNode& d : node.dstNodes) {
            edges.push_back(std::to_string(line) + ">" + std::to_string(d.line) + ":" + std::to_string(d.linkCode) +
                            ":" + std::to_string(d.nodeType));
        }
    }
    return edges;
}

// Whether any edge leads from one line to another, whatever its codes.
inline bool Links(const NodeMap& map, int from, int to) {
    auto found = map.find(from);
    if (found == map.end()) return false;
    for (const DstNode& d : found->second.dstNodes) {
        if (d.line == to) return true;
    }
    return false;
}

// Whether any edge leads into the line.
inline bool Entered(const NodeMap& map, int line) {
    for (const auto& [from, node] : map) {
        for (const DstNode& d : node.dstNodes) {
            if (d.line == line) return true;
        }
    }
    return false;
}

}  // namespace flow_testing
