// Type texts of the type module: storage classes, signedness, declarators, typedefs,
// the current variable, numeric literals and the pointer and array tests.

#include <gtest/gtest.h>

#include "core/stream/bren_stream.h"
#include "core/types/type_info.h"
#include "tests/core/types/type_test_records.h"

namespace KELVO_TEST_UNIT {

namespace {

using type_test::TextCase;
using type_test::Typedef;
using type_test::Variable;

// Only one const goes, and parentheses around the whole text go at every depth, unlike in
// SkipLeadingParens, which takes one layer. A text that is nothing but a storage class becomes
// empty.
TEST(TypeText, StripStorageClass) {
    const TextCase cases[] = {
        {"static const unsigned int", "unsigned int"},
        {"extern", ""},
        {"static", ""},
        {"int const", "int"},
        {"const char * const", "char * const"},  // a second const stays
        {"( char )", " char"},                   // the blank after "(" stays
        {"((int))", "int"},
        {"  register int  ", "int"},
        {"volatile unsigned", "unsigned"},
        {"auto int", "int"},
        {"unsigned static int", "int"},  // text before a storage class goes with it
        {"int", "int"},
        {"", ""},
        {"extern int *", "int *"},
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.StripStorageClass(c.in), c.expected) << '"' << c.in << '"';
}

// Storage class and const go first, then the sign word, so "static unsigned int" ends as "int".
// The result no longer tells signed from unsigned.
TEST(TypeText, StripSignedness) {
    const TextCase cases[] = {
        {"unsigned long", "long"},
        {"signed char", "char"},
        {"unsigned", "unsigned"},  // no blank after it: stays
        {"static unsigned int", "int"},
        {"const signed short", "short"},
        {"int", "int"},
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.StripSignedness(c.in), c.expected) << '"' << c.in << '"';
}

// The cut falls at the first "*", "&" or "[" past the first position, and blanks around the rest
// are trimmed. "char * &r" is cut at the star, so the reference goes with it.
TEST(TypeText, StripDeclarators) {
    const TextCase cases[] = {
        {"unsigned char *p[4]", "unsigned char"},
        {"*p", "*p"},  // a mark in the first position is not cut
        {"char&", "char"},
        {"int a[3]", "int a"},
        {"char * &r", "char"},
        {"  int", "int"},
        {"[3]", "[3]"},
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.StripDeclarators(c.in), c.expected) << '"' << c.in << '"';
}

class TypedefFixture : public ::testing::Test {
protected:
    // This runs on a new fixture object before each test, so a test that loads another list does
    // not affect the rest. "Grid" has both a pointer and a dimension, to fix their order in the
    // resolved text.
    void SetUp() override {
        info.SetTypedefList({
            Typedef("UINT", "unsigned int"), Typedef("PSTR", "char", "*"),
            Typedef("Buf", "char", "", {"16", "-1"}), Typedef("Grid", "int", "*", {"3"}),
            Typedef("UINT", "unsigned long"),  // only the first record of a name counts
        });
    }
    CTypeInfo info;
};

// The resolved text is the type, a blank, the declarator and then the dimensions, as "int *[3]"
// for "Grid". An unknown name comes back, though still stripped of leading blanks.
TEST_F(TypedefFixture, ResolveTypedefFollowsOneLevel) {
    const TextCase cases[] = {
        {"UINT", "unsigned int"}, {"static const UINT", "unsigned int"},
        {"PSTR", "char *"},       {"Buf", "char[16][]"},
        {"Grid", "int *[3]"},     {"Other", "Other"},
        {"  int", "int"},
    };
    for (const auto& c : cases) EXPECT_EQ(info.ResolveTypedef(c.in), c.expected) << c.in;
}

// A and B name each other, so a lookup that followed the chain to its end would never finish. Each
// call takes one step, and a caller that wants more has to bound its own loop.
TEST_F(TypedefFixture, ResolveTypedefDoesNotChaseChains) {
    info.SetTypedefList({Typedef("A", "B"), Typedef("B", "A")});
    EXPECT_EQ(info.ResolveTypedef("A"), "B");
    EXPECT_EQ(info.ResolveTypedef(info.ResolveTypedef("A")), "A");
}

// The declarator is split off, the base looked up, and the rest put back, so "UINT *p" keeps its "
// *p". "PSTR" gives "char*" here but "char *" from ResolveTypedef, so results of the two should be
// compared with TypeTextsEqual and not as strings.
TEST_F(TypedefFixture, GetUltimateType) {
    const struct {
        const char* in;
        int keep;
        const char* expected;
    } cases[] = {
        {"UINT", 0, "unsigned int"},
        {"(UINT)", 0, "unsigned int"},
        {"PSTR", 0, "char*"},  // the declarator part is appended without a blank
        {"Buf", 0, "char[16][]"},
        {"UINT *p", 0, "unsigned int *p"},
        {"UINT &", 0, "unsigned int &"},
        {"UINT[2]", 0, "unsigned int[2]"},
        {"UINT a[2]", 0, "UINT a[2]"},  // the name stays with the type: no typedef of that text
        {"const UINT", 0, "unsigned int"},
        {"const UINT", 1, "const UINT"},  // kept qualifiers hide the typedef name
        {"int", 0, "int"},
        {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(info.GetUltimateType(c.in, c.keep), c.expected) << c.in;
}

// A multimap keeps equal keys in the order of insertion, so the first "size_t" record, "unsigned
// long", is the one that answers.
TEST_F(TypedefFixture, GetUltimateTypeFallsBackToTheNameMap) {
    std::multimap<std::string, TypedefData> byName;
    byName.insert({"size_t", Typedef("size_t", "unsigned long")});
    byName.insert({"size_t", Typedef("size_t", "unsigned int")});
    byName.insert({"UINT", Typedef("UINT", "short")});
    info.SetNameMap(byName);
    EXPECT_EQ(info.GetUltimateType("size_t", 0), "unsigned long");
    EXPECT_EQ(info.GetUltimateType("UINT", 0), "unsigned int");  // the list comes first
    EXPECT_EQ(info.ResolveTypedef("size_t"), "size_t");          // the name map is not read there
}

// A subscript in the argument takes the last dimension away: for {"3", "-1"} the full type is
// "int[3][]" and "a[i]" gives "int[3]". The text before the bracket is not compared with the
// variable's name, which is "v" here.
TEST(TypeText, GetCurVariantType) {
    CTypeInfo info;
    info.SetCurVariant(Variable("int", "", {"3", "-1"}));
    EXPECT_EQ(info.GetCurVariantType(""), "int[3][]");
    EXPECT_EQ(info.GetCurVariantType("a"), "int[3][]");
    EXPECT_EQ(info.GetCurVariantType("a[i]"), "int[3]");
    EXPECT_EQ(info.GetCurVariantType("a[i][j]"), "int[3]");  // one dimension is taken away at most

    info.SetCurVariant(Variable("char", "**"));
    EXPECT_EQ(info.GetCurVariantType(""), "char **");
    EXPECT_EQ(info.GetCurVariantType("p[1]"), "char **");  // no dimension to take away

    // A dimension is printed as its text and not evaluated, so an expression survives unchanged.
    info.SetCurVariant(Variable("unsigned int", "*", {"N + 1"}));
    EXPECT_EQ(info.GetCurVariantType(""), "unsigned int *[N + 1]");
}

// The language number picks the rules. With 7, "1.5f" passes while "1e5" and "0x1F" fail; with 100
// it is the other way round. The test is a loose one: "1x2" and "1.2.3" pass with 100, so a true
// answer does not mean that the text converts to a number.
TEST(TypeText, IsNumericLiteral) {
    const struct {
        const char* text;
        int language;
        bool expected;
    } cases[] = {
        {"0x1F", 100, true},  {"10UL", 100, true}, {"1e5", 100, true},      {"3.14", 100, true},
        {"0", 100, true},     {"0xfe", 100, true}, {"0XABCDEF", 101, true}, {"12u", 1, true},
        {"1.5f", 100, false}, {".5", 100, false},  {"10ULL", 100, false},   {"", 100, false},
        {"1.", 100, false},   {"1e", 100, false},  {"x1", 100, false},      {"1x2", 100, true},
        {"12x", 100, false},  {"1AF", 100, false}, {"1.2.3", 100, true},    {"1e+5", 100, false},
        {"42", 7, true},      {"3.14", 7, true},   {"1.5f", 7, true},       {"1e5", 7, false},
        {"0x1F", 7, false},   {"", 7, false},      {".5", 7, false},        {"1.", 7, false},
    };
    CTypeInfo info;
    for (const auto& c : cases) {
        EXPECT_EQ(info.IsNumericLiteral(c.text, c.language), c.expected) << c.text << " / " << c.language;
    }
}

// An empty text asks about the current variable, so the same question changes its answer once a
// variable with dimensions is set.
TEST(TypeText, IsArrayType) {
    CTypeInfo info;
    EXPECT_TRUE(info.IsArrayType("int[3]"));
    EXPECT_TRUE(info.IsArrayType("char b[]"));
    EXPECT_FALSE(info.IsArrayType("int"));
    EXPECT_FALSE(info.IsArrayType("int *"));
    EXPECT_FALSE(info.IsArrayType(""));  // the current variable has no dimensions
    info.SetCurVariant(Variable("int", "", {"4"}));
    EXPECT_TRUE(info.IsArrayType(""));
}

// The mode matters only for a single character pointer, which counts with 1 and not with 0; "char
// **" counts with both. An empty text again means the current variable, whose type and pointer
// marks are judged together.
TEST(TypeText, IsPointerOrCharType) {
    CTypeInfo info;
    const struct {
        const char* text;
        bool mode1;
        bool other;
    } cases[] = {
        {"char *", true, false},  // a plain character pointer is a string
        {"char **", true, true}, {"int *", true, true},      {"int &", true, true},
        {"int", false, false},   {"char  *  ", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(info.IsPointerOrCharType(c.text, 1), c.mode1) << c.text;
        EXPECT_EQ(info.IsPointerOrCharType(c.text, 0), c.other) << c.text;
    }
    info.SetCurVariant(Variable("char", "*"));
    EXPECT_TRUE(info.IsPointerOrCharType("", 1));
    EXPECT_FALSE(info.IsPointerOrCharType("", 0));
    info.SetCurVariant(Variable("long", "&"));
    EXPECT_TRUE(info.IsPointerOrCharType("", 0));
}

// The mark alone decides, wherever it stands, and array brackets do not count.
TEST(TypeText, HasPointerOrReference) {
    CTypeInfo info;
    EXPECT_TRUE(info.HasPointerOrReference("int *"));
    EXPECT_TRUE(info.HasPointerOrReference("&r"));
    EXPECT_FALSE(info.HasPointerOrReference("int [3]"));
}

TEST(TypeText, GetRangeTextCrossesBlocks) {
    // A stream of one block more than full: the range runs over the block end.
    std::string text(37268 - 3, 'a');
    // With 37265 letters in front, "xyz" fills the last three places of the first block and "123"
    // opens the next.
    text += "xyz123";
    FILE* file = tmpfile();
    // The test has to stop here on failure, since writing to a null file is undefined.
    ASSERT_NE(file, nullptr);
    fwrite(text.data(), 1, text.size(), file);
    // Going from writing to reading needs a reposition, and without it the stream would start at
    // the end of the file.
    rewind(file);
    BrenStream stream(file);
    // The file is closed before the text is read back, so the stream must hold its own copy by
    // then.
    fclose(file);

    BrenStream::iterator from = stream.begin();
    for (size_t i = 0; i < 37268 - 3; ++i) ++from;
    CTypeInfo info;
    EXPECT_EQ(info.GetRangeText(from, stream.end()), "xyz123");
    // A range whose ends are equal is empty, even though it starts on a valid character.
    EXPECT_EQ(info.GetRangeText(from, from), "");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
