// The hand-over at the end of the checker's run: the files the writer makes of the
// checker's tables, and a run whose files cannot be written.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "checker_test_util.h"
#include "model/loader/vio_reader.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using checker_test::Fixture;

// A file that cannot be read comes back as empty text, so a missing file shows up as a failed
// search in the test that asked for it and not as a crash here.
std::string ReadAux(const CheckerRun& run, const std::string& sourceName, const char* suffix) {
    auto text = platform::ReadFile(GetAuxFilePath("", "/src/" + sourceName, run.Prog()) + suffix);
    return text ? *text : std::string();
}

// The names of the .qk include records ("\n%6s%6d %s" with code 060).
std::vector<std::string> QkIncludeNames(const std::string& qk) {
    std::vector<std::string> names;
    // The newline in the pattern ties the code to the start of a record, so the same digits
    // further along a line do not match.
    for (std::size_t pos = qk.find("\n   060"); pos != std::string::npos; pos = qk.find("\n   060", pos + 1)) {
        // The search starts one past the record's own leading newline, which would otherwise be
        // found at once and give an empty line. The last record may have no newline after it and
        // then runs to the end of the text.
        std::size_t end = qk.find('\n', pos + 1);
        std::string line = qk.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
        // The name starts at column 13, after six columns of code, six of number and one space. A
        // line with nothing behind that point gives an empty name, so the record is still counted.
        names.push_back(line.size() > 13 ? line.substr(13) : std::string());
    }
    return names;
}

TEST(CheckerHandOver, FilesCarryTheCheckerTables) {
    CheckerRun run;
    // Both counters have to be set before the run, because the header is written during it. Two
    // different values show that they land in the right fields.
    run.checker.SetFlowHeader1(17);
    run.checker.SetFlowHeader3(23);
    ASSERT_EQ(run.Run("main_not_last.c", Fixture("main_not_last.c.ref")), 1);

    // .qk header: the first stage's counters around the last line of the .ref text.
    const std::string qk = ReadAux(run, "main_not_last.c", ".qk");
    const std::size_t header = qk.find("   000");
    // Has to stop the test here: with no header found, the offsets below would be computed from
    // npos and would be meaningless.
    ASSERT_NE(header, std::string::npos);
    // Behind the six columns of code the header has fields six columns wide, at offsets 6, 12 and
    // 18. The padding is no trouble, as stoi skips leading blanks.
    EXPECT_EQ(std::stoi(qk.substr(header + 6, 6)), 17);
    EXPECT_EQ(std::stoi(qk.substr(header + 12, 6)), run.checker.GetCurrentLine());
    EXPECT_EQ(std::stoi(qk.substr(header + 18, 6)), 23);

    // The kind-36 findings are appended to .vio as checker records of that kind (code 002):
    // 1317 for main before another function, 1165 for that function's missing prototype.
    // The walk's own findings (the header rules of both definitions) come before them as 001.
    const auto records =
        loader::ReadVioFile(GetAuxFilePath("", "/src/main_not_last.c", run.Prog()) + ".vio");
    // Keyed by rule, so a second record of the same rule would replace the first; the size checked
    // below counts distinct rules, not records.
    std::map<int, std::pair<int, std::string>> byRule;
    std::size_t walkRecords = 0;
    bool kind36Seen = false;
    for (const auto& record : records) {
        if (record.code == 1) {
            // Once a kind-36 record has been seen, a walk record must not follow. This flag is
            // what checks the order of the two groups, not just their contents.
            EXPECT_FALSE(kind36Seen) << record.entry.ruleId;
            EXPECT_NE(record.entry.kind, 36) << record.entry.ruleId;
            ++walkRecords;
            continue;
        }
        EXPECT_EQ(record.code, 2);
        EXPECT_EQ(record.entry.kind, 36);
        kind36Seen = true;
        byRule[record.entry.ruleId] = {record.entry.line, record.entry.message};
    }
    // Without at least one walk record, the check that they come first would pass with nothing to
    // compare.
    EXPECT_GT(walkRecords, 0u);
    ASSERT_EQ(byRule.size(), 2u);
    // Indexing a map adds a default entry for a missing rule, so a wrong rule number shows up here
    // as a wrong line and message.
    EXPECT_EQ(byRule[1317], std::make_pair(7, std::string("main")));
    EXPECT_EQ(byRule[1165].second, "later");

    // Both functions of the function table reach .fun.
    const std::string fun = ReadAux(run, "main_not_last.c", ".fun");
    EXPECT_NE(fun.find("main"), std::string::npos);
    EXPECT_NE(fun.find("later"), std::string::npos);
}

