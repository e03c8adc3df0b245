/*
 * Runs small made-up projects through ProjectAnalyzer and compares what it reports about global
 * and extern variables with the expected texts. A table row gives the variables held for the
 * project's files, the globals passed to the check and the reports that must come back; RunCheck
 * hands the test's callback an analyzer to run the check on. A report is a number, a line and a
 * text joined by bars: the 1218 and 1404 rows carry the line of the extern declaration, such as 12
 * or 8, while the usage and duplicate-definition rows carry 0. Two further tests query the
 * analyzer's lookups directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check_case.h"

namespace KELVO_TEST_UNIT {

using project::ProjectAnalyzer;
using project_testing::AbsFile;
using project_testing::CheckCase;
using project_testing::GlobalVar;
using project_testing::SpaceRecord;
using project_testing::VarXml;

// The members are filled by position, so the variables must stay the fourth list after the index
// is counted as the first member's place; reordering AbsFile would break every row at once. An
// empty list, as for f1.c in the 1404 rows, still gives the project a file with that index.
AbsFile Vars(int index, std::vector<std::string> variables) { return {index, {}, {}, std::move(variables), {}, {}, {}}; }

// Must stay above the table: objects of one source file are initialised in the order of their
// definitions, and the rows join this text while they are built. The file named is the defining
// one, not the using one, so the 1376 row expects f1.c although f2.c holds the use.
const std::string kX = "变量名称:x;\r\n定义所在文件:f1.c";
// One variable can earn two reports, 1375 before 1377, and both end in this text. When f2.c is
// checked instead, the row spells the text out with f2.c, since the definition under check is the
// one named.
const std::string kW = "变量名称:w;\r\n定义所在文件:f1.c";

// The checked file is f1.c (index 1) unless a case says otherwise.
const CheckCase kExternGlobalCases[] = {
    {"used only in its own file",
     {Vars(1, {VarXml(1, "x", false, false, "int", "2")})},
     {GlobalVar(1, "x", "int", 3)}, {}, {"1375|0|" + kX}},
    {"used here and through extern elsewhere",
     {Vars(1, {VarXml(1, "x", false, false, "int", "2")}), Vars(2, {VarXml(7, "x", false, true, "int", "3")})},
     {GlobalVar(1, "x", "int", 3)}, {}, {}},
    {"used only in one other file",
     {Vars(1, {VarXml(1, "x", false, false, "int")}), Vars(2, {VarXml(7, "x", false, true, "int", "3")})},
     {GlobalVar(1, "x", "int", 3)}, {}, {"1376|0|" + kX}},
    {"used only in two other files",
     {Vars(1, {VarXml(1, "x", false, false, "int")}), Vars(2, {VarXml(7, "x", false, true, "int", "3")}),
      Vars(3, {VarXml(2, "x", false, true, "int", "1")})},
     {GlobalVar(1, "x", "int", 3)}, {}, {}},
    {"never used",
     {Vars(1, {VarXml(1, "x", false, false, "int")})},
     {GlobalVar(1, "x", "int", 3)}, {}, {"1374|0|" + kX}},
    {"declared extern elsewhere but not used there",
     {Vars(1, {VarXml(1, "x", false, false, "int")}), Vars(2, {VarXml(7, "x", false, true, "int")})},
     {GlobalVar(1, "x", "int", 3)}, {}, {"1374|0|" + kX}},
    {"another file's definition is no use",
     {Vars(1, {VarXml(1, "x", false, false, "int")}), Vars(2, {VarXml(7, "x", true, false, "int", "3")})},
     {GlobalVar(1, "x", "int", 3)}, {}, {"1374|0|" + kX}},
    {"extern declaration without definition",
     {Vars(1, {VarXml(1, "y", false, true, "int")})},
     {GlobalVar(1, "y", "int", 12, true)}, {}, {"1218|12|f1.c中的变量:y"}},
    {"only static and extern namesakes elsewhere",
     {Vars(1, {}), Vars(2, {VarXml(1, "y", true, false, "int")}), Vars(3, {VarXml(1, "y", false, true, "int")})},
     {GlobalVar(1, "y", "int", 12, true)}, {}, {"1218|12|f1.c中的变量:y"}},
    {"extern long against int",
     {Vars(1, {}), Vars(2, {VarXml(3, "z", false, false, "int")})},
     {GlobalVar(1, "z", "long", 8, true)}, {}, {"1404|8|ROOT/f2.c中的外部变量:z 类型:long,int"}},
    {"types differing only in storage-class words",
     {Vars(1, {}), Vars(2, {VarXml(3, "z", false, false, "int")})},
     {GlobalVar(1, "z", "extern volatile int", 8, true)}, {}, {}},
    {"extern without type text",
     {Vars(1, {}), Vars(2, {VarXml(3, "z", false, false, "int")})},
     {GlobalVar(1, "z", "", 8, true)}, {}, {}},
    {"extern in another namespace than the definition",
     {Vars(1, {}), Vars(2, {VarXml(3, "z", false, false, "int", "", "b")})},
     {GlobalVar(1, "z", "long", 8, true, false, 4)}, {}, {}, 101, {{4, SpaceRecord(4, 4, "a")}}},
    {"extern in the definition's enclosing namespace",
     {Vars(1, {}), Vars(2, {VarXml(3, "z", false, false, "int", "", "a::in")})},
     {GlobalVar(1, "z", "long", 8, true, false, 4)}, {},
     {"1404|8|ROOT/f2.c中的外部变量:z 类型:long,int"}, 101, {{4, SpaceRecord(4, 4, "a")}}},
    {"static variable",
     {Vars(1, {VarXml(1, "s", true, false, "int")}), Vars(2, {VarXml(1, "s", false, false, "int")})},
     {GlobalVar(1, "s", "int", 3, false, true)}, {}, {}},
    {"defined in two files, checked in the first",
     {Vars(1, {VarXml(1, "w", false, false, "int", "1")}), Vars(2, {VarXml(2, "w", false, false, "int", "1")})},
     {GlobalVar(1, "w", "int", 3)}, {}, {"1375|0|" + kW, "1377|0|" + kW}},
    {"defined in two files, checked in the second",
     {Vars(1, {VarXml(1, "w", false, false, "int", "1")}), Vars(2, {VarXml(2, "w", false, false, "int", "1")})},
     {GlobalVar(2, "w", "int", 3)}, {}, {"1375|0|变量名称:w;\r\n定义所在文件:f2.c", "1377|0|变量名称:w;\r\n定义所在文件:f2.c"},
     100, {}, 2},
    {"namespace without a record matches every namespace",
     {Vars(1, {VarXml(1, "w", false, false, "int", "1")}), Vars(2, {VarXml(2, "w", false, false, "int", "", "x::y")})},
     {GlobalVar(1, "w", "int", 3, false, false, 9)}, {}, {"1375|0|" + kW, "1377|0|" + kW}, 101},
    {"namespaces of the two definitions apart",
     {Vars(1, {VarXml(1, "w", false, false, "int", "1")}), Vars(2, {VarXml(2, "w", false, false, "int", "", "x::y")})},
     {GlobalVar(1, "w", "int", 3, false, false, 9)}, {}, {"1375|0|" + kW}, 101, {{9, SpaceRecord(9, 9, "q")}}},
    {"namespace inside the other definition's",
     {Vars(1, {VarXml(1, "w", false, false, "int", "1")}), Vars(2, {VarXml(2, "w", false, false, "int", "", "x::y")})},
     {GlobalVar(1, "w", "int", 3, false, false, 9)}, {}, {"1375|0|" + kW, "1377|0|" + kW}, 101,
     {{9, SpaceRecord(9, 9, "y")}}},
};

TEST(ExternGlobalCheck, ReportsEachCaseAsDesigned) {
    for (const CheckCase& one : kExternGlobalCases) {
        const auto reported = project_testing::RunCheck(one, [&](ProjectAnalyzer& analyzer, const std::string& path) {
            // The row with checkedIndex 2 passes a global of f2.c and expects f2.c in both
            // reports, though f1.c defines w as well; the index therefore has to reach the check
            // unchanged.
            analyzer.CheckExternGlobals(one.checkedIndex, path, one.variables);
        });
        // A mismatch does not end the loop, so one run shows every failing row by its name.
        EXPECT_EQ(reported, one.expected) << one.name;
    }
}

TEST(ExternGlobalCheck, FirstDefinitionInIndexOrderIsFoundWithItsFile) {
    project_testing::AnalyzerProject project;
    // Both files hold a plain definition of v, and file 4 is written first, yet file 2 must win.
    // Inside file 2 the static char stands ahead of the short and has to be passed over, as a
    // static is no project-wide definition.
    project.WriteAbstract({Vars(4, {VarXml(2, "v", false, false, "long"), VarXml(1, "v", false, true, "int")}),
                           Vars(2, {VarXml(9, "v", true, false, "char"), VarXml(8, "v", false, false, "short")})});
    auto analyzer = project.Analyzer({2, 4});
    analyzer->LoadProjectAbstract();
    const project::FoundGlobalVar found = analyzer->FindGlobalVarDef("v");
    EXPECT_EQ(found.fileIndex, 2);
    EXPECT_EQ(found.definition.type, "short");
    // An unknown name is answered with a definition whose id is -1, which callers can test for.
    EXPECT_EQ(analyzer->FindGlobalVarDef("none").definition.id, -1);
}

TEST(ExternGlobalCheck, NamespaceWholeNameFollowsTheRecordOfTheId) {
    project_testing::AnalyzerProject project;
    // No files are needed here, because the namespace table is set by hand.
    auto analyzer = project.Analyzer({});
    // Bodies 1 and 3 reopen namespace 1; body 2 is namespace 2 inside it.
    analyzer->SetNamespaceTable({{1, SpaceRecord(1, 1, "outer")}, {2, SpaceRecord(2, 2, "outer::inner")},
                                 {3, SpaceRecord(3, 1, "outer")}, {5, SpaceRecord(5, 4, "other")}});
    // A name comes back when the table has a record under the id and that record's own namespace
    // number is the same id. Id 3 has a record, but it points to namespace 1, so the answer is
    // empty; id 4 appears only as the namespace number of record 5, so it is empty too. In the
    // table above, an empty name is what lets namespace 9 without a record match x::y and earn
    // 1377.
    const struct {
        int id;
        std::string name;
    } cases[] = {{1, "outer"}, {2, "outer::inner"}, {3, ""}, {4, ""}, {0, ""}, {-1, ""}};
    for (const auto& one : cases) EXPECT_EQ(analyzer->GetNamespaceWholeName(one.id), one.name) << one.id;
}

}  // namespace KELVO_TEST_UNIT
