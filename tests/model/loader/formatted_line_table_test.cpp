// The formatted-line table against the plain map it replaced: one node per formatted line,
// filled claim by claim with the first claim of a line kept (included files before the
// main file, each file's source lines in order, the first record of a source line kept).
// Both .lin readers and the way back must answer every formatted line as that map does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "model/loader/formatted_line_table.h"
#include "model/loader/source_locator.h"
#include "tests/model/loader/loader_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

using loader_testing::AuxFolder;
using model::loader::FormattedLineClaim;
using model::loader::FormattedLineTable;

struct LinRecord {
    int fileNumber;
    int sourceLine;
    int firstLine;
    int lastLine;
};

constexpr long long kMaxSpan = 100000;  // as the loader's

std::string LinText(const std::vector<LinRecord>& records) {
    std::string text;
    for (const LinRecord& r : records) {
        char line[64];
        std::snprintf(line, sizeof line, "%6d%6d%6d%6d\n", r.fileNumber, r.sourceLine, r.firstLine, r.lastLine);
        text += line;
    }
    return text;
}

// The table as it was built before: a per-file map of source lines, then one map node per
// formatted line, emplaced so that the first claim stays.
std::map<int, FormattedLineInfo> PlainMap(const std::vector<LinRecord>& records) {
    std::map<int, std::map<int, LinRecord>> byFile;
    for (const LinRecord& r : records) byFile[r.fileNumber].emplace(r.sourceLine, r);
    std::map<int, FormattedLineInfo> plain;
    auto claim = [&plain](const std::map<int, LinRecord>& lines) {
        for (const auto& [sourceLine, r] : lines) {
            if (static_cast<long long>(r.lastLine) - r.firstLine >= kMaxSpan) continue;
            for (long long f = r.firstLine; f <= r.lastLine; ++f) {
                plain.emplace(static_cast<int>(f), FormattedLineInfo{sourceLine, static_cast<int>(f), r.fileNumber});
            }
        }
    };
    for (const auto& [fileNumber, lines] : byFile) {
        if (fileNumber > 0) claim(lines);
    }
    if (byFile.count(0)) claim(byFile.at(0));
    return plain;
}

struct Case {
    const char* name;
    std::vector<LinRecord> records;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"header before main file, lower header before higher",
         {{0, 1, 1, 4}, {0, 2, 5, 8}, {2, 1, 3, 6}, {1, 9, 5, 5}, {0, 3, 9, 9}}},
        {"a source line read twice keeps its first record", {{0, 3, 7, 8}, {0, 3, 1, 2}, {0, 4, 9, 9}, {1, 3, 1, 1}}},
        {"records out of order", {{2, 5, 20, 22}, {0, 9, 30, 31}, {1, 4, 10, 12}, {0, 2, 1, 5}, {1, 1, 6, 9}}},
        {"lines without entry between the claims", {{0, 1, 1, 2}, {0, 2, 10, 12}, {0, 7, 50, 50}, {3, 1, 40, 41}}},
        {"claims scattered far apart and below zero",
         {{0, 1, 1, 3}, {0, 2, 990000, 990002}, {1, 1, -5, -3}, {0, 3, 2, 4}}},
        {"negative file numbers, empty and oversized ranges",
         {{-1, 1, 1, 9}, {0, 1, 2, 3}, {0, 2, 9, 4}, {0, 3, 1, 999999}, {2, 2, 3, 3}}},
        {"several headers over one stretch", {{3, 1, 1, 100}, {1, 1, 40, 60}, {2, 1, 50, 70}, {0, 1, 1, 200}}},
        {"nothing", {}},
    };
    return cases;
}

// Every formatted line the records name, and one beyond each end of each claim.
std::vector<int> ProbedLines(const std::vector<LinRecord>& records) {
    std::vector<int> lines{0, -1, 1, 123456};
    for (const LinRecord& r : records) {
        for (int f = r.firstLine - 1; f <= r.lastLine + 1 && f - r.firstLine <= 300; ++f) lines.push_back(f);
    }
    return lines;
}

std::map<int, FormattedLineInfo> AsMap(const FormattedLineTable& table) {
    std::map<int, FormattedLineInfo> entries;
    for (const FormattedLineInfo& info : table) entries.emplace(info.formattedLine, info);
    return entries;
}

void ExpectSameAnswers(const FormattedLineTable& table, const std::map<int, FormattedLineInfo>& plain,
                       const std::vector<int>& probed, const std::string& who) {
    EXPECT_EQ(table.size(), plain.size()) << who;
    EXPECT_EQ(AsMap(table), plain) << who;
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), [](const FormattedLineInfo& a, const FormattedLineInfo& b) {
        return a.formattedLine < b.formattedLine;
    })) << who;
    for (int line : probed) {
        const FormattedLineInfo* found = table.Find(line);
        const auto expected = plain.find(line);
        if (expected == plain.end()) {
            EXPECT_EQ(found, nullptr) << who << ": line " << line;
        } else if (found == nullptr) {
            ADD_FAILURE() << who << ": line " << line << " not found";
        } else {
            EXPECT_EQ(*found, expected->second) << who << ": line " << line;
        }
    }
}

}  // namespace

