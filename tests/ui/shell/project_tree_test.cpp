/*
 * Checks the project tree's searches and the reading of the project document behind it. The tree
 * tests build items with AddItem, whose returned index serves as the parent of later items, so
 * parents have to be added first. Node ids tell the kinds of item apart, and the searches depend
 * on those ranges as well as on the links between items. The outline tests parse small documents
 * with repeated and unexpected entries to fix which entry wins.
 */
#include "app/ui/shell/project_tree.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/project/project_outline.h"

namespace KELVO_TEST_UNIT {

using project::ParseIndexList;
using ui::ProjectTree;

TEST(ParseIndexList, SonFileListTextsAsTheTreeReadsThem) {
    struct Case {
        const char* text;
        std::set<int> indices;
    };
    // A piece that is empty or no number counts as 0, so "5,,6" gives 0, 5 and 6, but an empty
    // text gives nothing. A text that begins with a comma yields just 0: the 4 in ",4," is not
    // read.
    const Case cases[] = {
        {"3,7,7", {3, 7}},  {"12", {12}},        {",4,", {0}},   {"5,,6", {0, 5, 6}},
        {"", {}},           {"4,", {0, 4}},      {"-2,x", {-2, 0}}, {" 8, 9", {8, 9}},
    };
    for (const Case& one : cases) EXPECT_EQ(ParseIndexList(one.text), one.indices) << one.text;
}

// A folder tree with two files: a namespace holding a class and functions, a class, a
// function and a file without objects.
struct SampleTree {
    // The file 20003 is left out of nodePaths on purpose, and currentFilePath differs from both
    // mapped paths, so a test can tell which source an answer came from.
    ProjectTree tree;
    int root, file1, space, type, method, inner, file2, free, empty;
    SampleTree() {
        root = tree.AddItem(ProjectTree::kNone, 40000, "proj", 4, 5);
        file1 = tree.AddItem(root, 20001, "a.cpp", 2, 0);
        space = tree.AddItem(file1, 40001, "ns", 2, 0);
        type = tree.AddItem(space, 50002, "C", 2, 0);
        method = tree.AddItem(type, 7, "C::f", 2, 0);
        inner = tree.AddItem(space, 8, "g", 2, 0);
        file2 = tree.AddItem(root, 20002, "b.c", 2, 0);
        free = tree.AddItem(file2, 3, "main", 2, 0);
        empty = tree.AddItem(root, 20003, "c.c", 2, 0);
        tree.nodePaths = {{20001, "/p/a.cpp"}, {20002, "/p/b.c"}};
        tree.currentFilePath = "/p/last.c";
    }
};

TEST(ProjectTree, FirstFunctionItemAsTheDesignedSearchFindsIt) {
    SampleTree sample;
    const ProjectTree& tree = sample.tree;
    struct Case {
        int from;
        int found;
    };
    // The search goes down before it goes sideways: from the namespace it finds C::f inside the
    // class, not g, which comes after the class. It looks only below the starting item, so a
    // function without children finds nothing.
    const Case cases[] = {
        {sample.root, sample.method},  {sample.file1, sample.method}, {sample.space, sample.method},
        {sample.type, sample.method},  {sample.file2, sample.free},   {sample.empty, ProjectTree::kNone},
        {sample.free, ProjectTree::kNone},
    };
    for (const Case& one : cases) EXPECT_EQ(tree.FindFirstFunctionItem(one.from), one.found) << one.from;

    // A first child with id 10000 is taken at once; later the test wants ids below 10000, and
    // an inline header function (above 70000) is never one.
    ProjectTree edges;
    const int top = edges.AddItem(ProjectTree::kNone, 40000, "p", 4, 5);
    const int first = edges.AddItem(top, 10000, "x", 2, 0);
    EXPECT_EQ(edges.FindFirstFunctionItem(top), first);
    ProjectTree inlineOnly;
    const int file = inlineOnly.AddItem(ProjectTree::kNone, 20001, "h.c", 2, 0);
    inlineOnly.AddItem(file, 70004, "inl", 2, 0);
    // The search passes over the inline function and goes on to its sibling; 9999 is the largest
    // id that still counts as a function there.
    const int later = inlineOnly.AddItem(file, 9999, "late", 2, 0);
    EXPECT_EQ(inlineOnly.FindFirstFunctionItem(file), later);
}

TEST(ProjectTree, FileOfANodeComesFromItsFileItemOrTheSingleFile) {
    SampleTree sample;
    const ProjectTree& tree = sample.tree;
    struct Case {
        int id;
        int item;
        std::string file;
    };
    // The id is judged before the item: 70004 gives nothing although its item lies under /p/b.c.
    // For the other nodes the way leads up through the parents to a file item, whose id is looked
    // up in nodePaths. Id 0 without an item falls back to currentFilePath, but 30001 without one
    // does not.
    const std::vector<Case> cases = {
        {7, sample.method, "/p/a.cpp"},     // function -> class -> namespace -> file
        {50002, sample.type, "/p/a.cpp"},   {40001, sample.space, "/p/a.cpp"},
        {3, sample.free, "/p/b.c"},         {20002, sample.file2, "/p/b.c"},
        {20003, sample.empty, ""},          // a file item the map lacks
        {40000, sample.root, ""},           {0, ProjectTree::kNone, "/p/last.c"},
        {70004, sample.free, ""},           {40001, sample.root, ""},  // no parent: nothing
        {30001, ProjectTree::kNone, ""},
    };
    for (const Case& one : cases) EXPECT_EQ(tree.GetFileOfNode(one.id, one.item), one.file) << one.id;
}

TEST(ProjectOutline, ReadsFilesObjectsUsesAndCompletenessOfAHandMadeDocument) {
    // The document repeats index 1 under two paths and the path /p/a.cpp under two indices, and it
    // puts tags where they are not expected, so each rule checked below has an entry that would
    // break it.
    const auto outline = project::ParseProjectOutline(R"(<Project Name="p" IfComplete="1">
<FileInfo>
 <File Index="1" WholePath="/p/a.cpp"><Other/><ObjDef>
  <Namespace Id="2" Name="ns"><Class Id="3" Name="C"><Fun Id="4" Name="C::f"/><Namespace Id="9" Name="x"/></Class>
   <Fun Id="5" Name="ns::g"><ProbInfo/></Fun><Method Id="6" Name="ignored"/></Namespace>
  <Fun Id="7" Name="bad"><ProbInfo><Prob Rule="1"/></ProbInfo></Fun>
  <Anything Id="8" Name="other"/>
 </ObjDef></File>
 <File Index="1" WholePath="/p/twice.c"/>
 <File Index="2" WholePath="/p/a.cpp"><ObjDef><Fun Id="1" Name="second"/></ObjDef></File>
</FileInfo>
<FileUseTree><File Index="1" Path="/p/a.cpp"><SonFileList>2,2</SonFileList></File>
 <File Index="1" Path="/p/again.c"/><File Index="2" Path="/p/b.c"/></FileUseTree>
</Project>)");
    ASSERT_TRUE(outline.has_value());
    EXPECT_TRUE(outline->complete);
    EXPECT_TRUE(outline->fileInfoFirst);
    // All three File entries are kept, repeated ones too; duplicates are settled only by the
    // lookups.
    ASSERT_EQ(outline->files.size(), 3u);
    const project::OutlineFile* first = outline->FindFile("/p/a.cpp");
    // Comparing addresses is needed here, because both candidates carry the same path.
    ASSERT_EQ(first, &outline->files[0]) << "the first of two equal paths wins";
    ASSERT_EQ(first->objects.size(), 3u);
    const project::OutlineObject& space = first->objects[0];
    EXPECT_EQ(space.id, 2);
    ASSERT_EQ(space.children.size(), 2u) << "only Namespace, Class and Fun inside a namespace";
    EXPECT_EQ(space.children[0].children.size(), 1u) << "only Fun inside a class";
    EXPECT_FALSE(space.children[1].hasProblems) << "an empty ProbInfo";
    EXPECT_TRUE(first->objects[1].hasProblems);
    EXPECT_EQ(first->objects[2].kind, project::OutlineObject::Kind::Function) << "any other tag in ObjDef";
    // Index 1 keeps its first path, so /p/twice.c is missing, while the same path may stand under
    // two indices.
    EXPECT_EQ(outline->FileNames(), (std::map<int, std::string>{{1, "/p/a.cpp"}, {2, "/p/a.cpp"}}));
    ASSERT_EQ(outline->fileUses.size(), 2u);
    EXPECT_EQ(outline->fileUses.at(1).path, "/p/a.cpp") << "the first entry of an index wins";
    EXPECT_EQ(outline->fileUses.at(1).sons, (std::set<int>{2}));
    EXPECT_TRUE(outline->fileUses.at(2).sons.empty());

    // FileInfo is not the first child here. FindFile still works on such a document, but FileNames
    // returns an empty map.
    const auto notFirst = project::ParseProjectOutline(
        R"(<Project IfComplete="01"><Stats/><FileInfo><File Index="3" WholePath="/q.c"/></FileInfo></Project>)");
    ASSERT_TRUE(notFirst.has_value());
    EXPECT_TRUE(notFirst->complete) << "a decimal value of 1";
    EXPECT_NE(notFirst->FindFile("/q.c"), nullptr);
    EXPECT_TRUE(notFirst->FileNames().empty()) << "the file-name map wants FileInfo first";
    // An empty text gives no outline at all, not an outline without files.
    EXPECT_FALSE(project::ParseProjectOutline("").has_value());
}

}  // namespace KELVO_TEST_UNIT