// The include list goes to .qk for a C++ source only, by the names the first stage recorded.
TEST(CheckerHandOver, IncludeListOnlyForCppSources) {
    struct Case {
        const char* name;
        std::vector<std::string> records;
    };
    // The "m.CPP" case shows that the case of the extension does not matter. The C source and the
    // header get the same include list but must leave no 060 records.
    const Case cases[] = {{"m.cpp", {"a.h", "sys/types.h"}}, {"m.CPP", {"a.h", "sys/types.h"}}, {"m.c", {}}, {"m.h", {}}};
    for (const Case& c : cases) {
        CheckerRun run;
        // "sys/types.h" is given first while "a.h" is expected first in the file, so the records
        // do not follow the order used here. The path "/src/a.h" is not expected either, only the
        // names.
        run.checker.SetIncludeList({{"sys/types.h", {"sys/types.h", ""}}, {"a.h", {"a.h", "/src/a.h"}}});
        ASSERT_EQ(run.Run(c.name, "int x ;\n"), 1) << c.name;
        EXPECT_EQ(QkIncludeNames(ReadAux(run, c.name, ".qk")), c.records) << c.name;
    }
}

TEST(CheckerHandOver, NothingIsWrittenOutsideModeOne) {
    // The last argument of Run stays 1, the value that leads to a hand-over in mode 1, so the mode
    // alone must hold the files back. The run itself still counts as a success and returns 1.
    for (int mode : {0, 2}) {
        CheckerRun run;
        ASSERT_EQ(run.Run("m.c", "int x ;\n", mode, 1), 1) << mode;
        for (const char* suffix : {".qk", ".vio", ".fun", ".sys"}) {
            // Tests for the files themselves, since ReadAux returns the same empty text for a
            // missing file as for an empty one.
            EXPECT_FALSE(platform::IsRegularFile(GetAuxFilePath("", "/src/m.c", run.Prog()) + suffix))
                << mode << " " << suffix;
        }
    }
}

