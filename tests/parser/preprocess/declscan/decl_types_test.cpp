// Enums, structs, unions, classes and typedefs of a header.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scan_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using declscan_test::FindVar;
using declscan_test::Scan;
using declscan_test::ScanCpp;
using declscan_test::TypedefNames;
using declscan_test::VarNames;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- Enums ----------------------------------------------------------------------------

TEST(DeclEnums, UnnamedEnumGetsAGeneratedName) {
    // The generated name includes the keyword enum, while a generated struct name is stored
    // without its keyword. No declarator follows the body, so the variable list stays empty; the
    // enumerators are not variables.
    auto r = Scan("enum { A, B };\n");
    ASSERT_EQ(r.enums.size(), 1u);
    const EnumData& e = r.enums[0];
    EXPECT_EQ(e.name, "enum quillmar_noname_enum_1");
    EXPECT_THAT(e.enumNames, ElementsAre("A", "B"));
    EXPECT_THAT(e.enumValues, ElementsAre(0, 1));
    EXPECT_EQ(e.intCol12, 0);
    EXPECT_EQ(e.intCol6, 1);
    EXPECT_THAT(r.vars, IsEmpty());
}

TEST(DeclEnums, EnumeratorValuesAreEvaluated) {
    struct Case {
        const char* body;
        std::vector<std::string> names;
        std::vector<int> values;
    };
    // An enumerator without a value is the one before it plus one, and the first starts at 0.
    // Values are kept as int: 0xFFFFFFFF becomes -1, so B is 0, and the step after 0x7FFFFFFF
    // wraps to the lowest int. The comma inside F(1, 2) does not separate enumerators. An empty
    // value and a division by zero both count as 0, so B is 1. A comma before the closing brace
    // adds no name.
    const Case cases[] = {
        {"A = 5, B, X = 10, D", {"A", "B", "X", "D"}, {5, 6, 10, 11}},
        {"A = -1, B", {"A", "B"}, {-1, 0}},
        {"A = 0x10, B", {"A", "B"}, {16, 17}},
        {"A = 1 << 4, B", {"A", "B"}, {16, 17}},
        {"A = (2 + 3) * 4, B", {"A", "B"}, {20, 21}},
        {"A = 'a', B", {"A", "B"}, {97, 98}},
        {"A = 0xFFFFFFFF, B", {"A", "B"}, {-1, 0}},
        {"A = 0x7FFFFFFF, B", {"A", "B"}, {2147483647, -2147483647 - 1}},
        {"A, B, ", {"A", "B"}, {0, 1}},
        {"A = F(1, 2), B", {"A", "B"}, {654321, 654322}},
        {"A =, B", {"A", "B"}, {0, 1}},
        {"A = 1 / 0, B", {"A", "B"}, {0, 1}},
    };
    for (const Case& c : cases) {
        auto r = Scan(std::string("enum E { ") + c.body + " };\n");
        // ASSERT leaves the whole test at the first row without exactly one enum, because the
        // checks below read element 0.
        ASSERT_EQ(r.enums.size(), 1u) << c.body;
        EXPECT_EQ(r.enums[0].name, "enum E") << c.body;
        EXPECT_EQ(r.enums[0].enumNames, c.names) << c.body;
        EXPECT_EQ(r.enums[0].enumValues, c.values) << c.body;
    }
}

TEST(DeclEnums, DeclaratorsAfterTheBody) {
    // Both declarators share the type text enum E. The star belongs to p alone and goes into its
    // prefix, so the type text never shows that p is a pointer.
    auto r = Scan("enum E { A } x, *p;\nint after;\n");
    ASSERT_EQ(r.enums.size(), 1u);
    ASSERT_THAT(VarNames(r), ElementsAre("x", "p", "after"));
    EXPECT_EQ(r.vars[0].typeText, "enum E");
    EXPECT_EQ(r.vars[1].typeText, "enum E");
    EXPECT_EQ(r.vars[1].prefix, "*");
}

