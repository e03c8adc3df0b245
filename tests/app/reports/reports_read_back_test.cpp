#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/reports/data_sets.h"
#include "app/reports/report_text.h"
#include "metrics/anly_sta.h"
#include "model/loader/flow_data_loader.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/rule_report_reader.h"
#include "threshold_formulas.h"
#include "threshold_report_reader.h"

namespace KELVO_TEST_UNIT {

using reports_test::ExpectedRow;
using reports_test::ExpectedRows;

// Rows by function id, 0 for the file table.
using RowsByFunction = std::map<int, ExpectedRows>;

// What `probe report all --items` printed for one source: its report copies, the rows the
// run kept by report, and the sizes of the file's and each function's violation list.
struct ProbeFile {
    std::map<std::string, std::string> copies;  // kind -> copy path
    std::map<std::string, RowsByFunction> items;
    int fileViolations = 0;
    std::map<int, int> functionViolations;
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// Items and violation counts follow the copy lines of their source.
std::map<std::string, ProbeFile> ReadProbeOutput(const std::string& path) {
    std::map<std::string, ProbeFile> files;
    std::string current;
    for (const std::string& line : platform::ReadLines(path)) {
        const auto f = Fields(line);
        if (f.size() == 10 && f[0] == "ITEM") {
            ExpectedRow row{f[4], std::stof(f[5]), std::stof(f[6]), std::stof(f[7]), false, std::stof(f[8])};
            EXPECT_EQ(reports_test::RowPasses(row), f[9] == "1") << line;
            files[current].items[f[1]][std::stoi(f[2])].push_back(row);
        } else if (f.size() == 4 && f[0] == "VIOLATIONS") {
            if (f[1] == "file") files[current].fileViolations = std::stoi(f[3]);
            if (f[1] == "function") files[current].functionViolations[std::stoi(f[2])] = std::stoi(f[3]);
        } else if (f.size() == 4 && f[0] != "TIME") {
            current = f[1];
            files[current].copies[f[0]] = f[2];
        }
    }
    return files;
}

std::string OneDecimal(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// A limit or value as its table shows it: truncated for whole-number rows.
std::string Shown(float value, bool integer) {
    return integer ? std::to_string(static_cast<int>(value)) : OneDecimal(value);
}

// What one source's figures are computed from: metrikon's file values, the function table
// of its data set and _fun.met, read by metric code.
struct SourceFigures {
    reports::RunFolders folders;
    std::string source;
    int fileValues[CAnlySta::kFileMetricCount] = {};
    std::map<int, FunctionInfo> functions;   // the data set's function table
    reports_test::FunctionCodes metricMap;   // functions below 70000 that have metrics and a table entry
};

SourceFigures LoadSourceFigures(const std::string& root, const std::string& prog, const std::string& source) {
    SourceFigures figures;
    figures.folders = reports::RunFolders{root, prog, prog};
    figures.source = source;
    CAnlySta metrics;
    metrics.GetFileBaseMet(root.c_str(), source.c_str(), prog.c_str(), CAnlySta::kFileMetricCount, figures.fileValues);
    for (const auto& [id, function] : reports::LoadFileDataSet(figures.folders, source)->GetFunctionMap()) {
        figures.functions.emplace(id, function);
    }
    const std::string auxBase = reports::GetAuxBasePath(figures.folders, source);
    for (auto& [id, codes] : reports_test::ReadFunctionCodes(auxBase + "_fun.met")) {
        if (id < 70000 && figures.functions.contains(id)) figures.metricMap.emplace(id, std::move(codes));
    }
    return figures;
}

// Every report's rows by the formulas, by report kind.
std::map<std::string, RowsByFunction> FormulaRows(const SourceFigures& figures) {
    const reports_test::FileFigures file = reports_test::FileFiguresOf(figures.fileValues);
    std::map<std::string, RowsByFunction> rows;
    for (const auto& formulas : reports_test::AllReportFormulas()) {
        RowsByFunction& report = rows[formulas.kind];
        report[0] = formulas.fileRows(file, figures.metricMap);
        for (const auto& [id, codes] : figures.metricMap) report[id] = formulas.functionRows(codes);
    }
    return rows;
}

// The rows the run kept equal the formulas' rows, value for value.
int CheckKeptRows(const RowsByFunction& kept, const RowsByFunction& expected, const std::string& where) {
    EXPECT_EQ(kept.size(), expected.size()) << where;
    int figures = 0;
    for (const auto& [id, rows] : expected) {
        const auto found = kept.find(id);
        if (found == kept.end()) {
            ADD_FAILURE() << where << ": function " << id << " kept no rows";
            continue;
        }
        EXPECT_EQ(found->second.size(), rows.size()) << where << " function " << id;
        for (std::size_t i = 0; i < rows.size() && i < found->second.size(); ++i) {
            const ExpectedRow& row = found->second[i];
            const std::string at = where + " function " + std::to_string(id) + " " + rows[i].name;
            EXPECT_EQ(row.name, rows[i].name) << at;
            EXPECT_EQ(row.lower, rows[i].lower) << at;
            EXPECT_EQ(row.upper, rows[i].upper) << at;
            EXPECT_EQ(row.weight, rows[i].weight) << at;
            // NaN never compares equal: both hidden is agreement too.
            if (!(std::isnan(row.actual) && std::isnan(rows[i].actual))) {
                EXPECT_EQ(row.actual, rows[i].actual) << at;
            }
            ++figures;
        }
    }
    return figures;
}

// Each table of the report shows the formulas' applicable rows, numbered without gaps, with
// their limits and values, "#" where they fail, and 100 times the passed and hidden weights.
int CheckThresholdReport(const std::string& text, const RowsByFunction& expected, const std::string& copy) {
    const auto tables = reports_test::ReadThresholdTables(text);
    EXPECT_EQ(tables.size(), expected.size()) << copy;
    int figures = 0;
    auto rows = expected.begin();
    for (const auto& table : tables) {
        if (rows == expected.end()) break;
        const std::string where = copy + " function " + std::to_string(rows->first);
        EXPECT_EQ(table.functionId, rows->first) << copy;
        std::vector<const ExpectedRow*> shown;
        for (const ExpectedRow& row : rows->second) {
            if (!reports_test::RowHidden(row)) shown.push_back(&row);
        }
        EXPECT_EQ(table.total, OneDecimal(reports_test::PassedWeights(rows->second) * 100.0f)) << where;
        EXPECT_EQ(table.rows.size(), shown.size()) << where;
        for (std::size_t i = 0; i < table.rows.size() && i < shown.size(); ++i) {
            const ExpectedRow& row = *shown[i];
            const auto& read = table.rows[i];
            EXPECT_EQ(read.number, static_cast<int>(i) + 1) << where;
            EXPECT_EQ(read.name, row.name) << where;
            EXPECT_EQ(read.lower, Shown(row.lower, row.integer)) << where << " " << row.name;
            EXPECT_EQ(read.upper, Shown(row.upper, row.integer)) << where << " " << row.name;
            EXPECT_EQ(read.actual, Shown(row.actual, row.integer)) << where << " " << row.name;
            EXPECT_EQ(read.marked, !reports_test::RowPasses(row)) << where << " " << row.name;
            ++figures;
        }
        ++figures;
        ++rows;
    }
    return figures;
}

// The rule-check penalty of one violation list, rebuilt from its rule-report table: a row
// per entry with a rule definition, numbered by its place in the list; the entries without
// one leave gaps in the numbers (or follow the last row) and are charged 1. Summed in list
// order, in single precision.
float RulePenalty(const std::vector<test_support::ReportRow>& rows, int entries, bool fileLevel,
                  const std::string& where) {
    float penalty = 0;
    std::size_t next = 0;
    for (int number = 1; number <= entries; ++number) {
        if (next < rows.size() && rows[next].number == number) {
            const std::string& severity = rows[next++].severity;
            if (severity == "最严重") {
                penalty += 1.0f;
            } else if (severity == "严重") {
                penalty += fileLevel ? 0.2f : 0.1f;
            } else if (fileLevel) {
                penalty += 0.05f;
            }
        } else {
            penalty += 1.0f;
        }
    }
    EXPECT_EQ(next, rows.size()) << where << ": rows beyond the list's " << entries << " entries";
    return penalty;
}

float RuleCheckScore(float penalty) { return penalty > 25.0f ? 0.0f : 25.0f - penalty; }

std::string ScoreAfter(const std::string& text, std::size_t from, const std::string& label) {
    const std::size_t at = text.find(label, from);
    if (at == std::string::npos) return "";
    return text.substr(at + label.size(), text.find("\r\n", at) - at - label.size());
}

// The five score lines of one block, from `from` on: the rule check, a quarter of each
// table's passed weights (0 for a report that did not run), and the total.
int CheckScoreLines(const std::string& text, std::size_t from, float ruleCheck, const float areas[3], bool fileLevel,
                    const std::string& where) {
    const char* const labels[] = {"易读性检查得分  ：", "可维护性得分    ：", "可测试性得分    ："};
    EXPECT_EQ(ScoreAfter(text, from, "规则检查部分得分："), OneDecimal(ruleCheck)) << where;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ScoreAfter(text, from, labels[i]), OneDecimal(areas[i])) << where << labels[i];
    const double total = fileLevel ? static_cast<float>(ruleCheck + areas[0] + areas[1] + areas[2])
                                   : static_cast<double>(ruleCheck) + areas[0] + areas[1] + areas[2];
    EXPECT_EQ(ScoreAfter(text, from, "总得分          ："), OneDecimal(total)) << where;
    return 5;
}

float AreaScore(const std::map<std::string, RowsByFunction>& rows, const char* kind, int function) {
    const auto report = rows.find(kind);
    if (report == rows.end()) return 0;
    const auto list = report->second.find(function);
    return list == report->second.end() ? 0.0f : reports_test::PassedWeights(list->second) * 25.0f;
}

// The evaluation's scores: 25 less the penalty of the rule report's rows and the run's list
// sizes, and the formulas' area scores. Function blocks go by id; the rule report numbers
// its function sections in ascending id over the function table's entries below 70000.
int CheckEvaluationReport(const std::string& text, const std::string& ruleReport, const ProbeFile& file,
                          const SourceFigures& figures, const std::string& copy) {
    const auto reading = test_support::ReadRuleReport(ruleReport);
    if (!reading.report || reading.report->parts.size() < 2) {
        ADD_FAILURE() << copy << ": the rule report cannot be read: " << reading.error;
        return 0;
    }
    const auto rows = FormulaRows(figures);
    const auto& parts = reading.report->parts;
    std::vector<int> sectionIds;
    for (const auto& [id, function] : figures.functions) {
        if (id < 70000) sectionIds.push_back(id);
    }
    EXPECT_EQ(parts.back().sections.size(), sectionIds.size()) << copy;
    std::map<int, const test_support::ReportSection*> sections;
    for (const auto& section : parts.back().sections) {
        if (section.number >= 1 && section.number <= static_cast<int>(sectionIds.size()))
            sections[sectionIds[section.number - 1]] = &section;
    }
    const auto areas = [&rows](int function) {
        return std::vector<float>{AreaScore(rows, "clarity", function), AreaScore(rows, "maint", function),
                                  AreaScore(rows, "testa", function)};
    };
    const auto& fileRows = parts.front().sections.empty() ? std::vector<test_support::ReportRow>{}
                                                          : parts.front().sections.front().table.rows;
    int compared = CheckScoreLines(text, 0, RuleCheckScore(RulePenalty(fileRows, file.fileViolations, true, copy)),
                                   areas(0).data(), true, copy + " file");
    for (const auto& [id, codes] : figures.metricMap) {
        const std::string where = copy + " function " + std::to_string(id);
        const std::size_t from = text.find("函数编号：" + std::to_string(id) + "\r\n");
        if (from == std::string::npos) {
            ADD_FAILURE() << where << " has no block";
            continue;
        }
        const auto count = file.functionViolations.find(id);
        const auto section = sections.find(id);
        float ruleCheck = 25.0f;
        if (count != file.functionViolations.end() && section != sections.end()) {
            ruleCheck = RuleCheckScore(RulePenalty(section->second->table.rows, count->second, false, where));
        } else {
            EXPECT_TRUE(count == file.functionViolations.end() || count->second == 0) << where;
        }
        compared += CheckScoreLines(text, from, ruleCheck, areas(id).data(), false, where);
    }
    return compared;
}

// The cell label+value at or after `from`, ended by its padding or its line break.
bool HasCell(const std::string& text, const std::string& cell, std::size_t from = 0, std::size_t to = std::string::npos) {
    for (std::size_t at = text.find(cell, from); at != std::string::npos && at < to; at = text.find(cell, at + 1)) {
        const std::size_t end = at + cell.size();
        const bool labelStarts = at == 0 || text[at - 1] == '\t' || text[at - 1] == ' ';
        if (labelStarts && (end == text.size() || text[end] == ' ' || text[end] == '\r')) return true;
    }
    return false;
}

// The metric report's figures are metrikon's for the file and _fun.met's for its functions.
int CheckMetricReport(const std::string& text, const SourceFigures& figures, const std::string& copy) {
    const int* r = figures.fileValues;
    int compared = 0;
    const std::pair<const char*, int> cells[] = {{"源文件代码总行数:", r[0]}, {"格式化后代码行数:", r[1]},
                                                 {"注释行数:", r[3]},        {"空行数:", r[4]},
                                                 {"函数个数:", r[5]},        {"总操作符数:", r[6]},
                                                 {"总操作因子数:", r[12]},   {"可执行代码行数:", r[1] - r[4] - r[3]}};
    const std::size_t functionPart = text.find("逐个函数指标汇总");
    for (const auto& [label, value] : cells) {
        EXPECT_TRUE(HasCell(text, label + std::to_string(value), 0, functionPart)) << copy << " " << label;
        ++compared;
    }
    const auto all = reports_test::ReadFunctionCodes(reports::GetAuxBasePath(figures.folders, figures.source) + "_fun.met");
    for (const auto& [id, m] : all) {
        const std::string head = "函数编号：" + std::to_string(id) + "\r\n";
        const std::size_t at = text.find(head);
        EXPECT_EQ(at != std::string::npos, figures.metricMap.contains(id)) << copy << " function " << id;
        if (at == std::string::npos) continue;
        const std::pair<const char*, int> codes[] = {{"代码总行数:", 0}, {"圈复杂度:", 13}, {"扇出:", 12}, {"循环数:", 14}};
        for (const auto& [label, code] : codes) {
            EXPECT_TRUE(HasCell(text, label + std::to_string(reports_test::Whole(m, code)), at)) << copy << " " << id << label;
            ++compared;
        }
    }
    return compared;
}

// Reads the reports a real-code run left (tests/tools/reports_realcode.sh): the folder named
// by KELVO_REPORTS_DIR holds probe.txt (probe report all --items), prog/ and src/.
TEST(ReportsReadBack, RealCodeReportsHoldTheRunsFigures) {
    const char* folder = std::getenv("KELVO_REPORTS_DIR");
    if (!folder) GTEST_SKIP() << "KELVO_REPORTS_DIR names no real-code run";
    const std::string prog = platform::JoinPath(folder, "prog");
    const std::string root = platform::JoinPath(folder, "src");
    const auto files = ReadProbeOutput(platform::JoinPath(folder, "probe.txt"));
    ASSERT_FALSE(files.empty());
    int reportsRead = 0, compared = 0;
    for (const auto& [source, file] : files) {
        EXPECT_EQ(file.copies.size(), 6u) << source;
        std::map<std::string, std::string> texts;
        for (const auto& [kind, copy] : file.copies) {
            const auto text = platform::ReadFile(copy);
            ASSERT_TRUE(text) << copy;
            EXPECT_EQ(reports::ValidUtf8Text(*text), *text) << copy;
            texts[kind] = *text;
            ++reportsRead;
        }
        const SourceFigures figures = LoadSourceFigures(root, prog, source);
        const auto rows = FormulaRows(figures);
        for (const auto& [kind, expected] : rows) {
            const auto kept = file.items.find(kind);
            if (kept == file.items.end() || !texts.contains(kind)) {
                ADD_FAILURE() << source << ": no " << kind << " report or rows";
                continue;
            }
            compared += CheckKeptRows(kept->second, expected, source + " " + kind);
            compared += CheckThresholdReport(texts[kind], expected, file.copies.at(kind));
        }
        if (texts.contains("met")) compared += CheckMetricReport(texts["met"], figures, file.copies.at("met"));
        if (texts.contains("eva") && texts.contains("vrr"))
            compared += CheckEvaluationReport(texts["eva"], texts["vrr"], file, figures, file.copies.at("eva"));
    }
    std::printf("read back %zu files, %d reports, %d figures\n", files.size(), reportsRead, compared);
}

}  // namespace KELVO_TEST_UNIT