// The writer borrows the checker's tables only while it writes: after the hand-over every
// table reads as it does after a run that writes nothing.
TEST(CheckerHandOver, TablesStayWithTheCheckerAfterTheFilesAreWritten) {
    // The two sources share out the constructs behind the tables: the first has the types, loops,
    // switch, goto, label and conditional operator, the second the namespace, class, try, throw
    // and catch. A new table needs a matching construct in one of them, or its comparison proves
    // little.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"flow.c",
         "typedef unsigned int UINT ;\n"
         "struct point { int x ; int y ; } ;\n"
         "union value { int i ; float f ; } ;\n"
         "enum color { RED , GREEN } ;\n"
         "static int total ;\n"
         "\n"
         "/* sums the first n numbers */\n"
         "int sum ( int n )\n"
         "{\n"
         "    UINT i ;\n"
         "    int s = 0 ;\n"
         "    for ( i = 0 ; i < n ; i ++ )\n"
         "    {\n"
         "        if ( i == 3 && n > 4 )\n"
         "        {\n"
         "            continue ;\n"
         "        }\n"
         "        else\n"
         "        {\n"
         "            s += i > 2 ? 1 : 0 ;\n"
         "        }\n"
         "    }\n"
         "    while ( s > 100 )\n"
         "    {\n"
         "        s -- ;\n"
         "    }\n"
         "    do\n"
         "    {\n"
         "        s ++ ;\n"
         "    } while ( s < 0 ) ;\n"
         "    switch ( n )\n"
         "    {\n"
         "    case 1 :\n"
         "        break ;\n"
         "    default :\n"
         "        goto done ;\n"
         "    }\n"
         "done :\n"
         "    total = sum ( s ) ;\n"
         "    exit ( 0 ) ;\n"
         "    return s ;\n"
         "}\n"},
        {"shape.cpp",
         "namespace geo\n"
         "{\n"
         "class Shape\n"
         "{\n"
         "public :\n"
         "    int area ( ) ;\n"
         "} ;\n"
         "}\n"
         "int run ( int n )\n"
         "{\n"
         "    try\n"
         "    {\n"
         "        if ( n < 0 )\n"
         "        {\n"
         "            throw n ;\n"
         "        }\n"
         "    }\n"
         "    catch ( int e )\n"
         "    {\n"
         "        return e ;\n"
         "    }\n"
         "    return 0 ;\n"
         "}\n"},
    };
    for (const auto& c : cases) {
        // Both checkers get the same name, text and mode and differ only in the last argument of
        // Run, so a difference between their tables can only come from the writing.
        CheckerRun written;
        CheckerRun kept;
        ASSERT_EQ(written.Run(c.name, c.text, 1, 1), 1) << c.name;
        ASSERT_EQ(kept.Run(c.name, c.text, 1, 0), 1) << c.name;
        // These two asserts make sure that one run did hand over and the other did not; if both
        // took the same path, the comparisons below would show nothing.
        ASSERT_TRUE(written.checker.GetHandedOver()) << c.name;
        ASSERT_FALSE(kept.checker.GetHandedOver()) << c.name;
        const CRuleChecker& a = written.checker;
        const CRuleChecker& b = kept.checker;
        // Two empty tables compare equal, so a few central ones are first required to hold
        // something. Both sources have a function, a variable and an if, which is why this holds
        // for each.
        EXPECT_FALSE(a.GetVariableTable().empty()) << c.name;
        EXPECT_FALSE(a.GetFunctionTable().empty()) << c.name;
        EXPECT_FALSE(a.GetIfTable().empty()) << c.name;
        // A table that was lent to the writer and not given back in full would differ here from
        // its untouched counterpart. A table newly lent to the writer needs its own line in this
        // list.
        EXPECT_EQ(a.GetVariableTable(), b.GetVariableTable()) << c.name;
        EXPECT_EQ(a.GetVariableUseTable(), b.GetVariableUseTable()) << c.name;
        EXPECT_EQ(a.GetFunctionTable(), b.GetFunctionTable()) << c.name;
        EXPECT_EQ(a.GetFunNameList(), b.GetFunNameList()) << c.name;
        EXPECT_EQ(a.GetFunctionDeclTable(), b.GetFunctionDeclTable()) << c.name;
        EXPECT_EQ(a.GetIfTable(), b.GetIfTable()) << c.name;
        EXPECT_EQ(a.GetElseTable(), b.GetElseTable()) << c.name;
        EXPECT_EQ(a.GetElseIfTable(), b.GetElseIfTable()) << c.name;
        EXPECT_EQ(a.GetForTable(), b.GetForTable()) << c.name;
        EXPECT_EQ(a.GetSwitchTable(), b.GetSwitchTable()) << c.name;
        EXPECT_EQ(a.GetCaseTable(), b.GetCaseTable()) << c.name;
        EXPECT_EQ(a.GetWhileTable(), b.GetWhileTable()) << c.name;
        EXPECT_EQ(a.GetDoTable(), b.GetDoTable()) << c.name;
        EXPECT_EQ(a.GetConditionTable(), b.GetConditionTable()) << c.name;
        EXPECT_EQ(a.GetBraceLayoutTable(), b.GetBraceLayoutTable()) << c.name;
        EXPECT_EQ(a.GetLabelTable(), b.GetLabelTable()) << c.name;
        EXPECT_EQ(a.GetContinueTable(), b.GetContinueTable()) << c.name;
        EXPECT_EQ(a.GetBreakTable(), b.GetBreakTable()) << c.name;
        EXPECT_EQ(a.GetGotoTable(), b.GetGotoTable()) << c.name;
        // Only "shape.cpp" has a try block, a throw and a catch, so that case is the one that
        // matters for these three.
        EXPECT_EQ(a.GetTryTable(), b.GetTryTable()) << c.name;
        EXPECT_EQ(a.GetThrowTable(), b.GetThrowTable()) << c.name;
        EXPECT_EQ(a.GetCatchTable(), b.GetCatchTable()) << c.name;
        EXPECT_EQ(a.GetCondOpTable(), b.GetCondOpTable()) << c.name;
        EXPECT_EQ(a.GetLogicExpTable(), b.GetLogicExpTable()) << c.name;
        EXPECT_EQ(a.GetConditionPartTable(), b.GetConditionPartTable()) << c.name;
        EXPECT_EQ(a.GetLogicOpTable(), b.GetLogicOpTable()) << c.name;
        EXPECT_EQ(a.GetStructTable(), b.GetStructTable()) << c.name;
        EXPECT_EQ(a.GetUnionTable(), b.GetUnionTable()) << c.name;
        EXPECT_EQ(a.GetEnumTable(), b.GetEnumTable()) << c.name;
        EXPECT_EQ(a.GetTypedefTable(), b.GetTypedefTable()) << c.name;
        EXPECT_EQ(a.GetStorageTable(), b.GetStorageTable()) << c.name;
        EXPECT_EQ(a.GetLocalDeclTable(), b.GetLocalDeclTable()) << c.name;
        EXPECT_EQ(a.GetCommentList(), b.GetCommentList()) << c.name;
        EXPECT_EQ(a.GetBlankLineTable(), b.GetBlankLineTable()) << c.name;
        EXPECT_EQ(a.GetClassTable(), b.GetClassTable()) << c.name;
        EXPECT_EQ(a.GetNamespaceTable(), b.GetNamespaceTable()) << c.name;
        // The call side is fed by "flow.c", where sum calls itself and also calls exit.
        EXPECT_EQ(a.GetFunctionUseTable(), b.GetFunctionUseTable()) << c.name;
        EXPECT_EQ(a.GetLibCallTable(), b.GetLibCallTable()) << c.name;
        EXPECT_EQ(a.GetLibCallLineTable(), b.GetLibCallLineTable()) << c.name;
    }
}

// A checker file that cannot be written is the run's failure, not a success; the other
// files are written all the same.
TEST(CheckerHandOver, AFileThatCannotBeWrittenFailsTheRun) {
    CheckerRun run;
    const std::string base = GetAuxFilePath("", "/src/m.c", run.Prog());
    // A folder standing at the path of the .qk file keeps the writer from creating a file there.
    // It has to exist before the run starts.
    platform::CreateFolders(base + ".qk");
    // 0 is the failing result, against the 1 that the other runs in these tests return.
    EXPECT_EQ(run.Run("m.c", "int x ;\n"), 0);
    // The flag says that the hand-over took place, not that it succeeded; the failure shows only
    // in the result of Run.
    EXPECT_TRUE(run.checker.GetHandedOver());
    EXPECT_TRUE(platform::IsRegularFile(base + ".sys"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
