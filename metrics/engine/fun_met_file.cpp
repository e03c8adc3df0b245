// The per-function metric file _fun.met and the single-function record: both take the
// figures of ComputeFunMetFigures, which runs the computations in the designed order.
#include <bit>
#include <cstdio>

#include "core/paths/aux_path.h"
#include "metrics/engine/fun_metric_engine.h"
#include "metrics/progress.h"
#include "model/records/functions.h"
#include "platform/files.h"

namespace {

// The second argument of Send tells the stage: 1 at function id 1, -1 and -2 between the steps of
// one function, and the function's id once its lines are appended.
constexpr int kProgressCode = 8;

// The type of the record's field picks the overload, so changing a field from int to float also
// changes how its line is printed.
FunMetLine LineOf(int code, int value) { return FunMetLine{code, false, value, 0}; }
FunMetLine LineOf(int code, float value) { return FunMetLine{code, true, 0, value}; }

// One int array holds both kinds: a float keeps its bit pattern, so 1.5f is stored as 1069547520
// and SlotValue turns it back.
int SlotBits(int value) { return value; }
int SlotBits(float value) { return std::bit_cast<int>(value); }

// The figures under the names of the metric table.
FunMetRecord RecordOf(const FunMetFigures& f) {
    const FunLineFigures& l = f.lines;
    const FunPathInfo& p = f.paths;
    // The metric table reads its fields by name from this record, so a figure reaches the file and
    // the slots only if it is copied here.
    FunMetRecord r;
    r.id = f.functionId;
    r.totalLines = l.totalLines;
    r.execLines = l.executableLines;
    r.blankLines = l.blankLines;
    r.entryCount = f.entryCount;
    r.exitCount = f.exitCount;
    r.commentLines = l.commentLines;
    r.headerCommentLines = l.headerCommentLines;
    r.innerCommentLines = l.innerCommentLines;
    r.effectiveCommentLines = l.effectiveCommentLines;
    r.emptyCommentLines = l.emptyCommentLines;
    r.globalVarUses = f.globalVarUses;
    r.fanIn = f.fanIn;
    r.fanOut = f.fanOut;
    r.loopCount = f.loopCount;
    r.maxLoopNesting = f.loopNesting;
    r.cyclomatic = f.cyclomatic;
    r.knotCount = f.knots;
    r.essentialComplexity = f.essential;
    r.essentialKnotCount = f.essentialKnots;
    r.pathCount = p.pathCount;
    r.avgPathSpan = p.averagePathSpan;
    r.avgPathDensity = p.averagePathDensity;
    r.nodeCount = p.nodeCount;
    r.basicBlockCount = p.basicBlockCount;
    r.avgBlockLength = p.averageBlockLength;
    r.headerTextLines = l.headerTextLines;
    r.innerTextLines = l.innerTextLines;
    r.executableBodyLines = l.executableBodyLines;
    r.deepestNesting = f.deepestNesting;
    r.variableCount = f.variableCount;
    r.longestPath = p.longestPath;
    r.longestBlock = p.longestBlock;
    r.densityCount = p.densityCount;
    return r;
}

// One line of the file: "000", function id, sequence, code, a blank and the value; every
// line but the file's first begins with its line break, so the file ends without one.
void AppendLine(std::string& text, int functionId, int sequence, const FunMetLine& line) {
    // The longest line fits: a line break, 6 characters, three ints of up to 11, a blank and a
    // float of up to 42 make 83.
    char buffer[96];
    const char* lineBreak = text.empty() ? "" : "\n";
    if (line.isAverage) {
        // The widths are minimums, so a longer id widens the line and is not cut. Function 12,
        // sequence 3, code 21 and value 2.5 give "   000    12     3    21 2.5".
        std::snprintf(buffer, sizeof buffer, "%s%6s%6d%6d%6d %.1f", lineBreak, "000", functionId, sequence, line.code,
                      static_cast<double>(line.floatValue));
    } else {
        std::snprintf(buffer, sizeof buffer, "%s%6s%6d%6d%6d %d", lineBreak, "000", functionId, sequence, line.code,
                      line.intValue);
    }
    text += buffer;
}

}  // namespace

std::array<FunMetLine, kFunMetLineCount> FunMetLines(const FunMetFigures& figures) {
    const FunMetRecord r = RecordOf(figures);
    // Each table row expands to one element, so the row order is the file's order. More than
    // kFunMetLineCount rows do not compile; fewer leave default lines at the end.
    return {
#define KELVO_METRIC(code, slot, name, type, label) LineOf(code, r.name),
#include "model/records/metric_table.inc"
#undef KELVO_METRIC
    };
}