TEST(FormattedLineTable, BothLinReadersAnswerAsThePlainMap) {
    for (const Case& c : Cases()) {
        AuxFolder folder;
        folder.Write(".lin", LinText(c.records));
        const std::map<int, FormattedLineInfo> plain = PlainMap(c.records);
        const std::vector<int> probed = ProbedLines(c.records);

        CFlowDataLoader whole;
        whole.LoadLinFile(folder.Base());
        ExpectSameAnswers(whole.InspectLineTables().formattedLineTable, plain, probed, std::string(c.name) + ", whole");
        CFlowDataLoader wayBack;
        wayBack.LoadLinFormattedLines(folder.Base());
        ExpectSameAnswers(wayBack.InspectLineTables().formattedLineTable, plain, probed,
                          std::string(c.name) + ", way back");
        EXPECT_EQ(wayBack.InspectLineTables().formattedLineTable, whole.InspectLineTables().formattedLineTable) << c.name;
    }
}

// The way back names the file of the winning claim; a line without entry comes back as it is.
TEST(FormattedLineTable, SourceLocationFollowsThePlainMap) {
    const std::map<int, std::string> paths{{0, "/src/main.c"}, {1, "/inc/one.h"}, {2, "/inc/two.h"}};
    for (const Case& c : Cases()) {
        AuxFolder folder;
        folder.Write(".lin", LinText(c.records));
        CFlowDataLoader loader;
        loader.LoadLinFormattedLines(folder.Base());
        const model::loader::SourceLocator locator(loader.InspectLineTables().formattedLineTable, paths);
        const std::map<int, FormattedLineInfo> plain = PlainMap(c.records);
        for (int line : ProbedLines(c.records)) {
            std::string expectedPath = "before";
            int expectedLine = line;
            const auto entry = plain.find(line);
            if (entry != plain.end()) {
                expectedLine = entry->second.sourceLine;
                if (paths.count(entry->second.fileNumber)) expectedPath = paths.at(entry->second.fileNumber);
            }
            std::string path = "before";
            EXPECT_EQ(locator.GetSourceLocation(line, path), expectedLine) << c.name << ": line " << line;
            EXPECT_EQ(path, expectedPath) << c.name << ": line " << line;
        }
    }
}

// Claims straight from their holder, with values the fixed columns of .lin cannot carry:
// the dense fill and the sorted one must agree with the plain map at the ends of int.
TEST(FormattedLineTable, ClaimsAtTheEndsOfTheRange) {
    const int top = 2147483647;
    const int bottom = -2147483647 - 1;
    const std::vector<std::vector<FormattedLineClaim>> claimLists = {
        {{1, 0, top - 2, top}, {2, 0, top - 1, top}},                       // dense, at the top
        {{1, 0, bottom, bottom + 1}, {2, 1, top, top}, {3, 0, bottom, bottom}},  // sorted, both ends
        {{1, 0, 5, 5}, {2, 0, 5, 5}, {3, 0, 4, 6}},                              // one line, three claims
    };
    for (std::size_t i = 0; i < claimLists.size(); ++i) {
        std::map<int, FormattedLineInfo> plain;
        std::vector<int> probed;
        for (const FormattedLineClaim& claim : claimLists[i]) {
            for (long long f = claim.firstLine; f <= claim.lastLine; ++f) {
                plain.emplace(static_cast<int>(f), FormattedLineInfo{claim.sourceLine, static_cast<int>(f), claim.fileNumber});
                probed.push_back(static_cast<int>(f));
            }
        }
        probed.push_back(0);
        ExpectSameAnswers(FormattedLineTable::FromClaims(claimLists[i], kMaxSpan), plain, probed,
                          "claim list " + std::to_string(i));
    }
    EXPECT_EQ(FormattedLineTable().Find(1), nullptr);
}

// A table written out by hand files each entry under its key, in line order, as a map does.
TEST(FormattedLineTable, EntriesWrittenOutByHandSitUnderTheirKeys) {
    const std::map<int, FormattedLineInfo> plain{{9, {4, 9, 2}}, {3, {1, 0, 0}}, {4, {2, 4, 1}}};
    const FormattedLineTable table{{9, {4, 9, 2}}, {3, {1, 0, 0}}, {4, {2, 4, 1}}};
    std::map<int, FormattedLineInfo> keyed;
    for (const auto& [line, info] : plain) keyed.emplace(line, FormattedLineInfo{info.sourceLine, line, info.fileNumber});
    ExpectSameAnswers(table, keyed, {2, 3, 4, 5, 9, 10}, "written");
}

}  // namespace KELVO_TEST_UNIT
