// probe paths AUXBASE --to LINE [--ulti] [--limit N]: runs GetAllPathToSpecLine (with
// --ulti GetAllUltiPathToSpecLine) for LINE under path limit N (default 3000):
//   target<TAB>LINE<TAB>FUNSEQ<TAB>LOOPSTART<TAB>INLOOP<TAB>ISSTART<TAB>REACHED<TAB>PATHCOUNT<TAB>CUT
// CUT is 1 when a bound of the walk's own cut it short (GetIfPathWalkCut): the paths are
// then not all there are, and none stored does not mean the line cannot be reached.
//   path<TAB>KEY<TAB>NODECOUNT<TAB>LINE/LINKCODE/NODETYPE,...
// probe cond AUXBASE --to LINE [--analysis] [--upto L] [--var SEQ] [--limit N]: runs the
// path query (GetAllUltiPathToSpecLine, with --analysis GetAllPathToSpecLine), then for
// each stored path in key order the records of GetSpecPathConStrAndAssignStr(L, key), L
// defaulting to LINE:
//   cond<TAB>KEY<TAB>LINE<TAB>CODE<TAB>TEXT
//   assigns<TAB>KEY<TAB>0|1        (with --var: IfPathHaveSpecVarAssign(L, key, 0, SEQ))
// With --ultimate [--text T] [--replay-limit R], the records of GetSpecPathUltimateConStr(L,
// key, T) instead (T empty by default; R lowers the loop replay bound for a quick check),
// and a note when the walk met the bound:
//   ucond<TAB>KEY<TAB>LINE<TAB>CODE<TAB>TEXT
//   note<TAB>KEY<TAB>TEXT
// Exit 0 when the load succeeded, 1 when AUXBASE has no intermediate files, 2 on bad usage.
#include "tools/probe/cmd_paths_line.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "platform/files.h"
#include "tools/probe/table_text.h"

namespace paths_line_command {
namespace {

using Access = CControlFlowAccess;

struct LineOptions {
    std::string auxBase;
    int line = 0;
    int limit = 3000;
    bool ulti = false;
    int upto = 0;
    bool hasUpto = false;
    int variable = 0;
    bool hasVariable = false;
    bool ultimate = false;
    std::string text;
    int replayLimit = 0;  // 0: the library's bound
};

// Shared by both commands; `cond` runs the loop-aware query unless --analysis.
bool ParseLineOptions(const probe::Args& args, bool condForm, LineOptions& options) {
    std::vector<std::string> plain;
    bool hasLine = false;
    options.ulti = condForm;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--to" && hasValue) {
            options.line = std::atoi(args[++i].c_str());
            hasLine = true;
        } else if (args[i] == "--limit" && hasValue) {
            options.limit = std::atoi(args[++i].c_str());
        } else if (!condForm && args[i] == "--ulti") {
            options.ulti = true;
        } else if (condForm && args[i] == "--analysis") {
            options.ulti = false;
        } else if (condForm && args[i] == "--upto" && hasValue) {
            options.upto = std::atoi(args[++i].c_str());
            options.hasUpto = true;
        } else if (condForm && args[i] == "--ultimate") {
            options.ultimate = true;
        } else if (condForm && args[i] == "--replay-limit" && hasValue) {
            options.replayLimit = std::atoi(args[++i].c_str());
        } else if (condForm && args[i] == "--text" && hasValue) {
            options.text = args[++i];
        } else if (condForm && args[i] == "--var" && hasValue) {
            options.variable = std::atoi(args[++i].c_str());
            options.hasVariable = true;
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else {
            plain.push_back(args[i]);
        }
    }
    if (plain.size() != 1 || !hasLine) return false;
    options.auxBase = plain[0];
    if (!options.hasUpto) options.upto = options.line;
    return true;
}

// Loads AUXBASE and runs the query; false when AUXBASE has no intermediate files.
bool RunQuery(CControlFlow& flow, const LineOptions& options) {
    if (!platform::IsRegularFile(options.auxBase + ".qk")) {
        std::fprintf(stderr, "paths: no intermediate files at %s\n", options.auxBase.c_str());
        return false;
    }
    flow.SetMaxPathCount(options.limit);
    Access::FindPathsToLine(flow, options.auxBase, options.line, options.ulti);
    return true;
}

std::string PathText(const pathwork::PathStore& paths, int key) {
    const std::vector<std::uint32_t> edges = paths.PathEdges(key);
    std::string out = "path\t" + std::to_string(key) + "\t" + std::to_string(edges.size()) + "\t";
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const pathwork::PathEdge& edge = paths.Graph().Edge(edges[i]);
        if (i > 0) out += ',';
        out += std::to_string(edge.line) + "/" + std::to_string(edge.linkCode) + "/" + std::to_string(edge.nodeType);
    }
    return out + "\n";
}

void Flush(std::string& out, bool force) {
    if (!force && out.size() < (1 << 16)) return;
    std::fwrite(out.data(), 1, out.size(), stdout);
    out.clear();
}