bool FunMetEngineRecord::IsAverageSlot(int k) {
    for (const fun_met::MetricRow& row : fun_met::kMetricRows) {
        if (row.slot == k) return row.isAverage;
    }
    return false;
}

float FunMetEngineRecord::SlotValue(int k) const {
    // An index out of range gives the same 0 as a slot that holds zero.
    if (k < 0 || k >= kFunMetSlotCount) return 0.0f;
    return IsAverageSlot(k) ? std::bit_cast<float>(slots[k]) : static_cast<float>(slots[k]);
}

// Slot 0 holds the id and slot 1 nothing; slot 2, the file's condition-counting cyclomatic
// number, holds the graph's own number in this record.
FunMetEngineRecord MakeFunMetRecord(const FunMetFigures& f) {
    const FunMetRecord r = RecordOf(f);
    FunMetEngineRecord record;
#define KELVO_METRIC(code, slot, name, type, label) record.slots[slot] = SlotBits(r.name);
#include "model/records/metric_table.inc"
#undef KELVO_METRIC
    // These assignments must follow the table's, which would otherwise overwrite them. With 7
    // edges, 6 reached nodes and 2 condition operators the cyclomatic figure is 4, while slot 2
    // ends up with 2.
    record.slots[0] = f.functionId;
    record.slots[fun_met::kSpareSlot] = 0;
    record.slots[2] = f.graphCyclomatic;
    return record;
}

FunMetFigures CFunMetricEngine::ComputeFunMetFigures(const FunctionInfo& function, const AnalysisProgress* progress) {
    FunMetFigures f;
    const int id = function.id;
    f.functionId = id;
    f.lines = MakeFunLineFigures(function, GetFunLineRecord(id));
    f.entryCount = function.entryCount;
    f.exitCount = function.exitCount;
    f.deepestNesting = function.DeepestNesting();
    f.variableCount = function.AddedVariables();
    f.globalVarUses = CountGlobalVarUse(id);
    f.fanIn = GetFanIn(id);
    f.fanOut = GetFanOut(id);
    const LoopMap loops = GetLoopMap(id);
    f.loopCount = static_cast<int>(loops.size());
    f.loopNesting = MaxLoopNesting(loops);
    if (progress != nullptr) progress->Send(kProgressCode, -1);

    f.paths = GetPathInfo(id);
    // Neither CyclomaticComplexity nor CountKnots takes a function id: they work on what
    // walkTables holds at this moment, so these three figures must be taken before the essential
    // walk.
    f.cyclomatic = CyclomaticComplexity(CountConditionOps(function.declStartLine, function.endLine));
    f.graphCyclomatic = CyclomaticComplexity(0);
    f.knots = CountKnots(walkTables.jumps);
    if (progress != nullptr) progress->Send(kProgressCode, -2);

    // This clears the edges and visited nodes of the walk before it; the essential jumps are read
    // only afterwards.
    f.essential = GetEssentialComplexity(id);
    f.essentialKnots = CountKnots(walkTables.essentialJumps);
    return f;
}

FunMetFileResult CFunMetricEngine::WriteFunMetFile() {
    const std::string path = GetAuxFilePath(rootFolder, sourcePath, outputFolder) + "_fun.met";
    const AnalysisProgress progress;
    // The records are dropped and not refilled here, so one built earlier by BuildFunMetRecord is
    // gone after a file is written.
    records.clear();
    FunMetFileResult result;
    std::string text;
    for (const auto& [id, function] : tables.functions) {
        if (id == 1) progress.Send(kProgressCode, 1);
        // Functions from this id up get no lines, are not counted in the result and send no
        // progress.
        if (id >= kFirstHeaderFunctionId) continue;
        const FunMetFigures figures = ComputeFunMetFigures(function, &progress);
        const auto lines = FunMetLines(figures);
        for (int k = 0; k < kFunMetLineCount; ++k) AppendLine(text, id, k + 1, lines[k]);
        ++result.functionsWritten;
        progress.Send(kProgressCode, id);
    }
    // The file is written whole or not at all: a reader never sees half a function.
    result.fileWritten = platform::ReplaceFile(path, text);
    // When the replacement fails, a file left from an earlier run is removed, so that its old
    // figures are not taken for this run's.
    if (!result.fileWritten && platform::IsRegularFile(path)) platform::RemoveFile(path);
    return result;
}

bool CFunMetricEngine::BuildFunMetRecord(int functionId) {
    // Clearing first means that the map holds at most the one function asked for, and is empty
    // when the id is unknown and the result is false.
    records.clear();
    auto found = tables.functions.find(functionId);
    if (found == tables.functions.end()) return false;
    records.emplace(functionId, MakeFunMetRecord(ComputeFunMetFigures(found->second, nullptr)));
    return true;
}
