// probe flow AUXBASE [FUNSEQ] [--builder analysis|export] [--mode 0|1] [--tree]: loads
// AUXBASE and builds the control-flow graph of function FUNSEQ, or of every function in
// ascending id, with the analysis builder (the default: slice, builder, tree, graph, node
// map, in the order CControlFlow drives a build) or the exported builder (the file-wide
// tables, the function as current function record) in mode 0 (default) or 1. Per function:
//   fun<TAB>FUNSEQ<TAB>NAME<TAB>DECLSTART<TAB>BODYSTART<TAB>ENDLINE<TAB>NODES<TAB>EDGES<TAB>CYCLO
//   block<TAB>FUNSEQ<TAB>DEPTH<TAB>OWNER<TAB>START<TAB>BEGIN<TAB>END<TAB>TYPE   (with --tree)
//   node<TAB>FUNSEQ<TAB>LINE<TAB>NODETYPE<TAB>NODELINE<TAB>NSUCC
//   edge<TAB>FUNSEQ<TAB>FROM<TAB>TO<TAB>LINKCODE<TAB>NODETYPE
//   adjust<TAB>FUNSEQ<TAB>LOGICOPS<TAB>NODEFAULT<TAB>NOCOND
//   note<TAB>FUNSEQ<TAB>TEXT
// Exit 0 when the load succeeded, 1 when AUXBASE holds no parse results, 2 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/graph/fun_flow_graph.h"
#include "flow/slice/base_data.h"
#include "tools/probe/cmd_flow.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace flow_command {
namespace {

using Access = CControlFlowAccess;

struct Options {
    std::string auxBase;
    int id = 0;
    bool exported = false;
    int mode = 0;
    bool tree = false;
};

bool ParseOptions(const probe::Args& args, Options& options) {
    std::vector<std::string> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--tree") {
            options.tree = true;
        } else if (args[i] == "--builder" && i + 1 < args.size()) {
            const std::string& builder = args[++i];
            if (builder != "analysis" && builder != "export") return false;
            options.exported = builder == "export";
        } else if (args[i] == "--mode" && i + 1 < args.size()) {
            const std::string& mode = args[++i];
            if (mode != "0" && mode != "1") return false;
            options.mode = mode == "1" ? 1 : 0;
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.empty() || plain.size() > 2) return false;
    options.auxBase = plain[0];
    if (plain.size() == 2) options.id = std::atoi(plain[1].c_str());
    return true;
}

struct BuiltGraph {
    NodeMap map;
    pathwork::BlockTree tree;
    std::vector<std::string> notes;
};

// The analysis builder in the order CControlFlow drives it.
BuiltGraph AnalysisGraph(CControlFlow& flow, int id) {
    CFunFlowGraph graph;
    const std::unique_ptr<CBaseData> slice = Access::AddOneDataObject(flow, id);
    graph.SetFunctionInfo(Access::State(flow).currentFunction);
    graph.SetNameMap(Access::Tables(flow).functions);
    graph.SetBaseData(slice.get());
    graph.BuildBlockTree(id);
    graph.GetFunPathGraph(id);
    return {graph.GetNodeMap(), graph.Tree(), graph.Notes()};
}

// The exported builder, for the function as the path-to-line query sets it up.
BuiltGraph ExportedGraph(CControlFlow& flow, int id, int mode) {
    pathwork::FlowState& state = Access::State(flow);
    state.currentFunction = Access::GetFunInfoBySeq(flow, id);
    Access::BuildBlockTree(flow, id, mode);
    Access::GetFunPathGraph(flow, id, mode);
    if (mode == 0) return {state.nodeMap, state.query.blockTree, state.graphNotes};
    return {state.query.secondNodeMap, state.query.secondBlockTree, state.graphNotes};
}

void PrintFunction(CControlFlow& flow, const Options& options, int id, std::string& out) {
    const FunctionInfo function = Access::GetFunInfoBySeq(flow, id);
    const BuiltGraph built = options.exported ? ExportedGraph(flow, id, options.mode) : AnalysisGraph(flow, id);
    const GraphFigures figures = Figures(built.map, function.bodyStartLine);
    out += "fun\t" + std::to_string(id) + "\t" + probe::EscapeTableText(function.name, false) + "\t" +
           std::to_string(function.declStartLine) + "\t" + std::to_string(function.bodyStartLine) + "\t" +
           std::to_string(function.endLine) + "\t" + std::to_string(figures.nodes) + "\t" +
           std::to_string(figures.edges) + "\t" + std::to_string(figures.cyclomatic) + "\n";
    if (options.tree) PrintTree(built.tree, id, out);
    PrintGraph(built.map, id, out);
    PrintAdjust(Access::Tables(flow), options.auxBase + ".ref", function, out);
    for (const std::string& note : built.notes) {
        out += "note\t" + std::to_string(id) + "\t" + probe::EscapeTableText(note, false) + "\n";
    }
}

int RunFlow(const probe::Args& args) {
    Options options;
    if (!ParseOptions(args, options)) {
        std::fprintf(stderr, "usage: probe flow AUXBASE [FUNSEQ] [--builder analysis|export] [--mode 0|1] [--tree]\n");
        return 2;
    }
    if (!probe::HasParseResults("flow", options.auxBase)) return 1;
    CControlFlow flow;
    Access::LoadStatementTables(flow, options.auxBase);
    std::vector<int> ids;
    if (options.id != 0) {
        ids.push_back(options.id);
    } else {
        for (const auto& [id, function] : Access::Tables(flow).Functions()) ids.push_back(id);
    }
    std::string out;
    for (int id : ids) {
        PrintFunction(flow, options, id, out);
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace
}  // namespace flow_command

KELVO_PROBE_COMMAND("flow", "AUXBASE [FUNSEQ] [--builder analysis|export] [--mode 0|1] [--tree]",
                    flow_command::RunFlow);
