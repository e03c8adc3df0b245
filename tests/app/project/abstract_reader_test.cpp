/*
 * Hand-made abstract documents are written into a test project, loaded with LoadProjectAbstract
 * and compared with the exact tables that GetProjectAbstract and GetDefinedFunctions should then
 * hold. Several tests share a fixture of two files whose records repeat an id, sit at a limit or
 * lack a value. The last three write documents of their own for a missing attribute, missing
 * groups and unreadable text. The document has to be written before the load, and the load has to
 * come before a table is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer_fixture.h"
#include "app/project/project_analyzer.h"

namespace KELVO_TEST_UNIT {

using project::ProjectAnalyzer;
using project_testing::AbsFile;
using project_testing::AnalyzerProject;
using project_testing::CallXml;
using project_testing::DeclXml;
using project_testing::FunXml;
using project_testing::PointerXml;
using project_testing::SpaceXml;
using project_testing::VarXml;
using Strings = std::vector<std::string>;

// An empty text gives no item at all, while a trailing semicolon gives an empty last item: "int;"
// has two items and "" has none.
TEST(ProjectAbstractReader, SplitsListsAtEverySemicolonButALeadingOne) {
    const struct {
        std::string text;
        Strings items;
    } cases[] = {
        {"", {}},
        {"int", {"int"}},
        {";int", {";int"}},
        {"int;char", {"int", "char"}},
        {"int;", {"int", ""}},
        {"a;;b", {"a", "", "b"}},
        {";a;b", {";a;b"}},  // the search stops at a leading ";"
    };
    for (const auto& one : cases) {
        EXPECT_EQ(ProjectAnalyzer::SplitSemicolonText(one.text), one.items) << one.text;
    }
}

// Two files defining f, the later index first in the document; index 1 carries one record
// of every kind the reader treats specially.
class AbstractOfTwoFiles : public ::testing::Test {
protected:
    void SetUp() override {
        AbsFile three{3, {FunXml(1, "f")}, {}, {}, {}, {}, {}};
        // Variable id 2 and pointer id 40 occur twice with different content, and the server ids
        // 9999 and 10000 lie on the two sides of the accepted range. Several tests below rely on
        // these exact values.
        AbsFile one{1,
                    {FunXml(4, "f", false, "", "", "int;char"), FunXml(5, "helper", true), FunXml(6, "g", false, "")},
                    {CallXml(1, 4, "obj->draw"), CallXml(2, 10000, "far"), CallXml(3, -10000, "near"),
                     CallXml(4, -2, "a.b->c.d"), CallXml(5, 9999, "edge")},
                    {VarXml(1, "alone", false, false, "int"), VarXml(2, "shared", false, false, "int", "1,3"),
                     VarXml(2, "again", false, false, "long")},
                    {SpaceXml(""), SpaceXml("outer::inner"), SpaceXml("outer::inner")},
                    {DeclXml(7, "h", "", "", "", "0"), DeclXml(8, "k", "", "", "", ""), DeclXml(9, "s", "", "", "", "1"),
                     DeclXml(10, "e", "n", "C", "")},
                    {PointerXml(40, -7), PointerXml(40, 3)}};
        // The list order is the document order, while the analyzer gets the indexes ascending. An
        // index built in ascending file order would give f to file 1 instead of file 3.
        project.WriteAbstract({three, one});
        analyzer = project.Analyzer({1, 3});
        analyzer->LoadProjectAbstract();
    }
    // at() throws for an index that was not loaded, so a lost file fails the test instead of
    // passing for an empty one.
    const project::AbsFileTables& File(int index) const { return analyzer->GetProjectAbstract().at(index); }

    // Declared before the analyzer, so the project is destroyed after it.
    AnalyzerProject project;
    std::unique_ptr<ProjectAnalyzer> analyzer;
};

// Both files define f, and the File element of index 3 comes first, so 3 wins. The static helper
// is left out of the index but stays in its own file's table.
TEST_F(AbstractOfTwoFiles, IndexNamesTheFirstFileInDocumentOrderAndNoStaticFunction) {
    const std::map<std::string, int> expected{{"f", 3}, {"g", 1}};
    EXPECT_EQ(analyzer->GetDefinedFunctions(), expected);
    // Must stop the test when it fails, because the next line dereferences the result of find.
    ASSERT_EQ(File(1).functions.count("helper"), 1u);
    EXPECT_TRUE(File(1).functions.find("helper")->second.isStatic);
    EXPECT_EQ(analyzer->GetProjectAbstract().size(), 2u);
}

// An empty list gives no parameter types rather than a single empty one.
TEST_F(AbstractOfTwoFiles, ParameterListsAreSplitAndEmptyOnesStayEmpty) {
    EXPECT_EQ(File(1).functions.find("f")->second.paramTypes, (Strings{"int", "char"}));
    EXPECT_TRUE(File(1).functions.find("g")->second.paramTypes.empty());
    EXPECT_TRUE(File(1).declarations.at(7).paramTypes.empty());
}

// Only the part after the last access becomes the key: "a.b->c.d" is stored under d. The ids 10000
// and -10000 are dropped, 9999 and the negative -2 are kept. The strings are expected in key
// order, not in record order.
TEST_F(AbstractOfTwoFiles, CallsAreKeyedByTheMemberNameAndFarIdsDropped) {
    Strings keys;
    for (const auto& [name, call] : File(1).calls) keys.push_back(name + ":" + std::to_string(call.serverFunSeq));
    EXPECT_EQ(keys, (Strings{"d:-2", "draw:4", "edge:9999"}));
}

// Variable 1 has no user list and so gets no entry. The second record of id 2 is ignored, which
// leaves two variables from three records.
TEST_F(AbstractOfTwoFiles, UsersKeptAsWrittenOnlyWhereListedAndFirstIdWins) {
    const std::map<int, std::string> users{{2, "1,3"}};
    EXPECT_EQ(File(1).variableUsers, users);
    EXPECT_EQ(File(1).globalVariables.at(2).name, "shared");
    EXPECT_EQ(File(1).globalVariables.size(), 2u);
}

TEST_F(AbstractOfTwoFiles, NamespacesWithoutNameAreNotStored) {
    const std::map<std::string, std::string> spaces{{"outer::inner", "outer::inner"}};
    EXPECT_EQ(File(1).namespaces, spaces);
}

TEST_F(AbstractOfTwoFiles, DeclarationStaticOnlyForTheTextOne) {
    const struct {
        int id;
        bool isStatic;
    } cases[] = {{7, false}, {8, false}, {9, true}, {10, false}};
    for (const auto& one : cases) EXPECT_EQ(File(1).declarations.at(one.id).isStatic, one.isStatic) << one.id;
    EXPECT_EQ(File(1).declarations.at(10).wholeNamespaceName, "n");
    EXPECT_EQ(File(1).declarations.at(10).className, "C");
}

// The target -7 of the first record stays and the later 3 is ignored; a negative target is stored
// unchanged.
TEST_F(AbstractOfTwoFiles, FirstPointerUseOfAnIdWins) {
    const std::map<int, int> pointers{{40, -7}};
    EXPECT_EQ(File(1).pointerUses, pointers);
}

// The record is typed by hand because DeclXml always writes IfStatic and WholeSpaceName.
TEST(ProjectAbstractReader, DeclarationWithoutStaticAttributeIsNotStatic) {
    AnalyzerProject project;
    project.WriteAbstract({{1, {}, {}, {}, {}, {"<DeclItem Id=\"3\" Name=\"h\"/>"}, {}}});
    auto analyzer = project.Analyzer({1});
    analyzer->LoadProjectAbstract();
    const project::AbsFunDeclData& declaration = analyzer->GetProjectAbstract().at(1).declarations.at(3);
    EXPECT_FALSE(declaration.isStatic);
    EXPECT_EQ(declaration.wholeNamespaceName, "");
}

TEST(ProjectAbstractReader, MissingGroupsLeaveTheirTablesEmptyAndTheRestIsRead) {
    AnalyzerProject project;
    // Written directly, since WriteAbstract puts out every group even when it has no records.
    AnalyzerProject::Write(project.AbsPath(),
                           "<Project><File Index=\"2\"><GloVarDef>" + VarXml(5, "v", false, false, "int", "9") +
                               "</GloVarDef><FunDecl>" + DeclXml(4, "d") + "</FunDecl></File></Project>");
    auto analyzer = project.Analyzer({2});
    analyzer->LoadProjectAbstract();
    const project::AbsFileTables& file = analyzer->GetProjectAbstract().at(2);
    EXPECT_TRUE(file.functions.empty());
    EXPECT_TRUE(file.calls.empty());
    EXPECT_EQ(file.globalVariables.count(5), 1u);
    EXPECT_EQ(file.variableUsers.at(5), "9");
    EXPECT_EQ(file.declarations.count(4), 1u);
}

TEST(ProjectAbstractReader, UnreadableAbstractsLeaveBothMapsEmpty) {
    const struct {
        const char* name;
        const char* text;  // nullptr: no file
    } cases[] = {{"missing", nullptr}, {"empty", ""}, {"no root", "<?xml version=\"1.0\"?>\r\n"},
                 {"damaged", "<Project><File Index=\"1\"><FunDef><Fun Name=\"f\""}};
    for (const auto& one : cases) {
        AnalyzerProject project;
        // A null text skips the write, which keeps the missing file apart from the file that
        // exists but is empty.
        if (one.text != nullptr) AnalyzerProject::Write(project.AbsPath(), one.text);
        auto analyzer = project.Analyzer({1});
        analyzer->LoadProjectAbstract();
        EXPECT_TRUE(analyzer->GetProjectAbstract().empty()) << one.name;
        EXPECT_TRUE(analyzer->GetDefinedFunctions().empty()) << one.name;
    }
}

}  // namespace KELVO_TEST_UNIT
