// Arithmetic ranks, common types, type-text parts and the predicates on type and
// expression texts.

#include <gtest/gtest.h>

#include "core/types/type_info.h"
#include "tests/core/types/type_test_records.h"

namespace KELVO_TEST_UNIT {

namespace {

using type_test::TextCase;
using type_test::Typedef;

// Pairs a type text with its expected rank. Two tests share it, and a rank of 0 stands for a text
// that has none.
struct RankCase {
    const char* type;
    int rank;
};

// The rank table: each type text has its rank and each rank reads back as its text.
TEST(TypeRank, TableReadsBothWays) {
    // Both directions are compared, so a row needs the spelling that GetRankTypeText gives back.
    // "unsigned" also ranks 16 but would read back as "unsigned int", so it belongs in the next
    // test and not here.
    const RankCase table[] = {
        {"QK_ADDR_TYPE", 5},    {"long double", 11}, {"double", 12},        {"float", 13},
        {"unsigned long", 14},  {"long", 15},        {"unsigned int", 16},  {"int", 17},
        {"unsigned short", 18}, {"short", 19},       {"unsigned char", 20}, {"char", 21},
    };
    CTypeInfo info;
    for (const auto& c : table) {
        EXPECT_EQ(info.GetTypeRank(c.type), c.rank) << c.type;
        EXPECT_EQ(info.GetRankTypeText(c.rank), c.type) << c.rank;
    }
    // Ranks without a text give an empty string: 7 falls in the gap between 5 and 11, and 23 lies
    // past the end. 22 is left out because JavaByte below gives it a meaning.
    for (int unknown : {0, -1, 7, 23}) EXPECT_EQ(info.GetRankTypeText(unknown), "") << unknown;
}

// These texts have a rank without being the table's own spelling, or have none at all. A pointer,
// array or reference ranks 17 whatever its base: "char *" is 17 although "char" is 21, and "long
// &" is 17 although "long" is 15. The class words with an underscore map onto table ranks, so
// "int_l" shares 15 with "long".
TEST(TypeRank, ClassWordsAndOtherTypes) {
    const RankCase cases[] = {
        {"unsigned", 16},  {"signed int", 0},  {"bool", 0},    {"char *", 17},   {"int [ 4 ]", 17},
        {"long &", 17},    {"int_n", 17},      {"int_l", 15},  {"int_u", 16},    {"int_ul", 14},
        {"int_e", 14},     {"int_bool_c", 14}, {"char_c", 20}, {"double_c", 12}, {"float_c", 13},
        {"const int", 17}, {"(short)", 19},    {"byte", 0},    {"", 0},          {"struct S", 0},
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.GetTypeRank(c.type), c.rank) << c.type;
}

// The file kind decides whether "byte" is a type. It ranks 0 in the test above, where no kind is
// set, and 22 once the kind is 103, so SetFileKind has to come before the questions. Ranks of
// other types such as "int" do not move.
TEST(TypeRank, JavaByte) {
    CTypeInfo info;
    info.SetFileKind(103);
    EXPECT_EQ(info.GetTypeRank("byte"), 22);
    EXPECT_EQ(info.GetRankTypeText(22), "byte");
    EXPECT_EQ(info.GetTypeRank("int"), 17);
}

// The smaller rank number wins, and the answer is that rank's table text, not the text passed in.
// "char_c" (20) with "int_n" (17) gives 17 and so "int"; "unsigned" (16) with "int" (17) gives
// "unsigned int". There is no promotion to int: "char" with "short" stays "short". If either side
// is not arithmetic the result is empty, even for "long double", which does have a rank.
TEST(CommonType, LowerRankWins) {
    const struct {
        const char* a;
        const char* b;
        const char* common;
    } cases[] = {
        {"int", "int", "int"},
        {"int", "long", "long"},
        {"unsigned int", "long", "long"},
        {"int_n", "double", "double"},
        {"char", "short", "short"},
        {"char *", "double", "double"},
        {"long double", "int", ""},  // not arithmetic by IsArithmeticType
        {"unsigned", "int", "unsigned int"},
        {"char_c", "int_n", "int"},
        {"float_c", "int_l", "float"},
        {"struct S", "int", ""},
        {"bool", "int", ""},
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.GetCommonType(c.a, c.b), c.common) << c.a << " / " << c.b;
}

// The three predicates are independent, and none can be worked out from another or from the rank.
// "unsigned" is arithmetic and integer, "unsigned int" is arithmetic only, "signed" is integer
// only, and "unsigned char" is none of them although it ranks 20. A caller has to ask the exact
// question it needs.
TEST(TypePredicates, ArithmeticFloatAndInt) {
    const struct {
        const char* type;
        bool arithmetic;
        bool floating;
        bool integer;
    } cases[] = {
        {"int", true, false, true},
        {"const int", true, false, true},
        {"unsigned int", true, false, false},
        {"unsigned", true, false, true},
        {"signed", false, false, true},
        {"signed int", false, false, true},
        {"long double", false, true, false},
        {"double", true, true, false},
        {"float_c", true, true, false},
        {"double_c", true, true, false},
        {"float_n", false, true, false},
        {"int00_n", false, false, true},
        {"double *", true, false, false},
        {"char", true, false, false},
        {"unsigned char", false, false, false},
        {"bool", false, false, false},
        {"int_n", true, false, false},
        {"char [3]", true, false, false},
        {"static long", true, false, true},
        {"short", true, false, true},
    };
    CTypeInfo info;
    for (const auto& c : cases) {
        EXPECT_EQ(info.IsArithmeticType(c.type), c.arithmetic) << c.type;
        EXPECT_EQ(info.IsFloatType(c.type), c.floating) << c.type;
        EXPECT_EQ(info.IsIntType(c.type), c.integer) << c.type;
    }
}

// IsSameType drops storage classes and const before comparing, while TypeTextsEqual compares the
// tokens as given. Neither knows synonyms, so "unsigned" and "unsigned int" differ here although
// both rank 16.
TEST(TypePredicates, SameTypeComparesTokens) {
    CTypeInfo info;
    EXPECT_TRUE(info.IsSameType("const char *", "char*"));
    EXPECT_FALSE(info.IsSameType("unsigned", "unsigned int"));
    EXPECT_TRUE(info.IsSameType("static int", "int"));
    EXPECT_TRUE(info.TypeTextsEqual("char*", "char *"));
    EXPECT_TRUE(info.TypeTextsEqual("unsigned int", "unsigned  int"));
    // One token list being the start of the other is not enough; both must end together.
    EXPECT_FALSE(info.TypeTextsEqual("int", "int *"));
    EXPECT_FALSE(info.TypeTextsEqual("", "int"));
    EXPECT_TRUE(info.TypeTextsEqual("", ""));
}

// The flag decides whether typedefs are followed: "UINT" passes with 0, where it leads to
// "unsigned int", and fails with 1. One pair of parentheses is looked through, so "(int)" passes
// and "((char))" does not.
TEST(TypePredicates, IsBuiltinType) {
    CTypeInfo info;
    info.SetTypedefList({Typedef("UINT", "unsigned int")});
    const struct {
        const char* text;
        int flag;
        bool expected;
    } cases[] = {
        {"(int)", 0, true},  {"int", 1, true},   {"BOOL", 1, true},      {"bool", 0, true},
        {"UINT", 0, true},   {"UINT", 1, false}, {"unsigned", 0, false}, {"byte", 0, false},
        {"int *", 0, false}, {"", 0, false},     {"((char))", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(info.IsBuiltinType(c.text, c.flag), c.expected) << c.text << " " << c.flag;
    // The kind changes only after the loop, because the "byte" row there expects the answer for
    // the default kind.
    info.SetFileKind(103);
    EXPECT_TRUE(info.IsBuiltinType("byte", 1));
}

// One outer pair goes, and only when the first "(" is closed by the last character other than
// blanks. "(a) + (b)" therefore stays whole, since its first parenthesis closes early, and
// "((int))" loses a single layer. Inside the pair the leading blank is dropped but the trailing
// one is kept, as "( char * )" shows. Unclosed text comes back unchanged.
TEST(TypeParts, SkipLeadingParens) {
    const TextCase cases[] = {
        {"(int)", "int"},
        {"((int))", "(int)"},
        {"(int)x", "(int)x"},
        {"(a) + (b)", "(a) + (b)"},
        {"( char * )", "char * "},
        {"int", "int"},
        {"(", "("},
        {"(int", "(int"},
        {"()", ""},
        {"", ""},
        {"  (long)  ", "long"},
        {"(f(x))", "f(x)"},
        {"  long  ", "  long  "},  // without a parenthesis the text comes back as it is
        {"/* ( */ int", "/* ( */ int"},
    };
    CTypeInfo info;
    // The quotes in the message make blanks at either end visible when a row fails.
    for (const auto& c : cases) EXPECT_EQ(info.SkipLeadingParens(c.in), c.expected) << '"' << c.in << '"';
}

// The result is the first run of "*" after the base type, with blanks and tabs between the marks
// left out. Another word ends the run, so "char * const *" gives one mark and not two. A mark in
// the first position or behind a bracket does not count.
TEST(TypeParts, GetPointerPart) {
    const TextCase cases[] = {
        {"char * *p", "**"}, {"*p", ""},      {"int a[2] *", ""}, {"char * const *", "*"},
        {"int", ""},         {"int**", "**"}, {"int *\t*", "**"}, {"", ""},
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.GetPointerPart(c.in), c.expected) << '"' << c.in << '"';
}

// The text is cut at the first "*" or "[" that is not in the first position, then trimmed at the
// end. In "*p[2]" the leading mark is passed over and the bracket cuts, which leaves "*p". A
// variable name before a bracket stays, so "int a[3]" gives "int a" and not a bare type.
TEST(TypeParts, GetBaseTypePart) {
    const TextCase cases[] = {
        {"unsigned char *p[4]", "unsigned char"},
        {"(char *)", "char"},
        {"int", "int"},
        {"int a[3]", "int a"},
        {"*p", "*p"},
        {"long  ", "long"},
        {"[3]", "[3]"},
        {"*p[2]", "*p"},
        {"", ""},
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.GetBaseTypePart(c.in), c.expected) << '"' << c.in << '"';
}

// An empty list and a list with one empty text mean different things: "int" has no dimension,
// while "char b[]" has one without a size. Inner brackets belong to the outer dimension, so
// "x[a[2]]" gives the single entry "a[2]". An unclosed bracket adds nothing.
TEST(TypeParts, GetArrayDims) {
    const struct {
        const char* in;
        std::vector<std::string> dims;
    } cases[] = {
        {"int a[3][N + 1]", {"3", "N + 1"}},
        {"char b[]", {""}},
        {"x[a[2]]", {"a[2]"}},
        {"int a[ 4 ]", {"4 "}},
        {"int", {}},
        {"[3]", {}},  // a bracket in the first position opens nothing
        {"int a[3", {}},
        {"int a[2]][4]", {"2", "4"}},  // a stray "]" between dimensions closes nothing
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.GetArrayDims(c.in), c.dims) << c.in;
}

// The answer is one word, so signedness and pointer marks are lost: "unsigned long x" and "long
// int" both give "long". When only modifiers or marks are left, or the text is empty, the answer
// falls back to "int", as C reads a lone "unsigned".
TEST(TypeParts, ParseBaseType) {
    const TextCase cases[] = {
        {"unsigned long x", "long"},
        {"const struct tag *p", "tag"},
        {"unsigned", "int"},
        {"static int n", "int"},
        {"long double d", "double"},
        {"long int", "long"},
        {"", "int"},
        {"char *", "char"},
        {"register unsigned short s", "short"},
        {"* & const", "int"},
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.ParseBaseType(c.in), c.expected) << '"' << c.in << '"';
}

// Words are matched as whole tokens, so "const" is not found inside "constant", and operators such
// as "<<" count as tokens too.
TEST(TextWords, HasTokenAndRemoveToken) {
    CTypeInfo info;
    EXPECT_TRUE(info.HasToken("const int", "const"));
    EXPECT_FALSE(info.HasToken("constant x", "const"));
    EXPECT_TRUE(info.HasToken("a<<b", "<<"));
    EXPECT_FALSE(info.HasToken("", "int"));
    EXPECT_TRUE(info.HasToken("unsigned int", "int"));
    EXPECT_FALSE(info.HasToken("int", "unsigned"));
    EXPECT_FALSE(info.HasToken("/* const */ int", "const"));  // a comment holds no token

    // Every occurrence goes, not just the first. Because a text made of the word alone comes back
    // unchanged, the result may still contain the word, and callers cannot rely on its absence.
    const struct {
        const char* text;
        const char* word;
        const char* expected;
    } cases[] = {
        {"const int", "const", "int"},
        {"int const x", "const", "int  x"},  // both blanks stay
        {"const", "const", "const"},         // nothing left: the text comes back
        {"", "const", ""},
        {"const char * const p", "const", "char *  p"},
        {"int x", "const", "int x"},
        {"  int x", "int", "x"},
        {"constant", "const", "constant"},
    };
    for (const auto& c : cases) EXPECT_EQ(info.RemoveToken(c.text, c.word), c.expected) << c.text;
}

// A text passes unless something in it rules it out, which is why the empty text is numeric here
// while IsConstantExpr below refuses it. Character and string literals and ordinary names rule it
// out.
TEST(ExpressionTexts, IsNumericExpr) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"3 + 4 * 2", true}, {"3 + n", false}, {"'a'", false},     {"\"s\"", false},
        {"", true},          {"_x + 1", true}, {"(1 << 3)", true}, {"1.5e3", true},
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.IsNumericExpr(c.text), c.expected) << c.text;
}

// A name counts as constant only when the map lists it, so "2 * N" changes its answer after
// SetConstMap, and "N + M" fails because M is absent. Character literals pass here, unlike in
// IsNumericExpr.
TEST(ExpressionTexts, IsConstantExpr) {
    CTypeInfo info;
    EXPECT_FALSE(info.IsConstantExpr("2 * N"));
    EXPECT_TRUE(info.IsConstantExpr("2 * 8"));
    EXPECT_FALSE(info.IsConstantExpr(""));
    EXPECT_FALSE(info.IsConstantExpr("\"abc\""));
    EXPECT_TRUE(info.IsConstantExpr("_x + 1"));  // a name that begins with "_" passes
    // The two function names are put in the map so that their refusal below cannot be explained by
    // a missing entry.
    info.SetConstMap({{"N", 1}, {"modf", 1}, {"frexp", 1}});
    EXPECT_TRUE(info.IsConstantExpr("2 * N"));
    EXPECT_TRUE(info.IsConstantExpr("'a' + N"));
    EXPECT_FALSE(info.IsConstantExpr("modf"));
    EXPECT_FALSE(info.IsConstantExpr("frexp(N)"));
    EXPECT_FALSE(info.IsConstantExpr("N + M"));
}

// Without a decimal point only the exact digit "0" passes, so "00", "0x0" and "0L" fail. With a
// point the value decides: "00.000" and "0x0.0" are zero and pass, "0.5" is not. "1.0e99999" is
// too large for a double and must not be taken for zero. The words are case-sensitive, so "Null"
// fails.
TEST(ExpressionTexts, IsNullPointerConstant) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"NULL", true},      {"null", true},       {"0", true},      {"QK_ADDR_0", true}, {"QK_ADDR_1", false},
        {"QK_ADDR_", false}, {"0.0", true},        {"00.000", true}, {"0L", false},       {"0x0", false},
        {"00", false},       {"0.0f", false},      {"0.5", false},   {"", false},         {"0.0L", true},
        {"0.0e5", true},     {"1.0e99999", false}, {"0x0.0", true},  {"0x1.0", false},    {"Null", false},
    };
    CTypeInfo info;
    for (const auto& c : cases) EXPECT_EQ(info.IsNullPointerConstant(c.text), c.expected) << c.text;
}