TEST(DeclEnums, OwnerAndLines) {
    // M uses up ordinal 0, which makes N 1. The enum inside struct S has no namespace as its
    // direct owner and gets -1.
    auto ns = ScanCpp("namespace M { }\nnamespace N { enum E { A }; }\nstruct S { enum F { B } f; };\n");
    ASSERT_EQ(ns.enums.size(), 2u);
    EXPECT_EQ(ns.enums[0].intCol12, 1);
    EXPECT_EQ(ns.enums[1].intCol12, -1);

    auto lines = Scan("enum E {\n A,\n B\n} e1,\n e2; int after;\n");
    ASSERT_EQ(lines.enums.size(), 1u);
    EXPECT_EQ(lines.enums[0].ordinal, 5);  // completed after the declarators

    // An enum cut off by the end of the text is still recorded, including B, which has neither a
    // comma nor a brace after it. A variable declaration cut off in the same way gives no record.
    auto open = Scan("enum Open { A, B");
    ASSERT_EQ(open.enums.size(), 1u);
    EXPECT_THAT(open.enums[0].enumNames, ElementsAre("A", "B"));
}

// ---- Structs, unions and classes --------------------------------------------------------

TEST(DeclStructs, UnnamedStructWithMembers) {
    // Members are not stored in the struct record, whose members list stays empty. They are
    // variable records that point back through ownerTypeId, here 1, to the struct's typeNumber.
    // They come before s because the body is read before the declarators after it.
    auto r = Scan("struct { int a; int b; } s;\n");
    ASSERT_EQ(r.structs.size(), 1u);
    const StructData& st = r.structs[0];
    EXPECT_EQ(st.typeNumber, 1);
    EXPECT_EQ(st.typeName, "quillmar_noname_struct_1");
    EXPECT_EQ(st.namespaceId, 0);
    EXPECT_THAT(st.members, IsEmpty());
    ASSERT_THAT(VarNames(r), ElementsAre("a", "b", "s"));
    for (int i = 0; i < 2; ++i) {
        // Kind 11 marks a struct member and namespaceId -1 says that its direct owner is not a
        // namespace. The declarator s is outside the body and has the file-scope kind 1 again.
        EXPECT_EQ(r.vars[i].kind, 11);
        EXPECT_EQ(r.vars[i].ownerTypeId, 1);
        EXPECT_EQ(r.vars[i].namespaceId, -1);
    }
    EXPECT_EQ(r.vars[2].typeText, "struct quillmar_noname_struct_1");
    EXPECT_EQ(r.vars[2].kind, 1);
}

TEST(DeclStructs, NamedStructWithDeclaratorsAndLines) {
    auto r = Scan("struct S\n{\n  int m;\n} a, *b;\nint after;\n");
    ASSERT_EQ(r.structs.size(), 1u);
    EXPECT_EQ(r.structs[0].typeName, "S");
    EXPECT_EQ(r.structs[0].startLine, 1);
    EXPECT_EQ(r.structs[0].endLine, 4);
    ASSERT_THAT(VarNames(r), ElementsAre("m", "a", "b", "after"));
    EXPECT_EQ(r.vars[1].typeText, "struct S");
    EXPECT_EQ(r.vars[2].prefix, "*");
    EXPECT_EQ(r.vars[0].intCol24, 1);  // inside the body
    EXPECT_EQ(r.vars[3].intCol24, 0);  // the nesting counter is back
}

TEST(DeclStructs, UnionInsideStruct) {
    // Structs and unions are numbered separately, so O and the union are both number 1. An
    // ownerTypeId therefore has a meaning only together with the kind: 10 points to a union, 11 to
    // a struct. The member y shows that owner and kind of O are back in force after the union's
    // body.
    auto r = Scan("struct O { int x; union { int u1; float u2; } un; int y; };\n");
    ASSERT_EQ(r.structs.size(), 1u);
    ASSERT_EQ(r.unions.size(), 1u);
    EXPECT_EQ(r.unions[0].typeName, "quillmar_noname_union_1");
    EXPECT_EQ(r.unions[0].typeNumber, 1);
    EXPECT_EQ(r.unions[0].namespaceId, -1);
    ASSERT_THAT(VarNames(r), ElementsAre("x", "u1", "u2", "un", "y"));
    EXPECT_EQ(FindVar(r, "u1")->kind, 10);
    EXPECT_EQ(FindVar(r, "u1")->ownerTypeId, 1);
    EXPECT_EQ(FindVar(r, "un")->kind, 11);
    EXPECT_EQ(FindVar(r, "un")->typeText, "union quillmar_noname_union_1");
    EXPECT_EQ(FindVar(r, "y")->kind, 11);
    EXPECT_EQ(FindVar(r, "y")->ownerTypeId, 1);
}

