// Typedefs: kinds, type texts, names, pointer marks, dimensions and parameter texts of
// the records, and the name rules of plain and array typedefs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

// Runs typedefs and tag declarations through the checker and compares the records they leave in
// the typedef, storage and scope name tables. The cases cover plain types, structs and unions,
// functions and pointers to functions, at file scope and inside a function body. Several texts end
// with a variable named after, whose record proves that the walk went on past the declarations
// under test. The last test asks whether a tag is covered by one of the typedefs recorded.
std::vector<std::string> Messages(const CheckerRun& run, rules::RuleId rule) {
    std::vector<std::string> out;
    for (const auto& v : run.ViolationsOf(rule)) out.push_back(v.message);
    return out;
}

// The expected values in reading order. The record names them differently: type is compared with
// its name field, name with secondText, marks with fixedText, dims with firstList and params with
// secondList.
struct Expected {
    int kind;
    std::string type;
    std::string name;
    std::string marks;
    std::vector<std::string> dims;
    std::vector<std::string> params;
};

// Kind 6 is a plain type, 1 a struct, 3 a union, 7 a function and 8 a pointer to function. A plain
// pointer keeps its star in marks, but a function's return type keeps it in the type text, so
// Getter has "char *" and its own "*". Array sizes are listed from the last to the first: [ 10 ] [
// 20 ] gives "20", "10", and an empty [ ] gives "-1".
TEST(CheckerTypedef, Records) {
    struct Case {
        const char* text;
        std::vector<Expected> records;
    } cases[] = {
        {"typedef unsigned int UINT ;\n", {{6, "unsigned int", "UINT", "", {}, {}}}},
        {"typedef struct { int a ; } S , * PS ;\n",
         {{1, "struct quillmar_noname_struct_1", "S", "", {}, {}},
          {1, "struct quillmar_noname_struct_1", "PS", "*", {}, {}}}},
        {"typedef struct Node { struct Node * next ; } Node ;\n", {{1, "struct Node", "Node", "", {}, {}}}},
        {"typedef union { int a ; } V ;\n", {{3, "union quillmar_noname_union_1", "V", "", {}, {}}}},
        {"typedef int ( * Handler ) ( int , char * ) ;\n", {{8, "int", "Handler", "*", {}, {"int", "char *"}}}},
        {"typedef char * ( * Getter ) ( void ) ;\n", {{8, "char *", "Getter", "*", {}, {"void"}}}},
        {"typedef int F ( int ) ;\n", {{7, "int", "F", "", {}, {"int"}}}},
        {"typedef char Buf [ 10 ] [ 20 ] ;\n", {{6, "char", "Buf", "", {"20", "10"}, {}}}},
        {"typedef int Open [ ] ;\n", {{6, "int", "Open", "", {"-1"}, {}}}},
        {"typedef long A , B , C ;\n", {{6, "long", "A", "", {}, {}}, {6, "long", "B", "", {}, {}}, {6, "long", "C", "", {}, {}}}},
        {"typedef const char * PCSTR ;\n", {{6, "char", "PCSTR", "*", {}, {}}}},
        {"typedef struct S * P ;\n", {{1, "struct S", "P", "*", {}, {}}}},
        // Nothing to split into a type and a name, and an empty declarator list: no record.
        {"typedef X ;\n", {}},
        {"typedef struct S { int a ; } ;\n", {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("t.c", std::string(c.text) + "int after ;\n"), 1) << c.text;
        const auto& table = run.checker.GetTypedefTable();
        // Stops the test on a different count, because the loop below indexes the expected records
        // by table position.
        ASSERT_EQ(table.size(), c.records.size()) << c.text;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const Expected& e = c.records[i];
            EXPECT_EQ(table[i].intCol12, e.kind) << c.text;
            EXPECT_EQ(table[i].name, e.type) << c.text;
            EXPECT_EQ(table[i].secondText, e.name) << c.text;
            EXPECT_EQ(table[i].fixedText, e.marks) << c.text;
            EXPECT_EQ(table[i].firstList, e.dims) << c.text;
            EXPECT_EQ(table[i].secondList, e.params) << c.text;
            EXPECT_EQ(table[i].intCol6, 1) << c.text;
            EXPECT_EQ(table[i].declMode, 1) << c.text;
            // 0 at file scope; a typedef in a function body has -1 here, and 3 instead of 1 in
            // declMode.
            EXPECT_EQ(table[i].intCol18, 0) << c.text;
        }
        // The walk goes on after the typedef.
        bool after = false;
        for (const auto& [id, record] : run.checker.GetVariableTable()) after = after || record.name == "after";
        EXPECT_TRUE(after) << c.text;
        // A struct without a tag is accepted when it is part of a typedef, so neither of these two
        // rules may be recorded.
        EXPECT_TRUE(Messages(run, rules::kUntaggedType).empty()) << c.text;
        EXPECT_TRUE(Messages(run, rules::kTagWithoutTypedef).empty()) << c.text;
    }
}

