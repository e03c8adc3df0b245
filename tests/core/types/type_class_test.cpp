// Expression type classes: the class-word walk, type matching with pointers and arrays,
// string and char types, and the predefined-type codes.

#include <gtest/gtest.h>

#include "core/stream/bren_stream.h"
#include "core/types/type_info.h"
#include "tests/core/token_test_support.h"
#include "tests/core/types/type_test_records.h"

namespace KELVO_TEST_UNIT {

namespace {

using type_test::Enum;
using type_test::Typedef;
using type_test::Variable;

// One direction of the walk: A (which may hold class words) against B.
bool Walk(CTypeInfo& info, const std::string& a, const std::string& b) {
    // Both streams are named locals, so they live until the walk returns; the tokens and end marks
    // handed to MatchTypeTokens come from them.
    BrenStream streamA(a);
    BrenStream streamB(b);
    return info.MatchTypeTokens(token_test::FirstToken(info, streamA), streamA.end(),
                                token_test::FirstToken(info, streamB), streamB.end());
}

// The order of the two texts matters: "int [ ]" accepts "int [ 10 ]", but not the other way round.
// Class words such as int_n belong in a.
struct MatchCase {
    const char* a;
    const char* b;
    bool expected;
};

// info is passed by reference and reused for the whole list, so a file kind set by the caller
// beforehand applies to each row. Failures are reported at this helper's line, which is why the
// message prints both texts.
void ExpectWalks(CTypeInfo& info, const std::vector<MatchCase>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(Walk(info, c.a, c.b), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
}

// A match needs both texts to run out together. In "unsigned int" against "unsigned" the int is
// left over, and an empty text goes only with another empty one among these rows. The bracket rule
// works in one direction: an empty pair in A covers 10 in B, but 10 in A does not cover an empty
// pair in B.
TEST(MatchTypeTokens, PlainWordsAndQualifiers) {
    CTypeInfo info;
    ExpectWalks(info,
                {
                    {"int", "int", true},
                    {"const int", "int", true},
                    {"int", "volatile int", true},
                    {"int const", "int", false},         // the trailing qualifier is met after B has ended
                    {"int const", "int  const", false},  // both skipped: the empty tokens do not compare equal
                    {"const static int", "int", false},  // static stands behind const in the skipping order
                    {"static const int", "int", true},
                    {"unsigned int", "unsigned int", true},
                    {"unsigned int", "unsigned", false},
                    {"long", "int", false},
                    {"", "", true},
                    {"", "int", false},
                    {"int", "", false},
                    {"int [ ]", "int [ 10 ]", true},  // an empty pair in A accepts any dimension
                    {"int [ 10 ]", "int [ ]", false},
                    {"int [ 10 ]", "int [ 20 ]", false},
                    {"int [ ]", "int [ 10", false},  // B never closes its bracket
                });
}

// One object answers before and after the change of file kind, so the kind is all that differs
// between the two "struct tag" checks. Under the starting kind struct counts as an ordinary word
// and the texts differ in length; under 101 it is passed over on either side.
TEST(MatchTypeTokens, TagWordsAreSkippedInCppOnly) {
    CTypeInfo info;
    EXPECT_FALSE(Walk(info, "struct tag", "tag"));
    info.SetFileKind(101);
    EXPECT_TRUE(Walk(info, "struct tag", "tag"));
    EXPECT_TRUE(Walk(info, "tag", "enum tag"));
    EXPECT_TRUE(Walk(info, "union u", "u"));
}

// Sign words change what may follow. int_n refuses a bare "long" yet takes "signed long", which
// int_l takes as well, so one type can belong to two classes. int_u needs a second word: "unsigned
// short" matches, "unsigned" alone does not. Keep these uneven rows when touching the walk.
TEST(MatchTypeTokens, IntegerClassWords) {
    CTypeInfo info;
    ExpectWalks(info, {
                          {"int_n", "int", true},
                          {"int_n", "short int", true},
                          {"int_n", "short", true},
                          {"int_n", "signed", true},
                          {"int_n", "signed int", true},
                          {"int_n", "signed long", true},
                          {"int_n", "signed short int", true},
                          {"int_n", "long", false},
                          {"int_n", "unsigned int", false},
                          {"int_n", "signed char", false},
                          {"int_u", "unsigned int", true},
                          {"int_u", "unsigned short int", true},
                          {"int_u", "unsigned short", true},
                          {"int_u", "unsigned", false},
                          {"int_u", "unsigned long", false},
                          {"int_l", "long", true},
                          {"int_l", "long int", true},
                          {"int_l", "signed long", true},
                          {"int_l", "signed long int", true},
                          {"int_l", "unsigned long", false},
                          {"int_ul", "unsigned long", true},
                          {"int_ul", "unsigned long int", true},
                          {"int_ul", "long", false},
                          {"int_ul", "unsigned int", false},
                      });
}

// Both class words must give the same answers, so they share one list, and the trace names the
// word in use when a row fails. Unlike int_u, these words take a bare "unsigned". They also take
// "short int" but not "long int", which int_l does accept.
TEST(MatchTypeTokens, LogicalClassWords) {
    CTypeInfo info;
    for (const char* word : {"int_e", "int_bool_c"}) {
        SCOPED_TRACE(word);
        ExpectWalks(info, {
                              {word, "int", true},
                              {word, "bool", true},
                              {word, "BOOL", true},
                              {word, "long", true},
                              {word, "short int", true},
                              {word, "unsigned long", true},
                              {word, "unsigned", true},
                              {word, "signed int", true},
                              {word, "unsigned short int", true},
                              {word, "unsigned char", false},
                              {word, "long int", false},  // the int is left over
                              {word, "char", false},
                              {word, "double", false},
                          });
    }
}

// A sign word counts for char_c only when char follows, so "signed char" matches and "signed int"
// does not. string_c wants char with a single star or a bracket group, or one of the string class
// names; a second star or a reference is left over and fails the match.
TEST(MatchTypeTokens, CharStringAndFloatingClassWords) {
    CTypeInfo info;
    ExpectWalks(info, {
                          {"char_c", "char", true},
                          {"char_c", "unsigned char", true},
                          {"char_c", "signed char", true},
                          {"char_c", "signed int", false},
                          {"char_c", "int", false},
                          {"char_c [ 2 ]", "char", true},  // the rest of A is passed over
                          {"string_c", "char *", true},
                          {"string_c", "char [ 20 ]", true},
                          {"string_c", "char [ ]", true},
                          {"string_c", "string", true},
                          {"string_c", "CString", true},
                          {"string_c", "char * *", false},
                          {"string_c", "string &", false},
                          {"string_c", "char", false},
                          {"string_c", "String", false},
                          {"string_c", "char [ 20", true},  // an unclosed group ends the walk at B's end
                          {"double_c", "double", true},
                          {"double_c", "float", false},
                          {"float_c", "float", true},
                          {"float_c", "double", false},
                      });
    // Changing the kind swaps the meaning of string_c instead of widening it: String now matches,
    // while "char *" and "string", both accepted above, no longer do.
    info.SetFileKind(103);
    ExpectWalks(info, {
                          {"string_c", "String", true},
                          {"string_c", "StringBuffer", true},
                          {"string_c", "char *", false},
                          {"string_c", "string", false},
                      });
}

// This question adds steps around the plain walk, so some answers differ from those above. Equal
// texts pass at once, hence "int const" matches itself here though the walk refuses a trailing
// qualifier. Arrays decay before they are compared, so dimensions 10 and 20 both become a pointer
// and agree. The class word may stand on either side.
TEST(IsIntegerExpr, MatchesBothWaysWithPointerAndArrayRules) {
    CTypeInfo info;
    const MatchCase cases[] = {
        {"int", "int_n", true},
        {"int_n", "int", true},
        {"char *", "int_n", true},  // an address goes with the plain integer words
        {"int", "char [ 4 ]", true},
        {"char *", "int_e", false},
        {"int [ ]", "int [ 10 ]", true},  // both become " int *"
        {"int [ 10 ]", "int [ 20 ]", true},
        {"(int)", "int", true},
        {"int const", "int const", true},  // equal texts
        {"const int", "int", true},
        {"long", "int", false},
        {"char *", "char *", true},
        {"char *", "const char*", true},
        {"char *", "int *", false},
        {"string_c", "char [ 8 ]", true},  // the array decays to " char *" first
        {"string_c", "char *", true},
    };
    for (const auto& c : cases) EXPECT_EQ(info.IsIntegerExpr(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

// With no variable loaded, empty text has no type to offer and the answer is false. Once an int
// variable with dimension 3 is current, the same empty text stands for it, and it goes with int
// just as an address does in the test above.
TEST(IsIntegerExpr, EmptyTextFollowsTheCurrentVariable) {
    CTypeInfo info;
    EXPECT_FALSE(info.IsIntegerExpr("", "int"));
    info.SetCurVariant(Variable("int", "", {"3"}));
    EXPECT_TRUE(info.IsIntegerExpr("", "int"));
}

// Each outermost bracket group gives one star, whatever it holds: a[2][3] gives two, while x[a[2]]
// gives one because the inner pair belongs to the outer group. Non-empty results start with a
// blank and put single blanks between tokens, so code that compares the text must expect that
// form.
TEST(DecayArrayType, BracketGroupsBecomeStars) {
    CTypeInfo info;
    EXPECT_EQ(info.DecayArrayType("char [ 10 ]"), " char *");
    EXPECT_EQ(info.DecayArrayType("int a[2][3]"), " int a * *");
    EXPECT_EQ(info.DecayArrayType("int x[a[2]]"), " int x *");
    EXPECT_EQ(info.DecayArrayType("int [ 3"), " int *");  // unclosed: the group runs to the end
    EXPECT_EQ(info.DecayArrayType(""), "");
}

// IsCharType asks for a char array, not for a char: exactly one bracket group must follow the
// word, so plain "char" and "char[2][3]" both fail. IsCharPointerType wants exactly one star with
// nothing after it, so "char * p" fails. No row satisfies both.
TEST(StringTypes, IsCharTypeAndIsCharPointerType) {
    CTypeInfo info;
    const struct {
        const char* text;
        bool charArray;
        bool charPointer;
    } cases[] = {
        {"char[8]", true, false},
        {"char [N]", true, false},
        {"static char [ 16 ]", true, false},
        {"char", false, false},
        {"char *", false, true},
        {"char*", false, true},
        {"const char *", false, true},
        {"char **", false, false},
        {"char * p", false, false},
        {"char[2][3]", false, false},
        {"wchar_t[4]", false, false},
        {"char []", true, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(info.IsCharType(c.text), c.charArray) << c.text;
        EXPECT_EQ(info.IsCharPointerType(c.text), c.charPointer) << c.text;
    }
}

TEST(StringTypes, IsStringType) {
    CTypeInfo info;
    // PSTR stands for char with a star and NAME for char with dimension 32, so both count as
    // strings only through their typedefs. CString is deliberately typedefed to int: it must still
    // answer true, which shows that the typedef does not override the class name.
    info.SetTypedefList(
        {Typedef("PSTR", "char", "*"), Typedef("NAME", "char", "", {"32"}), Typedef("CString", "int")});
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"unsigned char *", true},
        {"char [ 16 ]", true},
        {"char *", true},
        {"PSTR", true},
        {"NAME", true},
        {"CString", true},
        {"string", true},
        {"act_string", true},
        {"char", false},
        {"int *", false},
        {"char **", false},
        {"unsigned char", false},
    };
    for (const auto& c : cases) EXPECT_EQ(info.IsStringType(c.text), c.expected) << c.text;
    info.SetFileKind(103);
    EXPECT_TRUE(info.IsStringType("CString"));  // in every file kind
}

// Code 0 means that no predefined type was recognised. For int, long, float and double the array
// code is the plain code plus 10 and the pointer code plus 20, as in 3, 13, 23 for float. Other
// types break that pattern, for example char with 5, 7 and 6, so a code cannot be worked out from
// the base type. Spelling matters too: "short int *" gives 21 but "short *" gives 0.
TEST(PredefinedTypeCode, Table) {
    CTypeInfo info;
    info.SetEnumList({Enum("enum Color", {"RED"})});
    // WORD has no code of its own and gets 1 through its typedef. wchar_t has the same typedef but
    // must keep 37, so its own name has to win over what it stands for.
    info.SetTypedefList({Typedef("WORD", "unsigned short"), Typedef("wchar_t", "unsigned short")});
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"unsigned long", 2},
        {"long int", 0},
        {"short *", 0},
        {"short int *", 21},
        {"int * p", 21},
        {"char", 5},
        {"const char *", 6},
        {"long double", 9},
        {"unsigned char *", 0},
        {"signed int", 0},
        {"Color", 1},
        {"enum Color", 1},
        {"string", 0},
        {"", 0},
        {"char [4]", 7},
        {"int", 1},
        {"int [2]", 11},
        {"int x", 0},
        {"float", 3},
        {"float [3]", 13},
        {"float *", 23},
        {"double", 4},
        {"double [3]", 14},
        {"double *", 24},
        {"bool", 18},
        {"bool [2]", 20},
        {"bool *", 29},
        {"short", 1},
        {"short int", 1},
        {"short int [2]", 11},
        {"short long", 0},
        {"long", 2},
        {"long [3]", 12},
        {"long *", 22},
        {"long long", 32},
        {"long long [2]", 34},
        {"long long *", 33},
        {"long long x", 0},
        {"long double [2]", 36},
        {"long double *", 35},
        {"long double x", 0},
        {"unsigned", 1},
        {"unsigned char", 8},
        {"unsigned int", 1},
        {"unsigned short", 1},
        {"unsigned int *", 0},
        {"unsigned long [2]", 12},
        {"unsigned long *", 0},
        {"unsigned [2]", 0},
        {"unsigned x", 0},
        {"static int", 1},
        {"WORD", 1},
        {"wchar_t", 37},
        {"wchar_t [8]", 38},
        {"wchar_t *", 39},
        {"BOOL", 0},
        {"CString", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(info.GetPredefinedTypeCode(c.text), c.expected) << c.text;
}

// string, CString and BOOL have codes under this kind, although the previous test gets 0 for them
// under the starting kind. Array and pointer codes follow no common step here either: BOOL is 17,
// 19 and 30.
TEST(PredefinedTypeCode, CppClassWords) {
    CTypeInfo info;
    info.SetFileKind(101);
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"string", 15},    {"string [2]", 25}, {"string *", 27}, {"CString", 16}, {"CString [2]", 26},
        {"CString *", 28}, {"BOOL", 17},       {"BOOL [2]", 19}, {"BOOL *", 30},  {"string &", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(info.GetPredefinedTypeCode(c.text), c.expected) << c.text;
}

// "int" and 252 blanks fill all 255 characters, so a star after them is cut off and the text reads
// as plain int, code 1. With 251 blanks the star is the 255th character, still counts, and gives
// the pointer code 21. Text of 5000 characters must be cut in the same way.
TEST(PredefinedTypeCode, ReadsAtMost255Characters) {
    CTypeInfo info;
    const std::string padded = "int" + std::string(252, ' ');
    EXPECT_EQ(info.GetPredefinedTypeCode(padded + "*"), 1);  // the star lies past the buffer
    EXPECT_EQ(info.GetPredefinedTypeCode("int" + std::string(251, ' ') + "*"), 21);
    EXPECT_EQ(info.GetPredefinedTypeCode(std::string(5000, 'x')), 0);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