TEST(DeclStructs, StructBeforeBodyEndsAtTheStreamEnd) {
    // The text ends right after the brace. The struct is still recorded, but with typeNumber 0,
    // the value a struct has before it is numbered.
    auto r = Scan("int a;\nstruct Cut {");
    ASSERT_EQ(r.structs.size(), 1u);
    EXPECT_EQ(r.structs[0].typeName, "Cut");
    EXPECT_EQ(r.structs[0].typeNumber, 0);
    // Here a member was complete before the text ended. The struct is kept and so is a, while b
    // has no ';' and is dropped.
    auto open = Scan("struct Open { int a; int b");
    ASSERT_EQ(open.structs.size(), 1u);
    EXPECT_THAT(VarNames(open), ElementsAre("a"));
}

TEST(DeclClasses, SectionsAndClassNumbers) {
    // Kinds 5, 6 and 7 are public, private and protected. Members before any label are private, so
    // a has kind 6. The word public in the base list of L is not a section label, so e has kind 6
    // as well. Class numbers count downwards, K is -1 and L is -2, which keeps them apart from the
    // positive struct and union numbers in ownerTypeId.
    auto r = ScanCpp(
        "class K { int a; public: int b; private: int c; protected: int d; };\n"
        "class L : public K { int e; };\n");
    EXPECT_THAT(r.structs, IsEmpty());
    ASSERT_THAT(VarNames(r), ElementsAre("a", "b", "c", "d", "e"));
    const int kinds[] = {6, 5, 6, 7, 6};
    const int owners[] = {-1, -1, -1, -1, -2};
    for (std::size_t i = 0; i < r.vars.size(); ++i) {
        EXPECT_EQ(r.vars[i].kind, kinds[i]) << r.vars[i].name;
        EXPECT_EQ(r.vars[i].ownerTypeId, owners[i]) << r.vars[i].name;
        EXPECT_EQ(r.vars[i].namespaceId, -1) << r.vars[i].name;
    }
}

TEST(DeclClasses, ForwardDeclarationsAndNesting) {
    // Without a body a class leaves no record, and the word before Y with its parentheses is not
    // taken for a declarator.
    auto forward = ScanCpp("class X;\nclass __declspec(dllimport) Y;\nint v;\n");
    EXPECT_THAT(VarNames(forward), ElementsAre("v"));
    EXPECT_THAT(forward.structs, IsEmpty());

    // The class body must hand the scope back to W when it closes. The member after it then has
    // kind 8 and not the 6 of an unlabelled class member.
    auto nested = ScanCpp("struct W { class In { int q; }; int after; };\n");
    ASSERT_THAT(VarNames(nested), ElementsAre("q", "after"));
    EXPECT_EQ(nested.vars[1].kind, 8);
}

// ---- Typedefs -------------------------------------------------------------------------

TEST(DeclTypedefs, Declarators) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
        int kind;
        const char* typeText;
    };
    // The kind column is 1 for struct, 3 for union, 5 for enum and 6 for other types. Typedefs of
    // functions and function pointers give no record, so for those two rows the loop below has
    // nothing to compare. Template types are stored as tokens joined by blanks, which is why the
    // text reads vector < int >.
    const Case cases[] = {
        {"typedef unsigned int U, *PU;", {"U", "PU"}, 6, "unsigned int"},
        {"typedef int A, B, *C;", {"A", "B", "C"}, 6, "int"},
        {"typedef struct X Y;", {"Y"}, 1, "struct X"},
        {"typedef union V W;", {"W"}, 3, "union V"},
        {"typedef enum Q R;", {"R"}, 5, "enum Q"},
        {"typedef struct { int a; } S, *PS;", {"S", "PS"}, 1, "struct quillmar_noname_struct_1"},
        {"typedef union { int a; } UU;", {"UU"}, 3, "union quillmar_noname_union_1"},
        {"typedef enum { RED, GREEN } Color;", {"Color"}, 5, "enum quillmar_noname_enum_1"},
        {"typedef struct Node { struct Node *next; } Node;", {"Node"}, 1, "struct Node"},
        {"typedef void (*fp)(int);", {}, 6, ""},
        {"typedef int fn(int);", {}, 6, ""},
        {"typedef vector<int> IntVec;", {"IntVec"}, 6, "vector < int >"},
    };
    for (const Case& c : cases) {
        auto r = ScanCpp(std::string(c.text) + "\nint after;\n");
        EXPECT_EQ(TypedefNames(r), c.names) << c.text;
        for (const TypedefData& t : r.typedefs) {
            EXPECT_EQ(t.intCol12, c.kind) << c.text;
            // The field called name holds the type being renamed. The new name is in secondText,
            // which TypedefNames reads.
            EXPECT_EQ(t.name, c.typeText) << c.text;
            EXPECT_EQ(t.declMode, 1) << c.text;
            EXPECT_EQ(t.intCol18, 0) << c.text;
        }
        EXPECT_NE(FindVar(r, "after"), nullptr) << c.text;
        // The declarator S of the struct typedef must not also appear as a variable. The rows
        // without an S pass this check anyway.
        EXPECT_EQ(FindVar(r, "S"), nullptr) << c.text;
    }
}

