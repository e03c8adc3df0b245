#pragma once
// Reads a rule report (the "_vrr_rep.txt" text) back into its parts, sections and table
// rows, so tests can compare a report with the violations it was built from. Each row keeps
// its number, its line and its severity word; the rest of the row (the padded header and
// source columns, the source place and the message) stays one text, which the caller
// compares with the padding it expects.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct ReportRow {
    int number = 0;
    int line = 0;
    std::string severity;  // the word, empty when the row has none
    std::string rest;      // header and source columns, the source place and the message
};

struct ReportTable {
    std::vector<ReportRow> rows;
};

// One numbered section of a part (namespace, class or function), or the file part's
// single unnamed one.
struct ReportSection {
    int number = 0;
    std::string name;
    ReportTable table;
};

struct ReportPart {
    std::string title;  // e.g. "第一部分：文件总体规则检查"
    std::vector<ReportSection> sections;
};

struct RuleReport {
    std::string sourcePath;
    std::vector<ReportPart> parts;
};

// The parsed report, or why it could not be read.
struct RuleReportReading {
    std::optional<RuleReport> report;
    std::string error;
};

namespace rule_report_detail {

inline bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

inline bool IsRuleOf(const std::string& line, char c) {
    return !line.empty() && line.find_first_not_of(c) == std::string::npos;
}

// The lines of the text split at "\n", as they stand (a "\r" before the "\n" kept).
inline std::vector<std::string> SplitReportLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline std::string WithoutCarriageReturn(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

inline bool ReadNumber(const std::string& line, std::size_t& at, int& value) {
    const std::size_t first = at;
    value = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') value = value * 10 + (line[at++] - '0');
    return at > first;
}

inline void SkipSpaces(const std::string& line, std::size_t& at) {
    while (at < line.size() && line[at] == ' ') ++at;
}

// "   " number, line, then the severity column of ten display columns.
inline std::optional<ReportRow> ReadRow(const std::string& line) {
    if (!StartsWith(line, "   ")) return std::nullopt;
    ReportRow row;
    std::size_t at = 3;
    if (!ReadNumber(line, at, row.number)) return std::nullopt;
    SkipSpaces(line, at);
    if (!ReadNumber(line, at, row.line)) return std::nullopt;
    SkipSpaces(line, at);
    // Word and display width; every character of a word takes two columns.
    static const std::pair<const char*, std::size_t> kWords[] = {
        {"最严重", 6}, {"严重", 4}, {"一般", 4}, {"较低", 4}, {"低", 2}};
    for (const auto& [word, width] : kWords) {
        if (!StartsWith(line.substr(at), word)) continue;
        row.severity = word;
        at += std::string(word).size();
        for (std::size_t pad = width; pad < 10 && at < line.size() && line[at] == ' '; ++pad) ++at;
        break;
    }
    row.rest = line.substr(at);
    return row;
}

}  // namespace rule_report_detail

inline RuleReportReading ReadRuleReport(const std::string& text) {
    using namespace rule_report_detail;
    RuleReportReading reading;
    RuleReport report;
    ReportTable* table = nullptr;
    const std::vector<std::pair<std::string, std::string>> sectionLabels{
        {"命名空间序号：", "命名空间名称："}, {"类序号：", "类名称："}, {"函数序号：", "函数名称："}};
    // A message may hold line breaks: up to the full-stop line that closes a row, every line
    // continues its message.
    ReportRow* lastRow = nullptr;
    for (const std::string& rawLine : SplitReportLines(text)) {
        const std::string line = WithoutCarriageReturn(rawLine);
        if (lastRow && !IsRuleOf(line, '.')) {
            lastRow->rest += "\n" + rawLine;
            continue;
        }
        lastRow = nullptr;
        if (line.empty() || IsRuleOf(line, '-') || IsRuleOf(line, '.') || line.find("*****") != std::string::npos) {
            continue;
        }
        if (const std::size_t open = line.find("《"); open != std::string::npos && line.find("》规则检查报告") != std::string::npos) {
            const std::size_t from = open + std::string("《").size();
            report.sourcePath = line.substr(from, line.rfind("》规则检查报告") - from);
            continue;
        }
        if (StartsWith(line, "第") && line.find("部分：") != std::string::npos) {
            report.parts.push_back({line, {}});
            table = nullptr;
            continue;
        }
        if (report.parts.empty()) return {std::nullopt, "text before the first part: " + line};
        ReportPart& part = report.parts.back();
        bool handled = false;
        for (const auto& [numberLabel, nameLabel] : sectionLabels) {
            if (StartsWith(line, numberLabel)) {
                ReportSection section;
                std::size_t at = numberLabel.size();
                if (!ReadNumber(line, at, section.number)) return {std::nullopt, "bad section number: " + line};
                part.sections.push_back(section);
                table = nullptr;
                handled = true;
            } else if (StartsWith(line, nameLabel)) {
                if (part.sections.empty()) return {std::nullopt, "name without a number: " + line};
                part.sections.back().name = line.substr(nameLabel.size());
                handled = true;
            }
        }
        if (handled) continue;
        if (StartsWith(line, "   序号\t")) {
            if (part.sections.empty()) part.sections.push_back({});
            if (table == &part.sections.back().table) return {std::nullopt, "two tables in one section"};
            table = &part.sections.back().table;
            continue;
        }
        auto row = ReadRow(rawLine);
        if (!row || !table) return {std::nullopt, "unexpected line: " + line};
        table->rows.push_back(std::move(*row));
        lastRow = &table->rows.back();
    }
    // Each row ends with "\r\n"; the "\r" is no part of its message.
    for (auto& part : report.parts) {
        for (auto& section : part.sections) {
            for (auto& row : section.table.rows) row.rest = WithoutCarriageReturn(row.rest);
        }
    }
    reading.report = std::move(report);
    return reading;
}

}  // namespace test_support
