/*
 * Checks written rule reports against the tab-separated probe output for the same files.
 * ReadProbeEntries groups the probe lines by file; the test then loads the rule definitions for
 * that file's kind, parses the report copy and compares the two part by part. Both sides are
 * reduced to Row values: ExpectedRows works them out from the probe entries, ReportRows takes them
 * from the parsed report. The comparison is ordered, so sequence and numbering must agree as well
 * as text. Without the environment variable the test skips itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/reports/data_sets.h"
#include "app/reports/report_text.h"
#include "app/rules/catalogue_listing.h"
#include "app/rules/rule_catalogue.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "support/rule_report_reader.h"

namespace KELVO_TEST_UNIT {

// One line of `probe rules` output.
struct ProbeEntry {
    std::string section;
    int owner = 0;
    int line = 0;
    std::string place;  // FILE:LINE the entry carries
    int ruleId = 0;
    std::string severity;
    std::string text;
};

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    // getline yields nothing after a final tab, so the empty last field is added by hand. "a\tb\t"
    // must give three fields, or an entry with an empty text would fall short of the ten that
    // ReadProbeEntries requires.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

// file -> its entries in probe order.
std::map<std::string, std::vector<ProbeEntry>> ReadProbeEntries(const std::string& path) {
    std::map<std::string, std::vector<ProbeEntry>> files;
    for (const std::string& line : platform::ReadLines(path)) {
        const auto f = Fields(line);
        // Indexing the map creates the file's list even when no entry follows, so a file with only
        // a TOTAL line is still checked against a report with no rows.
        if (f.size() >= 2 && f[0] == "TOTAL") files[f[1]];
        if (f.size() != 10) continue;
        files[f[0]].push_back({f[1], std::stoi(f[2]), std::stoi(f[3]), f[4] + ":" + f[5], std::stoi(f[6]), f[7], f[9]});
    }
    return files;
}

struct Row {
    int number;
    int line;
    std::string severity;
    std::string rest;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.number << "/" << row.line << "/" << row.severity << "/" << row.rest;
}

// Severity "3" gives "一般". Text that is not a number reads as 0 and, like anything outside 1 to 5,
// gives an empty word.
const char* Word(const std::string& severity) {
    static const char* const kWords[] = {"最严重", "严重", "一般", "较低", "低"};
    const int value = std::atoi(severity.c_str());
    return value >= 1 && value <= 5 ? kWords[value - 1] : "";
}

// The rows one part must hold: for each owner in order, a row per entry with a definition,
// numbered by its place in the owner's list.
std::vector<Row> ExpectedRows(const std::vector<ProbeEntry>& entries, const std::string& section,
                              const std::map<int, app::rules::RuleDefInfo>& rules) {
    std::vector<Row> rows;
    int owner = -1;
    int number = 0;
    for (const ProbeEntry& entry : entries) {
        if (entry.section != section) continue;
        // Numbering restarts whenever the owner changes, and it relies on an owner's entries
        // standing together within a section. Owners 4, 4, 7 give numbers 1, 2, 1.
        if (entry.owner != owner) owner = entry.owner, number = 0;
        ++number;
        // The number has already been taken here, so an entry with severity "-" leaves a gap: if
        // the second of three is "-", the rows are numbered 1 and 3.
        if (entry.severity == "-") continue;
        // at() throws for a rule id the catalogue does not define, which fails the test instead of
        // comparing against an empty rule.
        const auto& rule = rules.at(entry.ruleId);
        std::string message = reports::ValidUtf8Text(entry.text);
        rows.push_back({number, entry.line, Word(entry.severity),
                        reports::PadToDisplayWidth(rule.header, 50) + reports::PadToDisplayWidth(rule.source, 30) +
                            " " + reports::ValidUtf8Text(entry.place) + " " + message});
    }
    return rows;
}

std::vector<Row> ReportRows(const test_support::ReportPart& part) {
    std::vector<Row> rows;
    for (const auto& section : part.sections) {
        for (const auto& row : section.table.rows) {
            std::string rest;
            // Line breaks and tabs as the probe shows them.
            for (char c : row.rest) {
                rest += c == '\t' ? std::string("\\t") : c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
            }
            rows.push_back({row.number, row.line, row.severity, rest});
        }
    }
    return rows;
}

// Reads the reports a real-code run left (tests/tools/rule_report_realcode.sh): the folder
// named by KELVO_RULE_REPORT_DIR holds rules.txt (probe rules), prog/ (its catalogue) and
// reports/ (probe report vrr's copies).
TEST(RuleReportReadBack, RealCodeReportsHoldTheProbeEntries) {
    const char* folder = std::getenv("KELVO_RULE_REPORT_DIR");
    if (!folder) GTEST_SKIP() << "KELVO_RULE_REPORT_DIR names no real-code run";
    const auto files = ReadProbeEntries(platform::JoinPath(folder, "rules.txt"));
    ASSERT_FALSE(files.empty());
    int checked = 0;
    for (const auto& [file, entries] : files) {
        const int kind = reports::GetFileKind(file);
        const auto rules = app::rules::LoadRuleCatalogue(platform::JoinPath(folder, "prog"), kind).definitions;
        // Kind 102 puts "_h" before the report suffix, so "a.x" of that kind is looked up as
        // "a.x_h_vrr_rep.txt".
        const std::string copy =
            platform::JoinPath(platform::JoinPath(folder, "reports"), file) + (kind == 102 ? "_h" : "") + "_vrr_rep.txt";
        const auto text = platform::ReadFile(copy);
        ASSERT_TRUE(text) << copy;
        // The whole report must come through ValidUtf8Text unchanged, which is also why
        // ExpectedRows passes the probe's text and place through the same function.
        EXPECT_EQ(reports::ValidUtf8Text(*text), *text) << copy;
        const auto reading = test_support::ReadRuleReport(*text);
        ASSERT_TRUE(reading.report) << copy << ": " << reading.error;
        const auto& parts = reading.report->parts;
        const bool classParts = kind == 101 || kind == 103;
        // This has to stop the test on a mismatch, because the loop below uses the part index to
        // pick from sections, which has exactly this many names.
        ASSERT_EQ(parts.size(), classParts ? 4u : 2u) << copy;
        const std::vector<std::string> sections =
            classParts ? std::vector<std::string>{"file", "namespace", "class", "function"}
                       : std::vector<std::string>{"file", "function"};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(ReportRows(parts[i]), ExpectedRows(entries, sections[i], rules)) << copy << " " << parts[i].title;
        }
        ++checked;
    }
    std::printf("read back %d reports\n", checked);
}

}  // namespace KELVO_TEST_UNIT
