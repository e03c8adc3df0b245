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
#include "app/reports/threshold_table.h"
#include "metrics/anly_sta.h"
#include "model/loader/flow_data_loader.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "threshold_report_reader.h"

namespace KELVO_TEST_UNIT {

using reports::ThresholdItem;
using reports::ThresholdItems;

// What `probe report all --items` printed for one source: its report copies and the rows
// the run kept, by report and function id.
struct ProbeFile {
    std::map<std::string, std::string> copies;  // kind -> copy path
    std::map<std::string, std::map<int, ThresholdItems>> items;
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// Items follow the copy lines of their source.
std::map<std::string, ProbeFile> ReadProbeOutput(const std::string& path) {
    std::map<std::string, ProbeFile> files;
    std::string current;
    for (const std::string& line : platform::ReadLines(path)) {
        const auto f = Fields(line);
        if (f.size() == 10 && f[0] == "ITEM") {
            ThresholdItem item{f[4], std::stof(f[5]), std::stof(f[6]), std::stof(f[7]), false, std::stof(f[8])};
            EXPECT_EQ(reports::ItemPasses(item), f[9] == "1") << line;
            files[current].items[f[1]][std::stoi(f[2])].push_back(item);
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

// Every threshold table of the report: its shown rows are the kept items that are not
// hidden, marked when they fail, and its total is 100 times the passed and hidden weights.
int CheckThresholdReport(const std::string& text, const std::map<int, ThresholdItems>& kept, const std::string& copy) {
    const auto tables = reports_test::ReadThresholdTables(text);
    EXPECT_EQ(tables.size(), kept.size()) << copy;
    int figures = 0;
    auto items = kept.begin();
    for (const auto& table : tables) {
        if (items == kept.end()) break;
        EXPECT_EQ(table.functionId, items->first) << copy;
        std::vector<const ThresholdItem*> shown;
        float weights = 0;
        for (const ThresholdItem& item : items->second) {
            if (!reports::ItemIsHidden(item)) shown.push_back(&item);
            if (reports::ItemPasses(item)) weights += item.weight;
        }
        EXPECT_EQ(table.total, OneDecimal(weights * 100.0f)) << copy << " function " << table.functionId;
        EXPECT_EQ(table.rows.size(), shown.size()) << copy << " function " << table.functionId;
        for (std::size_t i = 0; i < table.rows.size() && i < shown.size(); ++i) {
            EXPECT_EQ(table.rows[i].name, shown[i]->name) << copy;
            EXPECT_EQ(table.rows[i].marked, !reports::ItemPasses(*shown[i])) << copy << " " << shown[i]->name;
            ++figures;
        }
        ++figures;
        ++items;
    }
    return figures;
}

std::string ScoreAfter(const std::string& text, std::size_t from, const std::string& label) {
    const std::size_t at = text.find(label, from);
    if (at == std::string::npos) return "";
    return text.substr(at + label.size(), text.find("\r\n", at) - at - label.size());
}

// The evaluation's area scores are a quarter of the matching table totals.
int CheckEvaluationReport(const std::string& text, const ProbeFile& file, const std::string& copy) {
    int figures = 0;
    const std::pair<const char*, const char*> areas[] = {
        {"clarity", "易读性检查得分  ："}, {"maint", "可维护性得分    ："}, {"testa", "可测试性得分    ："}};
    for (const auto& [report, label] : areas) {
        const auto kept = file.items.find(report);
        if (kept == file.items.end()) continue;
        for (const auto& [function, items] : kept->second) {
            const std::size_t from =
                function == 0 ? 0 : text.find("函数编号：" + std::to_string(function) + "\r\n");
            if (from == std::string::npos) continue;
            EXPECT_EQ(ScoreAfter(text, from, label), OneDecimal(reports::AreaScore(items)))
                << copy << " " << report << " function " << function;
            ++figures;
        }
    }
    return figures;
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
int CheckMetricReport(const std::string& text, const std::string& root, const std::string& prog,
                      const std::string& source, const std::string& copy) {
    CAnlySta metrics;
    int r[CAnlySta::kFileMetricCount] = {};
    metrics.GetFileBaseMet(root.c_str(), source.c_str(), prog.c_str(), CAnlySta::kFileMetricCount, r);
    int figures = 0;
    const std::pair<const char*, int> cells[] = {{"源文件代码总行数:", r[0]}, {"格式化后代码行数:", r[1]},
                                                 {"注释行数:", r[3]},        {"空行数:", r[4]},
                                                 {"函数个数:", r[5]},        {"总操作符数:", r[6]},
                                                 {"总操作因子数:", r[12]},   {"可执行代码行数:", r[1] - r[4] - r[3]}};
    const std::size_t functionPart = text.find("逐个函数指标汇总");
    for (const auto& [label, value] : cells) {
        EXPECT_TRUE(HasCell(text, label + std::to_string(value), 0, functionPart)) << copy << " " << label;
        ++figures;
    }
    CFlowDataLoader loader;
    reports::RunFolders folders{root, prog, prog};
    loader.LoadFunMetFile(reports::GetAuxBasePath(folders, source));
    const auto functions = reports::LoadFileDataSet(folders, source)->GetFunctionMap();
    for (const auto& [id, m] : loader.GetFunMetMap()) {
        const bool printed = id < 70000 && functions.contains(id);
        const std::string head = "函数编号：" + std::to_string(id) + "\r\n";
        const std::size_t at = text.find(head);
        EXPECT_EQ(at != std::string::npos, printed) << copy << " function " << id;
        if (at == std::string::npos) continue;
        for (const auto& [label, value] : std::vector<std::pair<std::string, int>>{
                 {"代码总行数:", m.totalLines}, {"圈复杂度:", m.cyclomatic}, {"扇出:", m.fanOut}, {"循环数:", m.loopCount}}) {
            EXPECT_TRUE(HasCell(text, label + std::to_string(value), at)) << copy << " " << id << label;
            ++figures;
        }
    }
    return figures;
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
    int reportsRead = 0, figures = 0;
    for (const auto& [source, file] : files) {
        EXPECT_EQ(file.copies.size(), 6u) << source;
        for (const auto& [kind, copy] : file.copies) {
            const auto text = platform::ReadFile(copy);
            ASSERT_TRUE(text) << copy;
            EXPECT_EQ(reports::ValidUtf8Text(*text), *text) << copy;
            ++reportsRead;
            if (kind == "met") figures += CheckMetricReport(*text, root, prog, source, copy);
            if (kind == "eva") figures += CheckEvaluationReport(*text, file, copy);
            const auto kept = file.items.find(kind);
            if (kept != file.items.end()) figures += CheckThresholdReport(*text, kept->second, copy);
        }
    }
    std::printf("read back %zu files, %d reports, %d figures\n", files.size(), reportsRead, figures);
}

}  // namespace KELVO_TEST_UNIT
