/*
 * Checks how the first-stage parser takes its limits and name tables from specinfo.txt,
 * met_val.xml and an ini file. Most tests write small data files into a temporary ProgramFolder,
 * have a CFirstStageParser read them and compare what its getters return. Record and Thresholds
 * build the two formats, so a test states only the entries it is about. The limits live in the
 * parser and outlast each read, so the order of the reads decides which value stands. One test
 * reads the shipped files instead and holds them against the built-in defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "parser/preprocess/first_stage_parser.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

namespace {

namespace fs = std::filesystem;

// The limits start at the values that data/ ships.
const preprocess::FirstStageLimits kShipped;

// A program folder of its own with the data files a test writes.
struct ProgramFolder {
    fs::path dir;
    ProgramFolder() {
        // The process id separates test processes running at the same time, the object's address
        // separates folders alive within one process.
        dir = fs::temp_directory_path() / ("kelvo_fs_data_" + std::to_string(::getpid()) + "_" +
                                           std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(dir);
    }
    ~ProgramFolder() { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        // Writing a name a second time returns the same path, which lets a test feed the parser a
        // changed file.
        std::string path = (dir / name).string();
        platform::WriteFile(path, text);
        return path;
    }
};

// One specinfo record: the code in columns 0-11, field 1 from column 12, field 2 from 42.
std::string Record(const std::string& code, const std::string& field1, const std::string& rest = "") {
    // Nine blanks and a three-digit code fill columns 0-11, so field 1 starts at column 12 without
    // further padding.
    std::string line = "         " + code + field1;
    if (!rest.empty()) {
        // Field 1 has to fit into columns 12-41, that is 30 characters; resize would cut off a
        // longer one.
        line.resize(42, ' ');
        line += rest;
    }
    return line + "\n";
}

// The entries go into the group element. The t with id 1 and default 99 outside it is a decoy:
// were it read too, the name length would become 99.
std::string Thresholds(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<group>\n" + entries + "</group>\n<other>"
           "<t id=\"1\" default=\"99\"/></other>\n</root>\n";
}

TEST(FirstStageDataFiles, ConstructorDefaultsStandWithoutDataFiles) {
    CFirstStageParser p;
    // A file that cannot be opened leaves the limits and tables as the constructor set them.
    p.ReadSpecInfo("/nonexistent/specinfo.txt");
    p.ReadMetricThresholds("/nonexistent/met_val.xml");
    EXPECT_EQ(p.GetLimits().nameLength, 30);
    EXPECT_EQ(p.GetLimits().logicOps, 3);
    EXPECT_EQ(p.GetLimits().paramCount, 3);
    EXPECT_EQ(p.GetLimits().varNameLength, kShipped.varNameLength);
    EXPECT_EQ(p.GetLimits().macroContinuations, kShipped.macroContinuations);
    EXPECT_EQ(p.GetMaxFileLength(), 50000);
    EXPECT_TRUE(p.GetMacroTable().empty());
    EXPECT_EQ(p.GetOutputLine(), 1);
}

TEST(FirstStageDataFiles, SpecInfoRecordsFillTheirTables) {
    ProgramFolder folder;
    std::string text = "# a comment line is no record\n" + Record("000", "NULL", "0") +
                       Record("001", " malloc") + Record("002", "int", " 4") +
                       Record("003", "char *", "strcpy") + Record("003", "int", "strcpy") +
                       Record("033", "double", "sqrt") + Record("006", "setjmp.h") +
                       Record("012", "class") + Record("013", "int") + Record("014", "abcdefghijklmnopqrstuvwxyz") +
                       Record("015", "ABCDEFGHIJKLM") +  // fewer than 26 letters: skipped
                       "         016 _0 9\n" + Record("011", "0") + Record("004", "12") +
                       "        0005  25\n";  // not a code: the columns are off by one
    CFirstStageParser p;
    p.ReadSpecInfo(folder.Write("specinfo.txt", text));

    MacroData null = p.GetMacroData("NULL");
    EXPECT_EQ(null.name, "NULL");
    EXPECT_EQ(null.text, "0");
    EXPECT_EQ(null.isFunctionLike, 0);
    // A macro from specinfo.txt has no source line, which -1 marks.
    EXPECT_EQ(null.line, -1);
    EXPECT_TRUE(null.params.empty());
    EXPECT_GE(null.seq, 1);

    EXPECT_EQ(p.GetLibCallTable().count("malloc"), 1u);
    EXPECT_EQ(p.GetOperatorTable().at("int"), 4);
    const auto& special = p.GetSpecialNameTable();
    ASSERT_EQ(special.count("strcpy"), 1u);
    EXPECT_EQ(special.at("strcpy").text2, "char *");  // the first record of a name stays
    EXPECT_EQ(special.at("strcpy").ordinal, 1);
    // Ordinals count names, not records: the second strcpy record uses none up, so sqrt gets 2.
    EXPECT_EQ(special.at("sqrt").ordinal, 2);
    // Codes 003 and 033 both fill the special name table, but only 033 also enters its name in the
    // assign check set.
    EXPECT_EQ(p.GetAssignCheckSet().count("sqrt"), 1u);
    EXPECT_EQ(p.GetAssignCheckSet().count("strcpy"), 0u);
    EXPECT_EQ(p.GetForbiddenHeaders().count("setjmp.h"), 1u);
    EXPECT_EQ(p.GetCppKeywords().count("class"), 1u);
    EXPECT_EQ(p.GetReservedNames().count("int"), 1u);
    EXPECT_EQ(p.GetNameCharSet(1).size(), 26u);
    EXPECT_TRUE(p.GetNameCharSet(2).empty());
    // The blank in the set comes from column 15, between "0" and "9", not from the blank in column
    // 12.
    std::map<char, char> set3 = {{'_', '_'}, {'0', '0'}, {' ', ' '}, {'9', '9'}};
    EXPECT_EQ(p.GetNameCharSet(3), set3);  // column 12 is never read
    EXPECT_FALSE(p.GetCheckerFlag());
    // The last line of the text has 005 in columns 9-11, but column 8 holds a 0 instead of a
    // blank, so its 25 is not taken.
    EXPECT_EQ(p.GetLimits().nameLength, 30);
}

TEST(FirstStageDataFiles, NumericRecordsNeedADigitAndMetValOverrides) {
    ProgramFolder folder;
    CFirstStageParser p;
    p.ReadSpecInfo(folder.Write("specinfo.txt", Record("005", "  abc") + Record("017", "80")));
    // "abc" holds no digit, so the record is passed over and the default 30 stays, rather than
    // becoming 0.
    EXPECT_EQ(p.GetLimits().nameLength, 30);
    p.ReadSpecInfo(folder.Write("specinfo.txt", Record("005", "  25")));
    EXPECT_EQ(p.GetLimits().nameLength, 25);
    // The 80 comes from the first read. The second file has no 017 record, and reading it does not
    // reset the limit.
    EXPECT_EQ(p.GetLimits().lineLength, 80);

    p.ReadMetricThresholds(folder.Write(
        "met_val.xml", Thresholds("<t id=\"1\" default=\"40\"><v>0</v></t>\n"
                                  "<t id=\"6\" default=\"120\"><v>0</v></t>\n"
                                  "<t id=\"26\" default=\"3\"><v>5</v></t>\n"
                                  "<t id=\"7\"/>\n"
                                  "<t id=\"99\" default=\"1\"/>\n")));
    EXPECT_EQ(p.GetLimits().nameLength, 40);  // met_val.xml after specinfo.txt wins
    EXPECT_EQ(p.GetLimits().lineLength, 120);  // a value child of 0 keeps the default
    EXPECT_EQ(p.GetLimits().paramCount, 5);    // a positive value child overrides it
    EXPECT_EQ(p.GetLimits().declarations, 0);          // neither default nor value: 0
}

TEST(FirstStageDataFiles, ShippedDataFilesGiveTheDocumentedLimits) {
    // The build sets KELVO_PROGRAM_DIR. Changing a limit in the shipped files means changing its
    // default in FirstStageLimits too, or this test fails.
    std::string program = KELVO_PROGRAM_DIR;
    CFirstStageParser p;
    p.ReadSpecInfo(program + "/specinfo.txt");
    p.ReadMetricThresholds(program + "/met_val.xml");
    EXPECT_EQ(p.GetLimits().nameLength, kShipped.nameLength);
    EXPECT_EQ(p.GetLimits().varNameLength, kShipped.varNameLength);
    EXPECT_EQ(p.GetLimits().logicOps, kShipped.logicOps);
    EXPECT_EQ(p.GetLimits().macroContinuations, kShipped.macroContinuations);
    EXPECT_EQ(p.GetLimits().blankLines, kShipped.blankLines);
    EXPECT_EQ(p.GetLimits().lineLength, kShipped.lineLength);
    EXPECT_EQ(p.GetLimits().declarations, kShipped.declarations);
    EXPECT_EQ(p.GetLimits().paramCount, kShipped.paramCount);
    EXPECT_EQ(p.GetLimits().nesting, kShipped.nesting);
    EXPECT_TRUE(p.GetCheckerFlag());
    EXPECT_EQ(p.GetMacroData("NULL").text, "0");
    EXPECT_EQ(p.GetCppKeywords().count("nullptr"), 1u);
    EXPECT_EQ(p.GetReservedNames().count("static"), 1u);
    EXPECT_EQ(p.GetSpecialNameTable().at("fopen").text2, "FILE *");
    EXPECT_EQ(p.GetAssignCheckSet().count("sqrt"), 1u);
    EXPECT_EQ(p.GetOperatorTable().at("long"), 8);
    // 26 letters from each of two records. A record cut short would be skipped whole and leave 26.
    EXPECT_EQ(p.GetNameCharSet(1).size() + p.GetNameCharSet(2).size(), 52u);
    EXPECT_EQ(p.GetNameCharSet(3).count('"'), 1u);
}

TEST(FirstStageDataFiles, ReadMaxFileLenKeepsTheLimitUnlessAPositiveNumberIsRead) {
    ProgramFolder folder;
    CFirstStageParser parser;
    EXPECT_EQ(parser.ReadMaxFileLen(folder.Write("kelvo.ini", "_max_file_len=77\n")), 77);
    EXPECT_EQ(parser.GetMaxFileLength(), 77);
    // The return value tells of this read alone: 0 for text that is no number, as for a missing
    // file, while the stored limit stays 77.
    EXPECT_EQ(parser.ReadMaxFileLen(folder.Write("kelvo.ini", "_max_file_len=x\n")), 0);
    EXPECT_EQ(parser.GetMaxFileLength(), 77);
    EXPECT_EQ(parser.ReadMaxFileLen((folder.dir / "missing.ini").string()), 0);
    EXPECT_EQ(parser.GetMaxFileLength(), 77);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
