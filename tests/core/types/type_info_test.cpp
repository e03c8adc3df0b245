// The type module as an object: loading, type-name questions and copying.

#include <gtest/gtest.h>

#include "core/types/type_info.h"
#include "tests/core/types/type_test_records.h"

namespace KELVO_TEST_UNIT {

namespace {

using type_test::Class;
using type_test::Enum;
using type_test::Struct;
using type_test::Typedef;
using type_test::Union;
using type_test::Variable;

// The framework builds a new fixture object for each test, so a test may replace a list, as the
// typedef cycle test does, without disturbing the others. Records are stored both with and without
// their keyword on purpose.
class TypeNames : public ::testing::Test {
protected:
    void SetUp() override {
        info.SetStructList({Struct("struct Point", {"PointAlias"}), Struct("Node")});
        info.SetUnionList({Union("union Value")});
        info.SetEnumList({Enum("enum Color", {"RED", "GREEN"})});
        info.SetTypedefList({
            Typedef("Hue", "enum Color"),
            Typedef("PointT", "struct Point"),
            Typedef("ValueT", "union Value"),
        });
        info.SetClassMap({{1, Class("Shape")}, {2, Class("Circle")}});
    }
    CTypeInfo info;
};

// Each question must also refuse names that belong to another table, so that a struct, union or
// enum is not taken for one of the others.
TEST_F(TypeNames, StructUnionEnumThroughTheTables) {
    EXPECT_TRUE(info.IsStructType("Point"));
    EXPECT_TRUE(info.IsStructType("struct Point"));
    EXPECT_TRUE(info.IsStructType("PointAlias"));
    EXPECT_TRUE(info.IsStructType("PointT"));  // through the typedef list
    EXPECT_FALSE(info.IsStructType("Color"));

    EXPECT_TRUE(info.IsUnionType("Value"));
    EXPECT_TRUE(info.IsUnionType("ValueT"));
    EXPECT_FALSE(info.IsUnionType("Point"));

    EXPECT_TRUE(info.IsEnumType("Color"));
    EXPECT_TRUE(info.IsEnumType("enum Color"));
    EXPECT_TRUE(info.IsEnumType("Hue"));
    EXPECT_FALSE(info.IsEnumType("Value"));
}

// These lists replace the fixture's typedefs. A leads to B and back to struct A; meeting the
// keyword on the way is not enough, since no record has that tag. IsUserType has to end on such
// loops as well.
TEST_F(TypeNames, TypedefCyclesAnswerFalse) {
    info.SetTypedefList({Typedef("A", "B"), Typedef("B", "struct A")});
    EXPECT_FALSE(info.IsStructType("A"));
    EXPECT_FALSE(info.IsUnionType("A"));
    info.SetTypedefList({Typedef("Self", "Self")});
    EXPECT_FALSE(info.IsStructType("Self"));
    EXPECT_FALSE(info.IsUnionType("Self"));
    EXPECT_FALSE(info.IsUserType("Self"));
}

// Classes are matched by the name in the record; the map's integer keys play no part in the
// question. A pointer to a class is not itself a class type.
TEST_F(TypeNames, ClassTypeReadsTheClassMap) {
    EXPECT_TRUE(info.IsClassType("Shape"));
    EXPECT_TRUE(info.IsClassType("const Circle"));  // storage classes and const go first
    EXPECT_FALSE(info.IsClassType("Shape *"));
    EXPECT_FALSE(info.IsClassType("Square"));
    EXPECT_FALSE(CTypeInfo().IsClassType("Shape"));  // an unloaded module knows no class
}

// User types include predefined ones here: each row with predefined true also has user true.
// "signed int" is false in both columns, in line with its predefined code of 0.
TEST_F(TypeNames, PredefinedAndUserTypes) {
    const struct {
        const char* name;
        bool predefined;
        bool user;
    } cases[] = {
        {"int", true, true},    {"static const char *", true, true},
        {"Point", false, true}, {"union Value", false, true},
        {"Color", true, true},  // an enum has predefined code 1
        {"Shape", false, true}, {"Unknown", false, false},
        {"", false, false},     {"signed int", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(info.IsPredefinedType(c.name), c.predefined) << c.name;
        EXPECT_EQ(info.IsUserType(c.name), c.user) << c.name;
    }
}

// Without any tables loaded, the questions must give neutral answers, such as empty text, false or
// rank 0, so callers can ask before loading.
TEST(TypeInfoObject, ConstructedEmptyForAFile) {
    CTypeInfo info;
    EXPECT_EQ(info.GetCurVariantType(""), "");
    EXPECT_FALSE(info.IsArrayType(""));
    EXPECT_FALSE(info.IsBuiltinType("UINT", 0));
    EXPECT_FALSE(info.IsConstantExpr("N"));
    EXPECT_EQ(info.GetTypeRank("byte"), 0);  // file kind 100: no Java byte
}

// The copy is made first and the original is then emptied, so the copy can only answer from tables
// of its own. This holds for lists loaded with the Set calls; lists that are merely viewed stay
// shared between copies.
TEST(TypeInfoObject, CopiesShareNothing) {
    CTypeInfo original;
    original.SetTypedefList({Typedef("UINT", "unsigned int")});
    original.SetConstMap({{"N", 1}});
    original.SetCurVariant(Variable("int", "", {"2"}));

    CTypeInfo copy = original;
    original.SetTypedefList({});
    original.SetConstMap({});
    original.SetCurVariant(Variable("char"));

    EXPECT_EQ(copy.ResolveTypedef("UINT"), "unsigned int");
    EXPECT_TRUE(copy.IsConstantExpr("N * 2"));
    EXPECT_EQ(copy.GetCurVariantType(""), "int[2]");
    EXPECT_EQ(original.ResolveTypedef("UINT"), "UINT");
    EXPECT_FALSE(original.IsConstantExpr("N * 2"));

    // Assignment to an existing object takes a different route from the copy construction above,
    // so it is checked separately.
    CTypeInfo assigned;
    assigned = copy;
    EXPECT_EQ(assigned.GetCurVariantType(""), "int[2]");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
