#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/project/database_lookups.h"
#include "app/project/project_file_list.h"
#include "database_fixture.h"

namespace KELVO_TEST_UNIT {

using project::CurrentFileTables;
using project_testing::Class;
using project_testing::DatabaseFixture;
using project_testing::Function;
using project_testing::Namespace;

XmlElemId FileInfo(DatabaseFixture& fixture) { return fixture.Find(fixture.Prj(), {{"FileInfo", 0}}); }

std::string MaxIndex(DatabaseFixture& fixture) {
    return fixture.Prj().GetAttributeValue(FileInfo(fixture), "MaxFileIndex");
}

std::string ObjectTree(DatabaseFixture& fixture, int nth) {
    return DatabaseFixture::Outline(fixture.Prj(), fixture.Find(fixture.Prj(), {{"FileInfo", 0}, {"File", nth}, {"ObjDef", 0}}));
}

TEST(FileTable, IndexesAreHandedOutOncePerPathAndKeptOnReparse) {
    DatabaseFixture fixture({"/src/a.c", "/src/b.c", "/src/c.c"});
    CurrentFileTables first;
    first.functions = {{1, Function(1, "old")}};
    EXPECT_EQ(fixture.Load("/src/a.c", first), 1);
    EXPECT_EQ(MaxIndex(fixture), "1");
    EXPECT_EQ(fixture.Load("/src/b.c", {}), 2);
    EXPECT_EQ(MaxIndex(fixture), "2");
    // a.c stood first: parsed again it keeps index 1, gets a fresh tree and moves to the end.
    CurrentFileTables again;
    again.functions = {{1, Function(1, "fresh")}};
    EXPECT_EQ(fixture.Load("/src/a.c", again), 1);
    EXPECT_EQ(MaxIndex(fixture), "2");
    EXPECT_EQ(DatabaseFixture::ChildAttributes(fixture.Prj(), FileInfo(fixture), "WholePath"),
              (std::vector<std::string>{"/src/b.c", "/src/a.c"}));
    EXPECT_EQ(ObjectTree(fixture, 1), "Fun 1 fresh");
    // One standing later keeps its place.
    EXPECT_EQ(fixture.Load("/src/c.c", {}), 3);
    EXPECT_EQ(fixture.Load("/src/a.c", {}), 1);
    EXPECT_EQ(DatabaseFixture::ChildAttributes(fixture.Prj(), FileInfo(fixture), "Index"),
              (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_TRUE(fixture.Documents().Modified());
}

// The documents edited between two loads by others than the builders (a file taken out of
// one document, the abstract replaced): the indexes follow the documents as they are.
TEST(FileTable, IndexesFollowEditsMadeBetweenLoads) {
    DatabaseFixture fixture({"/src/a.c", "/src/b.c", "/src/c.c", "/src/d.c"});
    EXPECT_EQ(fixture.Load("/src/a.c", {}), 1);
    EXPECT_EQ(fixture.Load("/src/b.c", {}), 2);
    // a.c leaves the file table only: it takes the abstract's index again, which is free.
    CXmlDoc& prj = fixture.Prj();
    prj.SetCursor(fixture.Find(prj, {}), FileInfo(fixture), fixture.Find(prj, {{"FileInfo", 0}, {"File", 0}}));
    ASSERT_EQ(prj.GetChildAttribute("WholePath"), "/src/a.c");
    ASSERT_TRUE(prj.RemoveChildElement());
    EXPECT_EQ(fixture.Load("/src/a.c", {}), 1);
    // A new abstract gives c.c the index b.c holds in the table, and d.c a free one.
    ASSERT_TRUE(fixture.Abs().ParseText(
        "<Project Name=\"proj\" MaxFileIndex=\"5\">\r\n<File Index=\"2\" WholePath=\"/src/c.c\"/>\r\n"
        "<File Index=\"5\" WholePath=\"/src/d.c\"/>\r\n</Project>\r\n"));
    EXPECT_EQ(fixture.Load("/src/c.c", {}), 6);
    EXPECT_EQ(fixture.Load("/src/d.c", {}), 5);
    EXPECT_EQ(DatabaseFixture::ChildAttributes(prj, FileInfo(fixture), "Index"),
              (std::vector<std::string>{"2", "1", "6", "5"}));
    const XmlElemId root = fixture.Abs().GetIndex()[0].firstChild;
    EXPECT_EQ(DatabaseFixture::ChildAttributes(fixture.Abs(), root, "WholePath"),
              (std::vector<std::string>{"/src/c.c", "/src/d.c"}));
    EXPECT_EQ(DatabaseFixture::ChildAttributes(fixture.Abs(), root, "Index"), (std::vector<std::string>{"6", "5"}));
}

// Past the navigation tree's last index (10000: node ids up to 30000) a new file takes the
// lowest index neither document holds, so that files that came and went over many runs do
// not push the indices out of the tree's range.
TEST(FileTable, PastTheTreesLastIndexTheLowestFreeOneIsTaken) {
    DatabaseFixture fixture({"/src/a.c", "/src/b.c", "/src/c.c"});
    ASSERT_TRUE(fixture.Prj().ParseText(
        "<Project Name=\"proj\"><FileInfo MaxFileIndex=\"10000\"><File Index=\"1\" WholePath=\"/src/a.c\"/>"
        "<File Index=\"10000\" WholePath=\"/src/z.c\"/></FileInfo></Project>"));
    ASSERT_TRUE(fixture.Abs().ParseText(
        "<Project Name=\"proj\" MaxFileIndex=\"10000\">\r\n<File Index=\"2\" WholePath=\"/src/y.c\"/>\r\n</Project>\r\n"));
    EXPECT_EQ(fixture.Load("/src/b.c", {}), 3);
    EXPECT_EQ(fixture.Load("/src/c.c", {}), 4);
    EXPECT_EQ(fixture.Load("/src/a.c", {}), 1) << "a file keeps its index";
    EXPECT_EQ(MaxIndex(fixture), "10000");
}

TEST(FileTable, PathOutsideTheRunChangesNothing) {
    DatabaseFixture fixture({"/src/a.c"});
    const std::string before = fixture.Prj().GetText();
    EXPECT_EQ(fixture.Load("/src/other.c", {}), 0);
    EXPECT_EQ(fixture.Prj().GetText(), before);
    EXPECT_EQ(fixture.Abs().GetText().find("other.c"), std::string::npos);
    EXPECT_FALSE(fixture.Documents().Modified());
}

TEST(FileTable, DocumentWithoutARootGetsNothing) {
    DatabaseFixture fixture({"/src/a.c"});
    ASSERT_FALSE(fixture.Prj().ParseText("<!-- no element -->"));
    const std::string before = fixture.Prj().GetText();
    const std::string abstract = fixture.Abs().GetText();
    EXPECT_EQ(fixture.Load("/src/a.c", {}), 0);
    EXPECT_EQ(fixture.Prj().GetText(), before);
    EXPECT_EQ(fixture.Abs().GetText(), abstract) << "a file the table refused has no abstract either";
}

TEST(FileTable, RelativePathBelowTheSourceFolderOnly) {
    struct Case {
        std::string root;
        std::string source;
        std::string relPath;
    };
    const Case cases[] = {
        {"/src", "/src/a/b.c", "a/b.c"},
        {"/src/", "/src/a/b.c", "a/b.c"},
        {"/src", "/src2/b.c", "/src2/b.c"},  // beside the folder, not below it
        {"/src", "/other/b.c", "/other/b.c"},
        {"", "/x/a/b.c", "b.c"},  // a single-file project
    };
    for (const Case& one : cases) {
        DatabaseFixture fixture({one.source}, one.root);
        fixture.Load(one.source, {});
        const XmlElemId file = fixture.Find(fixture.Prj(), {{"FileInfo", 0}, {"File", 0}});
        EXPECT_EQ(fixture.Prj().GetAttributeValue(file, "RelPath"), one.relPath) << one.root << " " << one.source;
        EXPECT_EQ(fixture.Prj().GetAttributeValue(file, "WholePath"), one.source);
    }
}

TEST(ObjectTree, GlobalClassesWithTheirMembersThenTheFilesOwnFunctions) {
    DatabaseFixture fixture({"/src/a.c"});
    CurrentFileTables current;
    current.classes = {{1, Class(1, "Shape")}, {2, Class(2, "Inner", 7)}};
    FunctionInfo area = Function(1, "area");
    area.classId = 1;
    FunctionInfo draw = Function(2, "draw");
    draw.classId = 1;
    FunctionInfo fromHeader = Function(3, "inlined", 2);
    current.functions = {{1, area}, {2, draw}, {3, fromHeader}, {4, Function(4, "main")}};
    fixture.Load("/src/a.c", current);
    // The members stand under their class and again among the file's functions; a class of
    // another namespace and a function of another file of the unit do not stand here.
    EXPECT_EQ(ObjectTree(fixture, 0), "Class 1 Shape {Fun 1 area, Fun 2 draw}, Fun 1 area, Fun 2 draw, Fun 4 main");
}

// A source that includes itself stands twice in its unit's file table (numbers 1 and 3 here,
// its header 2): the functions of both readings are the file's own.
TEST(ObjectTree, EveryReadingOfASourceThatIncludesItself) {
    DatabaseFixture fixture({"/src/a.c"});
    CurrentFileTables current;
    current.functions = {{1, Function(1, "inner_step", 1)}, {2, Function(2, "inlined", 2)},
                         {3, Function(3, "outer_entry", 3)}};
    fixture.Load("/src/a.c", current, {}, {1, 3});
    EXPECT_EQ(ObjectTree(fixture, 0), "Fun 1 inner_step, Fun 3 outer_entry");
}

TEST(ObjectTree, NamespacesHoldWhatStandsWithinTheirLines) {
    struct Case {
        const char* what;
        std::map<int, NamespaceInfo> namespaces;
        std::string tree;
    };
    FunctionInfo inside = Function(1, "inside");
    inside.namespaceId = 3;
    inside.declStartLine = 12;
    inside.endLine = 14;
    const Case cases[] = {
        {"a function of a namespace stands only in its subtree",
         {{1, Namespace(1, 3, 0, "geo", "geo", 10, 20)}},
         "Namespace 3 geo {Class 5 Point, Fun 1 inside}, Fun 2 plain"},
        {"without the namespace table it stands nowhere", {}, "Fun 2 plain"},
        {"outside the namespace's lines it is left out",
         {{1, Namespace(1, 3, 0, "geo", "geo", 15, 20)}},
         "Namespace 3 geo, Fun 2 plain"},
        {"a reopened namespace is one element with the content of both bodies",
         {{1, Namespace(1, 3, 0, "geo", "geo", 1, 5)}, {2, Namespace(2, 3, 0, "geo", "geo", 10, 20)}},
         "Namespace 3 geo {Class 5 Point, Fun 1 inside}, Fun 2 plain"},
        {"a nested namespace stands once, inside its parent",
         {{1, Namespace(1, 2, 0, "outer", "outer", 1, 30)}, {2, Namespace(2, 3, 2, "geo", "outer::geo", 10, 20)}},
         "Namespace 2 outer {Namespace 3 geo {Class 5 Point, Fun 1 inside}}, Fun 2 plain"},
        {"an unnamed body's content goes to the element around it",
         {{1, Namespace(1, 3, 0, "", "", 10, 20)}},
         "Class 5 Point, Fun 1 inside, Fun 2 plain"},
    };
    for (const Case& one : cases) {
        DatabaseFixture fixture({"/src/a.cpp"});
        CurrentFileTables current;
        current.namespaces = one.namespaces;
        current.classes = {{5, Class(5, "Point", 3, 11, 13)}};
        current.functions = {{1, inside}, {2, Function(2, "plain")}};
        fixture.Load("/src/a.cpp", current);
        EXPECT_EQ(ObjectTree(fixture, 0), one.tree) << one.what;
    }
}

TEST(NamespaceLookups, FirstRecordOfTheIdInKeyOrder) {
    const std::map<int, NamespaceInfo> table = {{1, Namespace(1, 1, 0, "a", "a", 1, 9)},
                                                {2, Namespace(2, 2, 1, "b", "a::b", 2, 8)},
                                                {3, Namespace(3, 2, 1, "b", "a::b", 10, 12)},
                                                {4, Namespace(4, 7, 0, "late", "late", 20, 30)}};
    EXPECT_EQ(project::GetNamespaceWholeName(table, 2), "a::b");
    EXPECT_EQ(project::GetNamespaceRecord(table, 2).recordKey, 2);
    EXPECT_EQ(project::GetNamespaceWholeName(table, 7), "late") << "an id above its body's key";
    EXPECT_EQ(project::GetNamespaceWholeName(table, 9), "");
    const NamespaceInfo none = project::GetNamespaceRecord(table, 9);
    EXPECT_EQ(none.namespaceId, -1);
    EXPECT_EQ(none.parentId, -1);
    EXPECT_EQ(none.wholeName, "");
    EXPECT_EQ(project::GetClassRecord({{4, Class(4, "C")}}, 5).classId, -1);
}

TEST(NamespaceLookups, WrittenByKeyOrByAnyBodyOfTheId) {
    DatabaseFixture fixture({"/src/a.cpp"});
    CurrentFileTables current;
    current.namespaces = {{1, Namespace(1, 3, 0, "geo", "geo", 1, 5)}};
    fixture.Load("/src/a.cpp", current);
    EXPECT_TRUE(fixture.Database().IsNamespaceWritten(1, 99));
    EXPECT_TRUE(fixture.Database().IsNamespaceWritten(7, 3));
    EXPECT_FALSE(fixture.Database().IsNamespaceWritten(7, 4));
    fixture.Database().SetCurrentFile({});  // a new file starts with none written
    EXPECT_FALSE(fixture.Database().IsNamespaceWritten(1, 3));
}

TEST(DatabaseLookups, JoinsAndNumbers) {
    EXPECT_EQ(project::JoinWithSemicolon({}), "");
    EXPECT_EQ(project::JoinWithSemicolon({"int"}), "int");
    EXPECT_EQ(project::JoinWithSemicolon({"int", "", "char*"}), "int;;char*");
    EXPECT_EQ(project::JoinNumbers({1, 3}), "1,3");
    EXPECT_EQ(project::LeadingNumber("12x"), 12);
    EXPECT_EQ(project::LeadingNumber("x"), 0);
    EXPECT_EQ(project::LeadingNumber("-4"), -4);
    EXPECT_EQ(project::LeadingNumber("99999999999"), 2147483647);
    // A file's node id: an Index too large to take the base counts as 0, without overflow.
    EXPECT_EQ(project::FileNodeIdOf("7"), 20007);
    EXPECT_EQ(project::FileNodeIdOf("x"), 20000);
    EXPECT_EQ(project::FileNodeIdOf("2147463647"), 2147483647);
    EXPECT_EQ(project::FileNodeIdOf("2147463648"), 20000);
    EXPECT_EQ(project::FileNodeIdOf("99999999999"), 20000);
    EXPECT_EQ(project::FileNodeIdOf("-5"), 19995);
}

// The file list of a document: an Index near INT_MAX is not added to the base (no overflow).
TEST(ProjectFileList, IndexTooLargeForANodeIdCountsAsZero) {
    test_support::TestFolder folder;
    const std::string prj = folder.Write(
        "p.prj", "<Project SrcFolder=\"/src\"><FileInfo><File Index=\"2147483647\" WholePath=\"/src/a.c\"/>"
                 "<File Index=\"3\" WholePath=\"/src/b.c\"/></FileInfo></Project>");
    const auto list = project::ReadProjectFileList(prj);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->files, (std::map<int, std::string>{{20000, "/src/a.c"}, {20003, "/src/b.c"}}));
}

}  // namespace KELVO_TEST_UNIT