std::string CondRecords(CControlFlow& flow, const LineOptions& options, int key) {
    std::string out;
    int count = 0;
    char** texts = flow.GetSpecPathConStrAndAssignStr(options.upto, key, count, nullptr, nullptr);
    std::vector<int> codes(static_cast<std::size_t>(count));
    std::vector<int> lines(static_cast<std::size_t>(count));
    CControlFlow::FreeConStrArray(texts, count);
    texts = flow.GetSpecPathConStrAndAssignStr(options.upto, key, count, codes.data(), lines.data());
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        out += "cond\t" + std::to_string(key) + "\t" + std::to_string(lines[at]) + "\t" + std::to_string(codes[at]) +
               "\t" + probe::EscapeTableText(texts[i], false) + "\n";
    }
    CControlFlow::FreeConStrArray(texts, count);
    if (options.hasVariable) {
        const bool assigns = flow.IfPathHaveSpecVarAssign(options.upto, key, 0, options.variable);
        out += "assigns\t" + std::to_string(key) + "\t" + (assigns ? "1" : "0") + "\n";
    }
    return out;
}

// The ultimate records of one path; the buffers are asked twice, the first time for the count.
std::string UltimateRecords(CControlFlow& flow, const LineOptions& options, int key) {
    if (options.replayLimit > 0) Access::State(flow).query.loopReplayLimit = options.replayLimit;
    std::vector<char> text(options.text.begin(), options.text.end());
    text.push_back('\0');
    int count = 0;
    char** texts = flow.GetSpecPathUltimateConStr(options.upto, key, count, nullptr, nullptr, text.data());
    CControlFlow::FreeConStrArray(texts, count);
    std::vector<int> codes(static_cast<std::size_t>(count));
    std::vector<int> lines(static_cast<std::size_t>(count));
    texts = flow.GetSpecPathUltimateConStr(options.upto, key, count, codes.data(), lines.data(), text.data());
    std::string out;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        out += "ucond\t" + std::to_string(key) + "\t" + std::to_string(lines[at]) + "\t" + std::to_string(codes[at]) +
               "\t" + probe::EscapeTableText(texts[i], false) + "\n";
    }
    CControlFlow::FreeConStrArray(texts, count);
    const pathwork::QueryState& query = Access::State(flow).query;
    if (query.replayBoundMet) {
        out += "note\t" + std::to_string(key) + "\tloop replay bound of " + std::to_string(query.loopReplayLimit) +
               " met; the loop counted as not constant\n";
    }
    return out;
}

int RunCond(const probe::Args& args) {
    LineOptions options;
    if (!ParseLineOptions(args, true, options)) {
        std::fprintf(stderr,
                     "usage: probe cond AUXBASE --to LINE [--analysis] [--upto L] [--var SEQ] [--limit N]\n"
                     "       probe cond AUXBASE --to LINE --ultimate [--text T] [--replay-limit R] [--upto L] [--limit N]\n");
        return 2;
    }
    CControlFlow flow;
    if (!RunQuery(flow, options)) return 1;
    const pathwork::PathStore& paths = Access::State(flow).paths;
    std::string out;
    for (int key = 0; key < paths.PathCount(); ++key) {
        out += options.ultimate ? UltimateRecords(flow, options, key) : CondRecords(flow, options, key);
        Flush(out, false);
    }
    Flush(out, true);
    return 0;
}

}  // namespace

bool WantsPathsToLine(const probe::Args& args) {
    for (const std::string& arg : args) {
        if (arg == "--to") return true;
    }
    return false;
}

int RunPathsToLine(const probe::Args& args) {
    LineOptions options;
    if (!ParseLineOptions(args, false, options)) {
        std::fprintf(stderr, "usage: probe paths AUXBASE --to LINE [--ulti] [--limit N]\n");
        return 2;
    }
    CControlFlow flow;
    if (!RunQuery(flow, options)) return 1;
    const pathwork::FlowState& state = Access::State(flow);
    const int line = options.line;
    std::string out = "target\t" + std::to_string(line) + "\t" + std::to_string(state.currentFunction.id) + "\t" +
                      std::to_string(Access::GetAnceLoopStartLineByLine(flow, line)) + "\t" +
                      (Access::IfInLoopBlock(flow, line) ? "1" : "0") + "\t" +
                      (Access::IfLoopBlockStartLine(flow, line) ? "1" : "0") + "\t" + (state.targetReached ? "1" : "0") +
                      "\t" + std::to_string(state.paths.PathCount()) + "\t" + (flow.GetIfPathWalkCut() ? "1" : "0") +
                      "\n";
    for (int key = 0; key < state.paths.PathCount(); ++key) {
        out += PathText(state.paths, key);
        Flush(out, false);
    }
    Flush(out, true);
    return 0;
}

}  // namespace paths_line_command

KELVO_PROBE_COMMAND("cond", "AUXBASE --to LINE [--analysis] [--upto L] [--var SEQ] [--limit N] [--ultimate [--text T] [--replay-limit R]]",
                    paths_line_command::RunCond);