TEST(DeclTypedefs, MarksBoundsAndLines) {
    auto r = Scan("typedef unsigned int U, *PU;\ntypedef char NAME[32];\ntypedef int M[2][3], *PM[];\ntypedef\nlong\nL;\n");
    ASSERT_THAT(TypedefNames(r), ElementsAre("U", "PU", "NAME", "M", "PM", "L"));
    EXPECT_EQ(r.typedefs[0].fixedText, "");
    EXPECT_EQ(r.typedefs[1].fixedText, "*");
    EXPECT_THAT(r.typedefs[2].firstList, ElementsAre("32"));
    // Bounds are stored from the last to the first, so M[2][3] gives 3 and then 2. An empty pair
    // of brackets, as in PM, is stored as -1.
    EXPECT_THAT(r.typedefs[3].firstList, ElementsAre("3", "2"));
    EXPECT_THAT(r.typedefs[4].firstList, ElementsAre("-1"));
    EXPECT_EQ(r.typedefs[4].fixedText, "*");
    EXPECT_EQ(r.typedefs[0].intCol6, 1);
    EXPECT_EQ(r.typedefs[2].intCol6, 2);
    EXPECT_EQ(r.typedefs[5].intCol6, 5);  // the line of the first word after the keyword
    for (const TypedefData& t : r.typedefs) EXPECT_THAT(t.secondList, IsEmpty());
}

TEST(DeclTypedefs, ScopeOfTheTypedef) {
    // declMode is 3 inside a struct body or a function body and 1 at file scope, and intCol18 goes
    // from -1 to 0 in the same way. Outer follows the struct to show that both values return once
    // the body is closed.
    auto inStruct = Scan("struct S { typedef int Inner; int m; };\ntypedef int Outer;\n");
    ASSERT_THAT(TypedefNames(inStruct), ElementsAre("Inner", "Outer"));
    EXPECT_EQ(inStruct.typedefs[0].declMode, 3);
    EXPECT_EQ(inStruct.typedefs[0].intCol18, -1);
    EXPECT_EQ(inStruct.typedefs[1].declMode, 1);
    EXPECT_EQ(inStruct.typedefs[1].intCol18, 0);

    auto inFunction = Scan("static int f(void) { typedef int LocalT; return 0; }\n");
    ASSERT_THAT(TypedefNames(inFunction), ElementsAre("LocalT"));
    EXPECT_EQ(inFunction.typedefs[0].declMode, 3);
    EXPECT_EQ(inFunction.typedefs[0].intCol18, -1);
}

TEST(DeclTypedefs, TypedefOfAClassDefinition) {
    auto r = ScanCpp("typedef class CX { int m; } TX, *PTX;\nint after;\n");
    ASSERT_THAT(TypedefNames(r), ElementsAre("TX", "PTX"));
    // A class typedef has the same kind value 5 as an enum typedef, so a reader of these records
    // has to look at the first word of the type text to tell them apart. The enum list stays
    // empty.
    EXPECT_EQ(r.typedefs[0].intCol12, 5);
    EXPECT_EQ(r.typedefs[0].name, "class CX");
    EXPECT_THAT(r.enums, IsEmpty());
    EXPECT_THAT(VarNames(r), ElementsAre("m", "after"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
