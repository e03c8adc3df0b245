// Members of struct and union types and the types that member accesses, dereferences,
// subscripts and address-of expressions derive from their operand.
#include <gtest/gtest.h>

#include "parser/checker/expression_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using expr_test::kFileCpp;

// Sets up a checker with a small group of C declarations, then tests which type text it derives
// for members and for expressions built on them. The record helpers fill plain data, and the
// MemberRun constructor registers it, so the declarations are in place before a test parses
// anything. Tests then ask the member lookup directly by member and type name, or parse an
// expression and ask for its type. A type that cannot be derived is expected as an empty string.
// Array types are kept apart from their dimensions in a record and joined in the answer, as in
// "int[3]".
VariantData Var(int id, const std::string& name, const std::string& type, const std::string& prefix = "",
                std::vector<std::string> dims = {}) {
    VariantData v;
    v.id = id;
    v.name = name;
    v.kind = 1;
    v.ownerTypeId = -1;
    v.intCol36 = -1;
    v.typeText = type;
    v.prefix = prefix;
    v.dimList = std::move(dims);
    return v;
}

// The tag is stored as given, so callers can register a record with or without the "struct"
// keyword. yType marks the record: when several share a tag, the type found for y shows which one
// answered.
StructData Point(const std::string& tag, const std::string& yType) {
    StructData record;
    record.typeName = tag;
    record.members = {Var(0, "x", "int"), Var(0, "y", yType, "", {"3"})};
    return record;
}

// struct point { int x; int y[3]; } p, *pp; struct outer { struct point inner; } s;
// int a[10][20], i, b[2]; char *str; char *v[4]; char c; int *ip;
class MemberRun : public ExpressionRun {
public:
    // The two structs are registered in different spellings, "point" bare and "struct outer" with
    // its keyword, and lookups must find both.
    explicit MemberRun(int fileKind = kFileC) : ExpressionRun(fileKind) {
        checker.AddStructRecord(Point("point", "int"));
        StructData outer;
        outer.typeName = "struct outer";
        outer.members = {Var(0, "inner", "struct point")};
        checker.AddStructRecord(outer);
        int id = 0;
        // A braced list is evaluated left to right, so ++id numbers the variables 1 for p up to 10
        // for ip.
        for (const VariantData& v :
             {Var(++id, "p", "struct point"), Var(++id, "pp", "struct point", "*"), Var(++id, "s", "struct outer"),
              Var(++id, "a", "int", "", {"10", "20"}), Var(++id, "i", "int"), Var(++id, "b", "int", "", {"2"}),
              Var(++id, "str", "char", "*"), Var(++id, "v", "char", "*", {"4"}), Var(++id, "c", "char"),
              Var(++id, "ip", "int", "*")}) {
            checker.AddVariableRecord(v);
        }
    }
    // Parses the text with this run's declarations and returns the type derived for the whole
    // expression.
    std::string TypeOf(const std::string& text) { return checker.Expressions().LiteralType(Parse(text)); }
};

// The kind selects the one keyword that may be removed: 22 takes "struct", 23 "enum" and 25
// "union". On a mismatch the text comes back whole, so "const struct point" with 23 keeps even its
// "const".
TEST(AggregateMembers, StripTagPrefix) {
    struct Case {
        const char* text;
        int kind;
        const char* result;
    } cases[] = {
        {"const struct point", 22, "point"}, {"const struct point", 23, "const struct point"},
        {"struct  point ", 22, "point"},     {"enum color", 23, "color"},
        {"union u", 25, "u"},                {"point", 22, "point"},
        {"union u", 7, "union u"},
    };
    for (const auto& c : cases) EXPECT_EQ(MemberTypeLookup::StripTagPrefix(c.text, c.kind), c.result) << c.text;
}

TEST(AggregateMembers, StructMemberTypes) {
    MemberRun run;
    EXPECT_EQ(run.checker.MemberTypes().StructMemberType("y", "struct point"), "int[3]");
    EXPECT_EQ(run.checker.MemberTypes().StructMemberType("x", "point"), "int");
    EXPECT_EQ(run.checker.MemberTypes().StructMemberType("z", "struct point"), "");
    EXPECT_EQ(run.checker.MemberTypes().GetStructMembers("struct outer").members.size(), 1u);
    EXPECT_TRUE(run.checker.MemberTypes().GetStructMembers("struct none").members.empty());

    // The subscript in the member name is ignored here, so the answer is the whole array type.
    // Only a subscript in the expression takes a dimension off, as p.y[1] shows below.
    EXPECT_EQ(run.checker.MemberTypes().MemberType(run.Parse("p"), {"y[1]"}), "int[3]");
    EXPECT_EQ(run.TypeOf("p.x"), "int");
    EXPECT_EQ(run.TypeOf("p.y"), "int[3]");
    EXPECT_EQ(run.TypeOf("pp->x"), "int");
    // Resolved in steps: s.inner gives "struct point", and that text is then the type in which y
    // is looked up.
    EXPECT_EQ(run.TypeOf("s.inner.y"), "int[3]");
    EXPECT_EQ(run.TypeOf("s.inner"), "struct point");
    EXPECT_EQ(run.TypeOf("p.y[1]"), "int");
    EXPECT_EQ(run.TypeOf("nothing.x"), "");
}