// Type texts come from source: comments, directives, unclosed literals, bytes above 127
// and texts longer than one stream block are read without harm.
TEST(TypeTextRobustness, OddTextsAnswerSensibly) {
    CTypeInfo info;
    // These are std::string and not const char* because the last entry begins with a zero byte,
    // which would end a C string at once.
    const std::string odd[] = {
        "int /* unclosed",
        "#include <x>\nint",
        "\"unclosed",
        "'",
        "int\n*",
        "\xb0\xa1 int",
        "(((",
        ")))",
        "[[[",
        "]]]",
        "int [ [ ]",
        "char_c [",
        std::string(1, '\0') + "int",
    };
    // The answers are dropped on purpose: the loop only requires that each call returns. The same
    // object then answers the checks below, so these odd texts must not leave state behind that
    // changes later answers.
    for (const std::string& text : odd) {
        SCOPED_TRACE(text);
        info.GetTypeRank(text);
        info.GetCommonType(text, "int");
        info.GetPredefinedTypeCode(text);
        info.IsStringType(text);
        info.DecayArrayType(text);
        info.RemoveToken(text, "int");
        info.GetArrayDims(text);
        info.SkipLeadingParens(text);
        info.GetUltimateType(text, 0);
        info.IsConstantExpr(text);
    }
    EXPECT_EQ(info.GetTypeRank("int /* unclosed"), 17);
    EXPECT_EQ(info.GetTypeRank("int\n*"), 17);
    EXPECT_EQ(info.GetTypeRank("\"unclosed"), 0);
    EXPECT_EQ(info.GetTypeRank("\xb0\xa1 int"), 0);
    EXPECT_EQ(info.GetPredefinedTypeCode("#include <x>\nint"), 1);  // the directive line is passed over
    EXPECT_EQ(info.SkipLeadingParens("((("), "(((");
    EXPECT_TRUE(info.HasToken("int /* const */ x", "x"));
    EXPECT_FALSE(info.HasToken("int /* const */ x", "const"));  // comments are passed over
    EXPECT_TRUE(info.IsIntegerExpr("int\n", "int"));
    EXPECT_EQ(info.GetLine(), 0);  // questions count no lines

    // The blanks push both words past the first stream block. The count has to stay above the
    // block size, or the test no longer crosses a block end.
    const std::string longText = std::string(40000, ' ') + "unsigned long";
    EXPECT_TRUE(info.HasToken(longText, "long"));
    EXPECT_EQ(info.GetTypeRank(longText), 14);
    EXPECT_TRUE(info.TypeTextsEqual(longText, "unsigned long"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
