// The result files of other stages: violations (.vio), function metrics (_fun.met,
// metrikon) and flow-graph edges (.flo, pathwork).
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/record_code.h"
#include "model/loader/record_reader.h"
#include "model/loader/violation_filing.h"

using model::loader::RecordLine;

namespace {

constexpr std::size_t kMetValueColumn = 25;

// "%.1f" or "%d" as written; false when the text is no number.
bool ParseMetricValue(std::string_view text, double& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty() && std::isfinite(value);
}

int TruncateToInt(double value) {
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A value of _fun.met as the member of its metric code holds it.
template <class Value>
Value MetricValue(double value) {
    if constexpr (std::is_same_v<Value, float>) {
        return static_cast<float>(value);
    } else {
        return TruncateToInt(value);
    }
}

// A code that no row of the metric table names (16, 17, 31, codes outside the table) is
// passed over.
void StoreMetric(FunMetRecord& record, int code, double value) {
#define KELVO_METRIC(metricCode, slot, name, type, label) \
    if (code == (metricCode)) {                            \
        record.name = MetricValue<type>(value);            \
        return;                                            \
    }
#include "model/records/metric_table.inc"
#undef KELVO_METRIC
}

// A record written with each field after one blank: exactly N integers split by blanks,
// nothing else on the line.
template <std::size_t N>
bool ReadBlankSplitRecord(std::string_view text, int (&fields)[N]) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < N; ++k) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size()) return false;
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), fields[k]);
        if (ec != std::errc{} || (end != text.data() + text.size() && *end != ' ')) return false;
        at = static_cast<std::size_t>(end - text.data());
    }
    while (at < text.size() && text[at] == ' ') ++at;
    return at == text.size();
}

constexpr std::size_t kFloFieldCount = 5;
constexpr std::size_t kFloRecordWidth = kFloFieldCount * 6;

// A .flo record: five numbers of six columns; a record whose numbers do not fit their
// columns is written with each number after one blank, so a line of another width is
// read as numbers split by blanks.
bool ReadFloRecord(std::string_view text, int (&fields)[kFloFieldCount]) {
    if (text.size() == kFloRecordWidth) {
        RecordLine line(text);
        for (std::size_t k = 0; k < kFloFieldCount; ++k) fields[k] = line.Int(k * 6);
        line.EndsAt(kFloRecordWidth);
        return line.Finish();
    }
    return ReadBlankSplitRecord(text, fields);
}

constexpr std::size_t kFunNodeFieldCount = 4;
constexpr std::size_t kFunNodeRecordWidth = kFunNodeFieldCount * 6;

// A fun_node.dat record: the code "000" and three numbers of six columns, or, when a
// number does not fit its columns, each field after one blank (as .flo records).
bool ReadFunNodeRecord(std::string_view text, int (&fields)[kFunNodeFieldCount], std::string& failure) {
    if (text.size() != kFunNodeRecordWidth) {
        if (ReadBlankSplitRecord(text, fields)) return true;
        failure = "neither four six-column fields nor four numbers split by blanks";
        return false;
    }
    RecordLine line(text);
    for (std::size_t k = 0; k < kFunNodeFieldCount; ++k) fields[k] = line.Int(k * 6);
    line.EndsAt(kFunNodeRecordWidth);
    if (line.Finish()) return true;
    failure = line.Failure();
    return false;
}

}  // namespace

// .vio: every record starts with a line break, so the file's first line is empty.
void CFlowDataLoader::LoadVioFile(std::string auxBase) {
    resultTables.scopedViolations.clear();
    resultTables.fileViolations.clear();
    std::string path = auxBase + ".vio";
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    // Indexed once for the whole file: a first-stage record looks up its file and function.
    const model::loader::ViolationContext context{flowTables.filePathMap, lineTables.lineMapByFile,
                                                  recordTables.functionMap};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int lineNumber = static_cast<int>(i) + 1;
        std::string_view text = model::loader::WithoutCarriageReturn(lines[i]);
        if (text.empty()) continue;
        if (!model::loader::HasRecordCode(text)) {
            NoteBadRecord(path, lineNumber, -1, "no record code in columns 0-5");
            continue;
        }
        int code = model::loader::LooseColumnInt(text, 0, 6);
        RecordLine line(text);
        ViolationEntry entry;
        // The three codes share one layout; the running number is not kept.
        entry.scopeId = model::loader::ReadRecord(model::auxformat::layouts::kViolation, line, entry).Number("scopeId");
        if (!line.Finish()) {
            NoteBadRecord(path, lineNumber, code, line.Failure());
            continue;
        }
        FileViolation(code, std::move(entry), context);
    }
}

void CFlowDataLoader::FileViolation(int code, ViolationEntry entry, const model::loader::ViolationContext& context) {
    auto& table = model::loader::PlaceViolation(code, entry, context) == model::loader::ViolationTable::Scoped
                      ? resultTables.scopedViolations
                      : resultTables.fileViolations;
    table.emplace(entry.line, std::move(entry));
}