TEST(AggregateMembers, FileStructsShadowMergedOnesAndTheFirstWins) {
    MemberRun run;
    run.checker.SetSysStructTable({{"point", Point("point", "long")}, {"other", Point("other", "short")}});
    run.checker.AddStructRecord(Point("struct point", "char"));  // a second of one name
    // Three records now answer to this name. "long[3]" would mean the table set from outside had
    // won, "char[3]" the later file record; "int[3]" is the one registered first, by the
    // constructor.
    EXPECT_EQ(run.checker.MemberTypes().StructMemberType("y", "struct point"), "int[3]");
    EXPECT_EQ(run.checker.MemberTypes().StructMemberType("y", "struct other"), "short[3]");
}

TEST(AggregateMembers, UnionMembersAndClassMembersInCppOnly) {
    for (int fileKind : {kFileC, kFileCpp}) {
        MemberRun run(fileKind);
        UnionData value;
        value.typeName = "union value";
        value.members = {Var(0, "f", "float")};
        run.checker.AddUnionRecord(value);
        EXPECT_EQ(run.checker.MemberTypes().UnionMemberType("f", "union value"), "float");
        // The struct lookup also answers for a union type, in both file kinds.
        EXPECT_EQ(run.checker.MemberTypes().StructMemberType("f", "union value"), "float");

        ClassInfo widget;
        widget.classId = 3;
        widget.className = "Widget";
        widget.startLine = 1;
        // The dimension is there to show in the last check of the loop: a lookup that joined it
        // would answer "long[2]".
        VariantData member = Var(11, "size", "long", "", {"2"});
        widget.memberVars = {member};
        run.checker.AddClassRecord(widget);
        EXPECT_EQ(run.checker.MemberTypes().ClassMemberRecord("size", "Widget").id, 11);
        // An id of -1 means not found, whether the member or the class is unknown.
        EXPECT_EQ(run.checker.MemberTypes().ClassMemberRecord("other", "Widget").id, -1);
        EXPECT_EQ(run.checker.MemberTypes().ClassMemberRecord("size", "Gadget").id, -1);
        // The stored type, without dimensions, and only in C++ files.
        EXPECT_EQ(run.checker.MemberTypes().StructMemberType("size", "Widget"), fileKind == kFileCpp ? "long" : "") << fileKind;
    }
}

// A subscript takes the outermost dimension first: a is int[10][20], so a[i] is "int[20]" and
// a[i][j] is "int". The index does not matter to the type, as j is not even declared. A char has
// neither dimension nor pointer to take off, so *c has no type.
TEST(AggregateMembers, DerivedTypes) {
    struct Case {
        const char* text;
        const char* type;
    } cases[] = {
        {"a[i]", "int[20]"}, {"a[0]", "int[20]"}, {"a[b[0]]", "int[20]"}, {"a[i][j]", "int"},
        {"str[1]", "char"},  {"v[1]", "char *"},  {"*v", "char"},          {"*str", "char"},
        {"*c", ""},          {"&i", "int *"},     {"&ip", ""},             {"&a", ""},
        {"*a", "int[20]"},   {"b[1]", "int"},     {"(a)[1]", "int[20]"},   {"*&i", "int"},
    };
    for (const auto& c : cases) {
        MemberRun run;
        EXPECT_EQ(run.TypeOf(c.text), c.type) << c.text;
    }
}

TEST(AggregateMembers, InitialiserElementTypes) {
    // One run serves all the elements, so a current line moved by one of them would also show in
    // the checks after it.
    MemberRun run;
    struct Case {
        const char* element;
        const char* type;
    } cases[] = {{"3.5f", "float_c"}, {"i", "int"}, {"a[1]", "int[20]"}, {"'c'", "char_c"}, {"", ""}, {"  ", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(run.checker.MemberTypes().InitElementType(c.element), c.type) << c.element;
        EXPECT_EQ(run.checker.GetCurrentLine(), 5) << c.element;  // the walk's line stays
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