TEST(CheckerTypedef, NameRulesAndScopeEntries) {
    CheckerRun run;
    // Set before Run, because names are checked during the walk. With 8 as the limit, the 12
    // letters of VeryLongName are too many and the 5 of myint are not.
    run.checker.SetNameLengthLimit(8);
    ASSERT_EQ(run.Run("t.c", "typedef int myint ;\ntypedef int VeryLongName ;\ntypedef int ( * handler_with_long_name ) ( int ) ;\n"),
              1);
    EXPECT_EQ(Messages(run, rules::kTypedefNameStartsLowerCase), (std::vector<std::string>{"myint"}));
    EXPECT_EQ(Messages(run, rules::kNameTooLong), (std::vector<std::string>{"VeryLongName"}));
    // 0 is the key of the file scope.
    const auto& names = run.checker.GetScopeNameTable().at(0);
    ASSERT_EQ(names.count("myint"), 1u);
    EXPECT_EQ(names.find("myint")->second.nameKind, 4);
    // A pointer-to-function typedef gets no rule and no scope name entry.
    EXPECT_EQ(names.count("handler_with_long_name"), 0u);
}

// The typedef is tied to the first function of the file through funSeq, and Count is then used as
// a type in the same body.
TEST(CheckerTypedef, InsideAFunctionBody) {
    CheckerRun run;
    ASSERT_EQ(run.Run("t.c", "void f ( )\n{\ntypedef int Count ;\nCount n ;\n}\n"), 1);
    const auto& table = run.checker.GetTypedefTable();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].declMode, 3);
    EXPECT_EQ(table[0].funSeq, 1);
    EXPECT_EQ(table[0].intCol18, -1);
}

TEST(CheckerTagDeclaration, StorageRecords) {
    CheckerRun run;
    ASSERT_EQ(run.Run("t.c", "struct S ;\nstatic union U ,\nV ;\nstruct S ;\nenum E ;\nint after ;\n"), 1);
    const auto& storage = run.checker.GetStorageTable();
    // Five tags are declared but four entries remain, since the table is keyed by tag name and the
    // second struct S leaves the first entry as it was.
    ASSERT_EQ(storage.size(), 4u);
    EXPECT_EQ(storage.at("S"), (StorageData{1, "S", false, 22}));
    EXPECT_EQ(storage.at("U"), (StorageData{2, "U", true, 25}));
    EXPECT_EQ(storage.at("V"), (StorageData{2, "V", true, 25}));
    EXPECT_EQ(storage.at("E").tagKind, 23);
    bool after = false;
    for (const auto& [id, record] : run.checker.GetVariableTable()) after = after || record.name == "after";
    EXPECT_TRUE(after);
}

// The kind chooses the keyword that goes with the tag: 22 finds struct S, while 25 looks for a
// union of that name and fails. Q is the name of a typedef, not a tag, so it is not found. With 0
// the caller passes the keyword as part of the text.
TEST(CheckerTagDeclaration, TypedefQuery) {
    CheckerRun run;
    ASSERT_EQ(run.Run("t.c", "typedef struct S * P ;\ntypedef struct { int a ; } Q ;\ntypedef union W WT ;\n"), 1);
    EXPECT_TRUE(run.checker.Declarations().IfTagHasTypedef("S", 22));
    EXPECT_FALSE(run.checker.Declarations().IfTagHasTypedef("S", 25));
    EXPECT_FALSE(run.checker.Declarations().IfTagHasTypedef("Q", 22));
    EXPECT_TRUE(run.checker.Declarations().IfTagHasTypedef("W", 25));
    EXPECT_TRUE(run.checker.Declarations().IfTagHasTypedef("struct S", 0));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