int CFlowDataLoader::FindFileNumberByPath(const std::string& path) const {
    return model::loader::FindFileNumber(flowTables.filePathMap, path);
}

bool CFlowDataLoader::IsLineInFunction(int line) const {
    return model::loader::IsLineInAnyFunction(recordTables.functionMap, line);
}

std::optional<FunctionInfo> CFlowDataLoader::GetFunInfoByLine(int line) const {
    for (const auto& [id, function] : recordTables.functionMap) {
        if (function.declStartLine < line && line < function.endLine) return function;
    }
    // A line outside every function has no function: handing out some other function
    // would send its caller into the wrong graph.
    return std::nullopt;
}

// fun_node.dat: "%6s%6d%6d%6d": "000", function number (not kept), path number, node count;
// a record with a number of seven digits or more has its fields split by blanks.
void CFlowDataLoader::LoadFunNodeFile(std::string fileBase) {
    resultTables.funNodeMap.clear();
    std::string path = fileBase + ".dat";
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = model::loader::WithoutCarriageReturn(lines[i]);
        if (text.empty()) continue;
        int fields[kFunNodeFieldCount] = {};
        std::string failure;
        if (!ReadFunNodeRecord(text, fields, failure)) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, failure);
            continue;
        }
        resultTables.funNodeMap.emplace(fields[2], fields[3]);
    }
}

// _fun.met: "%6s%6d%6d%6d %d" (or "%.1f"): "000", function id, sequence number, metric
// code, value; the lines of one function stand together. A function's record holds only
// what its own lines give: slots that none of them sets stay 0.
void CFlowDataLoader::LoadFunMetFile(std::string auxBase) {
    std::string path = auxBase + "_fun.met";
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    FunMetRecord working;
    int previousId = 0;
    auto insert = [this, &working](int id) {
        working.id = id;
        resultTables.funMetMap.emplace(id, working);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view text = model::loader::WithoutCarriageReturn(lines[i]);
        if (text.empty()) continue;
        RecordLine line(text);
        int id = line.Int(6);
        line.Int(12);
        int code = line.Int(18);
        double value = 0;
        if (line.Ok()) {
            std::string_view body = line.Body();
            if (body.size() <= kMetValueColumn || body[kMetValueColumn - 1] != ' ') {
                line.Fail("no value after column 24");
            } else if (!ParseMetricValue(body.substr(kMetValueColumn), value)) {
                line.Fail("no number at column 25");
            }
        }
        if (!line.Finish()) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, line.Failure());
            continue;
        }
        if (id != previousId) {
            if (previousId != 0) insert(previousId);
            working = FunMetRecord{};
        }
        StoreMetric(working, code, value);
        previousId = id;
    }
    if (previousId > 0) insert(previousId);
}

// .flo: "%6d%6d%6d%6d%6d" (or " %d" five times, see ReadFloRecord): function id, flag, from line, to line, link code; one edge a
// line, the edges of one node and of one function together. Edges with a flag are not
// read. A function or from line that comes back later keeps its first group.
void CFlowDataLoader::LoadFloFile(std::string auxBase) {
    std::string path = auxBase + ".flo";
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    int currentFunction = -1;
    int currentFrom = -1;
    int lastFunction = 0;
    int lastFrom = 0;
    std::vector<int> toLines;
    std::vector<int> toCodes;
    std::map<int, FlowNodeEdges> nodes;
    auto putGroup = [&](int fromLine) {
        nodes.emplace(fromLine, FlowNodeEdges{fromLine, toLines, toCodes});
        toLines.clear();
        toCodes.clear();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = model::loader::WithoutCarriageReturn(lines[i]);
        if (text.empty()) continue;
        int fields[kFloFieldCount] = {};
        if (!ReadFloRecord(text, fields)) {
            NoteBadRecord(path, static_cast<int>(i) + 1, -1, "not five numbers in fixed columns or split by blanks");
            continue;
        }
        const int function = fields[0];
        const int flag = fields[1];
        const int from = fields[2];
        const int to = fields[3];
        const int linkCode = fields[4];
        lastFunction = function;
        if (function != currentFunction) {
            if (currentFunction > 0) {
                putGroup(lastFrom);
                resultTables.floMap.emplace(currentFunction, std::move(nodes));
                nodes.clear();
                currentFrom = -1;
            }
            currentFunction = function;
        }
        if (flag != 0) continue;
        lastFrom = from;
        if (from != currentFrom) {
            if (currentFrom > 0) {
                putGroup(currentFrom);
            } else {
                toLines.clear();
                toCodes.clear();
            }
            currentFrom = from;
        }
        toLines.push_back(to);
        toCodes.push_back(linkCode);
    }
    if (lastFrom > 0) putGroup(lastFrom);
    if (lastFunction > 0) resultTables.floMap.emplace(lastFunction, std::move(nodes));
}

void CFlowDataLoader::ClearFloFile(std::string auxBase) {
    std::ofstream(auxBase + ".flo", std::ios::binary | std::ios::trunc);
}
