// The per-function metric file _fun.met and the single-function record: both take the
// figures of ComputeFunMetFigures, which runs the computations in the designed order.
#include <bit>
#include <cstdio>

#include "core/paths/aux_path.h"
#include "metrics/engine/fun_metric_engine.h"
#include "metrics/progress.h"
#include "platform/files.h"

namespace {

// Functions of headers inlined into the source carry ids from here on; the file leaves
// them out.
constexpr int kFirstHeaderFunctionId = 70000;
constexpr int kProgressCode = 8;

FunMetLine IntLine(int code, int value) { return FunMetLine{code, false, value, 0}; }
FunMetLine AverageLine(int code, float value) { return FunMetLine{code, true, 0, value}; }

// One line of the file: "000", function id, sequence, code, a blank and the value; every
// line but the file's first begins with its line break, so the file ends without one.
void AppendLine(std::string& text, int functionId, int sequence, const FunMetLine& line) {
    char buffer[96];
    const char* lineBreak = text.empty() ? "" : "\n";
    if (line.isAverage) {
        std::snprintf(buffer, sizeof buffer, "%s%6s%6d%6d%6d %.1f", lineBreak, "000", functionId, sequence, line.code,
                      static_cast<double>(line.floatValue));
    } else {
        std::snprintf(buffer, sizeof buffer, "%s%6s%6d%6d%6d %d", lineBreak, "000", functionId, sequence, line.code,
                      line.intValue);
    }
    text += buffer;
}

}  // namespace

std::array<FunMetLine, kFunMetLineCount> FunMetLines(const FunMetFigures& f) {
    const FunLineFigures& l = f.lines;
    const FunPathInfo& p = f.paths;
    return {IntLine(0, l.totalLines),
            IntLine(1, l.executableLines),
            IntLine(2, l.blankLines),
            IntLine(3, f.entryCount),
            IntLine(4, f.exitCount),
            IntLine(5, l.commentLines),
            IntLine(6, l.headerCommentLines),
            IntLine(7, l.innerCommentLines),
            IntLine(8, l.effectiveCommentLines),
            IntLine(9, l.emptyCommentLines),
            IntLine(10, f.globalVarUses),
            IntLine(11, f.fanIn),
            IntLine(12, f.fanOut),
            IntLine(14, f.loopCount),
            IntLine(15, f.loopNesting),
            IntLine(13, f.cyclomatic),
            IntLine(18, f.knots),
            IntLine(19, f.essential),
            IntLine(20, f.essentialKnots),
            IntLine(21, p.pathCount),
            AverageLine(22, p.averagePathSpan),
            AverageLine(23, p.averagePathDensity),
            IntLine(24, p.nodeCount),
            IntLine(25, p.basicBlockCount),
            AverageLine(26, p.averageBlockLength),
            IntLine(27, l.headerTextLines),
            IntLine(28, l.innerTextLines),
            IntLine(29, l.executableBodyLines),
            IntLine(30, f.column8),
            IntLine(35, f.column9),
            IntLine(32, p.longestPath),
            IntLine(33, p.longestBlock),
            IntLine(34, p.densityCount)};
}

float FunMetEngineRecord::SlotValue(int k) const {
    if (k < 0 || k >= kFunMetSlotCount) return 0.0f;
    return IsAverageSlot(k) ? std::bit_cast<float>(slots[k]) : static_cast<float>(slots[k]);
}

FunMetEngineRecord MakeFunMetRecord(const FunMetFigures& f) {
    const FunLineFigures& l = f.lines;
    const FunPathInfo& p = f.paths;
    FunMetEngineRecord record;
    // Slots 1 and 22 hold no figure.
    record.slots = {f.functionId,
                    0,
                    f.graphCyclomatic,
                    f.loopNesting,
                    f.loopCount,
                    l.totalLines,
                    l.executableLines,
                    l.executableBodyLines,
                    l.blankLines,
                    f.entryCount,
                    f.exitCount,
                    l.commentLines,
                    l.headerCommentLines,
                    l.headerTextLines,
                    l.effectiveCommentLines,
                    l.emptyCommentLines,
                    l.innerCommentLines,
                    l.innerTextLines,
                    f.globalVarUses,
                    f.fanIn,
                    f.fanOut,
                    f.column8,
                    0,
                    p.pathCount,
                    std::bit_cast<int>(p.averagePathSpan),
                    std::bit_cast<int>(p.averagePathDensity),
                    p.nodeCount,
                    p.basicBlockCount,
                    std::bit_cast<int>(p.averageBlockLength),
                    f.essential,
                    f.knots,
                    f.essentialKnots,
                    f.column9,
                    p.longestBlock,
                    p.longestPath,
                    p.densityCount};
    return record;
}

FunMetFigures CFunMetricEngine::ComputeFunMetFigures(const FunctionInfo& function, const AnalysisProgress* progress) {
    FunMetFigures f;
    const int id = function.id;
    f.functionId = id;
    f.lines = MakeFunLineFigures(function, GetFunLineRecord(id));
    f.entryCount = function.entryCount;
    f.exitCount = function.exitCount;
    f.column8 = function.intCol42;
    f.column9 = function.intCol48;
    f.globalVarUses = CountGlobalVarUse(id);
    f.fanIn = GetFanIn(id);
    f.fanOut = GetFanOut(id);
    const LoopMap loops = GetLoopMap(id);
    f.loopCount = static_cast<int>(loops.size());
    f.loopNesting = MaxLoopNesting(loops);
    if (progress != nullptr) progress->Send(kProgressCode, -1);

    f.paths = GetPathInfo(id);
    f.cyclomatic = CyclomaticComplexity(CountConditionOps(function.declStartLine, function.endLine));
    f.graphCyclomatic = CyclomaticComplexity(0);
    f.knots = CountKnots(walkTables.jumps);
    if (progress != nullptr) progress->Send(kProgressCode, -2);

    f.essential = GetEssentialComplexity(id);
    f.essentialKnots = CountKnots(walkTables.essentialJumps);
    return f;
}

FunMetFileResult CFunMetricEngine::WriteFunMetFile() {
    const std::string path = GetAuxFilePath(rootFolder, sourcePath, outputFolder) + "_fun.met";
    const AnalysisProgress progress;
    records.clear();
    FunMetFileResult result;
    std::string text;
    for (const auto& [id, function] : tables.functions) {
        if (id == 1) progress.Send(kProgressCode, 1);
        if (id >= kFirstHeaderFunctionId) continue;
        const FunMetFigures figures = ComputeFunMetFigures(function, &progress);
        const auto lines = FunMetLines(figures);
        for (int k = 0; k < kFunMetLineCount; ++k) AppendLine(text, id, k + 1, lines[k]);
        ++result.functionsWritten;
        progress.Send(kProgressCode, id);
    }
    // The file is written whole or not at all: a reader never sees half a function.
    result.fileWritten = platform::WriteFile(path, text);
    if (!result.fileWritten && platform::IsRegularFile(path)) platform::RemoveFile(path);
    return result;
}

bool CFunMetricEngine::BuildFunMetRecord(int functionId) {
    records.clear();
    auto found = tables.functions.find(functionId);
    if (found == tables.functions.end()) return false;
    records.emplace(functionId, MakeFunMetRecord(ComputeFunMetFigures(found->second, nullptr)));
    return true;
}
