// The thresholds of met_val.xml as a run reads them, and the thresholds the program ships.
#include "app/rules/thresholds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "rules_test_folder.h"

namespace KELVO_TEST_UNIT {
namespace {

using app::rules::LoadThresholds;
using app::rules::ReadThresholds;
using rules_testing::TestFolder;

// Small met_val.xml texts are written into a test folder, read back and compared as whole maps
// from threshold id to value. Threshold builds one entry with its id, its default and whatever is
// to stand inside it. ReadThresholds is given the file's path, LoadThresholds the folder that
// holds it. The last test reads the shipped data folder instead of a written file.
std::string Threshold(int id, int fallback, const std::string& inside) {
    return "<t id=\"" + std::to_string(id) + "\" header=\"h\" default=\"" + std::to_string(fallback) + "\">" + inside +
           "</t>\n";
}

TEST(Thresholds, UserValueOfAtLeastOneElseDefault) {
    struct Case {
        const char* inside;
        int value;
    };
    // The first child element counts whatever its name, so v with 7 wins over w with 9. Leading
    // digits are enough, so 12ab reads as 12, and whatever comes out below one gives way to the
    // default 40.
    const Case cases[] = {
        {"<value>15</value>", 15}, {"<value>1</value>", 1},   {"<value>0</value>", 40}, {"<value></value>", 40},
        {"<value>-3</value>", 40}, {"<value>x</value>", 40},  {"", 40},                 {"<value/>", 40},
        {"<v>7</v><w>9</w>", 7},   {"<value>12ab</value>", 12},
    };
    TestFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.Write("met_val.xml", "<root><group>\n" + Threshold(9, 40, c.inside) +
                                                                 "</group></root>");
        EXPECT_EQ(ReadThresholds(path), (std::map<int, int>{{9, c.value}})) << c.inside;
    }
}

TEST(Thresholds, OnlyTheFirstGroupIsReadAndALaterDuplicateWins) {
    TestFolder folder;
    // Id 9 comes twice: its first entry falls back to 15 because 0 is below one, then the second
    // replaces that with 25. Id 10 lies in the second group and must not appear.
    folder.Write("met_val.xml", "<root><group>\n" + Threshold(9, 15, "<value>0</value>") +
                                    Threshold(21, 200, "<value>50</value>") + Threshold(9, 15, "<value>25</value>") +
                                    "</group><more>" + Threshold(10, 30, "<value>0</value>") + "</more></root>");
    EXPECT_EQ(LoadThresholds(folder.Path()), (std::map<int, int>{{9, 25}, {21, 50}}));
}

TEST(Thresholds, NoThresholdGroupGivesNoThresholds) {
    TestFolder folder;
    EXPECT_TRUE(LoadThresholds(folder.Path()).empty());  // no file
    for (const char* text : {"", "<root/>", "<root>text</root>", "<root><group>"}) {
        folder.Write("met_val.xml", text);
        EXPECT_TRUE(LoadThresholds(folder.Path()).empty()) << text;
    }
}

// The shipped file: the parser's limits and the model-level limits, each at its default.
TEST(Thresholds, ShippedFileHoldsEveryLimitAtItsDefault) {
    // Ids 8, 22, 23 and 25 have no entry, and because whole maps are compared, an id added to the
    // shipped file fails here too. Id 24 shows that a default may itself be 0.
    const std::map<int, int> expected = {
        {1, 30},   {2, 30},   {3, 3},    {4, 10},   {5, 1},    {6, 120},    {7, 3},     {9, 15},
        {10, 30},  {11, 20},  {12, 20},  {13, 20},  {14, 30},  {15, 20},    {16, 20},   {17, 20},
        {18, 5},   {19, 3000}, {20, 2000}, {21, 200}, {24, 0}, {26, 3},
    };
    EXPECT_EQ(LoadThresholds(rules_testing::ShippedDataFolder()), expected);
}

}  // namespace
}  // namespace KELVO_TEST_UNIT
