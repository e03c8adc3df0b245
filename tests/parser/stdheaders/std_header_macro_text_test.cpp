// The macro texts of the built-in headers, followed by word substitution:
// chains of object-like macros end where the headers mean them to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "std_header_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using stdheader_test::Apply;
using stdheader_test::Build;
using stdheader_test::Built;
using stdheader_test::EvalOrOfLiterals;
using stdheader_test::Expand;
using stdheader_test::First;
using stdheader_test::InOrder;

// Builds headers by number and compares the resulting macro texts, character by character, with
// expected strings. A test takes a Built snapshot, looks a name up with First and reads the stored
// text as it is, or lets Expand follow object-like chains or Apply fill in a function-like body.
// The format macros are also compared, in order of addition, with a list generated from a rule. No
// state passes between tests; the last one alone hands the macro map of one build to the next.
struct ExpansionCase {
    int id;
    const char* name;
    const char* expected;
};

TEST(StdHeaderMacroText, ObjectLikeChains) {
    // The comparison is textual, so blanks and parentheses count. S_IRWXU first becomes _S_IRWXU,
    // then (_S_IREAD | _S_IWRITE | _S_IEXEC); that is no macro name, so word substitution takes
    // over and gives (0x0100 | 0x0080 | 0x0040).
    const ExpansionCase cases[] = {
        {20, "AF_INET", "2"},
        {20, "pseudo_AF_PIP", "25"},
        {20, "AF_UNIX", "1"},
        {20, "AF_LOCAL", "1"},
        {20, "AF_OSI", "7"},
        {20, "__SOCKADDR_ARG", "struct sockaddr *"},
        {17, "UINT_LEAST8_MAX", "0xff"},
        {17, "UINT_FAST8_MAX", "0xff"},
        {17, "INT_LEAST64_MIN", "(-9223372036854775807LL - 1)"},
        {17, "SIZE_MAX", "0xffffffff"},
        {18, "O_ACCMODE", "(0|1|2)"},
        {18, "O_BINARY", "0x8000"},
        {18, "_O_RAW", "0x8000"},
        {19, "W_OK", "2"},
        {19, "HANDLE_MAX", "FOPEN_MAX"},  // stays: stdio.h is not part of this build
        {16, "WEOF", "(wint_t)(0xFFFF)"},
        {5, "SHRT_MIN", "(-32767-1)"},
        {23, "S_IRWXU", "(0x0100 | 0x0080 | 0x0040)"},
        {23, "S_IXUSR", "0x0040"},
        {21, "IN_CLASSA_HOST", "(0xffffffff & ~0xff000000)"},
    };
    for (const ExpansionCase& c : cases) {
        // Expand returns the name itself when the map has no such macro, so a missing entry shows
        // up as a mismatch with the name as the actual value.
        EXPECT_EQ(Expand(Build(c.id).macros, c.name), c.expected) << c.name;
    }
}

TEST(StdHeaderMacroText, OrOfFlagsHasItsValue) {
    // 0x0100 | 0x0080 | 0x0040 is 256 + 128 + 64 = 448, or 0x01C0, whether the chain starts at
    // S_IRWXU or at _S_IRWXU.
    EXPECT_EQ(EvalOrOfLiterals(Expand(Build(23).macros, "S_IRWXU")), 448);
    EXPECT_EQ(EvalOrOfLiterals(Expand(Build(23).macros, "_S_IRWXU")), 0x01C0);
    EXPECT_EQ(EvalOrOfLiterals(Expand(Build(18).macros, "O_ACCMODE")), 3);
}

TEST(StdHeaderMacroText, ChainLinksAreTheTableTexts) {
    // First points into the map, so the Built stays in a named local while its entries are read.
    const Built socket = Build(20);
    EXPECT_EQ(First(socket.macros, "AF_INET")->text, "PF_INET");
    EXPECT_EQ(First(socket.macros, "PF_INET")->text, "2");
    const Built stat = Build(23);
    EXPECT_EQ(First(stat.macros, "S_IRWXU")->text, "_S_IRWXU");
    EXPECT_EQ(First(stat.macros, "_S_IRWXU")->text, "(_S_IREAD | _S_IWRITE | _S_IEXEC)");
    // S_IRWXU is added before the name it stands for.
    EXPECT_LT(First(stat.macros, "S_IRWXU")->seq, First(stat.macros, "_S_IRWXU")->seq);
}

struct ApplyCase {
    int id;
    const char* name;
    const char* argument;
    const char* expected;
};

TEST(StdHeaderMacroText, FunctionLikeApplied) {
    // Apply replaces just the first parameter and expands nothing further. That is why offsetof
    // keeps its m, IN_MULTICAST stops at IN_CLASSD(addr), and INT8_C still names INT_LEAST8_MAX.
    const ApplyCase cases[] = {
        {17, "INT64_C", "5", "5ULL"},
        {17, "UINT64_C", "5", "5ULL"},
        {17, "INTMAX_C", "7", "7ULL"},
        {17, "INT8_C", "5", "(INT_LEAST8_MAX-INT_LEAST8_MAX+(5))"},
        {23, "S_ISDIR", "mode", "(((mode) & S_IFMT) == S_IFDIR)"},
        {23, "S_ISREG", "st.st_mode", "(((st.st_mode) & S_IFMT) == S_IFREG)"},
        {21, "IN_CLASSA", "addr", "((((long int) (addr)) & 0x80000000) == 0)"},
        {21, "IN_MULTICAST", "addr", "IN_CLASSD(addr)"},
        {21, "IN_CLASSD", "addr", "((((long int) (addr)) & 0xf0000000) == 0xe0000000)"},
        {21, "htons", "port", "(port)"},
        {11, "offsetof", "S", "(size_t)&(((S *)0)->m)"},
    };
    for (const ApplyCase& c : cases) {
        const Built built = Build(c.id);
        const MacroData* macro = First(built.macros, c.name);
        ASSERT_NE(macro, nullptr) << c.name;
        EXPECT_EQ(Apply(*macro, c.argument), c.expected) << c.name;
    }
}

// The format macros follow a rule; deriving them from it checks every row of
// the table independently.
std::vector<std::pair<std::string, std::string>> FormatMacrosByRule() {
    // These lists fix the order of the rows too, because the result is compared with the table
    // position by position. 14 widths times 6 letters give 84 print rows.
    const std::vector<std::string> printWidths = {"8",      "16",      "32",      "64",      "LEAST8",
                                                  "LEAST16", "LEAST32", "LEAST64", "FAST8",   "FAST16",
                                                  "FAST32",  "FAST64",  "MAX",     "PTR"};
    // The 8-bit widths are absent here because their rows come after the other scan rows: 11
    // widths times 5 letters give 55, then 3 times 5 give 15.
    const std::vector<std::string> scanWidths = {"16",      "32",     "64",     "LEAST16", "LEAST32", "LEAST64",
                                                 "FAST16",  "FAST32", "FAST64", "MAX",     "PTR"};
    auto is64 = [](const std::string& w) { return w == "64" || w == "LEAST64" || w == "FAST64" || w == "MAX"; };
    auto is16 = [](const std::string& w) { return w == "16" || w == "LEAST16" || w == "FAST16"; };
    std::vector<std::pair<std::string, std::string>> out;
    for (char c : std::string("diouxX")) {
        for (const std::string& w : printWidths) {
            std::string letters(1, c == 'X' ? 'x' : c);
            const std::string name = std::string("PRI") + c + w;
            // The exception must be set before the I64 prefix goes on: PRIXFAST64 becomes X and
            // then I64X, while PRIX64 goes from x to I64x.
            if (name == "PRIXFAST64") letters = "X";
            if (is64(w)) letters = "I64" + letters;
            out.emplace_back(name, "\"" + letters + "\"");
        }
    }
    for (char c : std::string("dioxu")) {  // x before u
        for (const std::string& w : scanWidths) {
            std::string letters(1, c);
            if (is16(w)) letters = "h" + letters;
            if (is64(w)) letters = "I64" + letters;
            out.emplace_back(std::string("SCN") + c + w, "\"" + letters + "\"");
        }
    }
    for (char c : std::string("dioxu")) {
        for (const char* w : {"8", "LEAST8", "FAST8"}) {
            out.emplace_back(std::string("SCN") + c + w, std::string("\"hh") + c + "\"");
        }
    }
    return out;
}

TEST(StdHeaderMacroText, FormatMacrosFollowTheirRule) {
    const std::vector<std::pair<std::string, std::string>> expected = FormatMacrosByRule();
    const std::vector<MacroData> built = InOrder(Build(22).macros);
    // 84 + 55 + 15 = 154. Both size checks must hold before the loop, which indexes the two lists
    // with one i.
    ASSERT_EQ(expected.size(), 154u);
    ASSERT_EQ(built.size(), expected.size());
    for (size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i].name, expected[i].first) << i;
        EXPECT_EQ(built[i].text, expected[i].second) << expected[i].first;
        EXPECT_EQ(built[i].isFunctionLike, 0) << expected[i].first;
    }
}

TEST(StdHeaderMacroText, FormatExamples) {
    const Built inttypes = Build(22);
    // These literals do not pass through FormatMacrosByRule, so they would expose an error that
    // the rule and the table share.
    const ExpansionCase cases[] = {
        {22, "PRId8", "\"d\""},     {22, "PRId64", "\"I64d\""},    {22, "PRIuMAX", "\"I64u\""},
        {22, "PRIXLEAST8", "\"x\""}, {22, "PRIX64", "\"I64x\""},    {22, "PRIXFAST64", "\"I64X\""},
        {22, "PRIX8", "\"x\""},     {22, "SCNd16", "\"hd\""},      {22, "SCNx32", "\"x\""},
        {22, "SCNuMAX", "\"I64u\""}, {22, "SCNd8", "\"hhd\""},
    };
    for (const ExpansionCase& c : cases) EXPECT_EQ(First(inttypes.macros, c.name)->text, c.expected) << c.name;
    // sys/stat.h repeats five of them, and only those.
    const Built stat = Build(23);
    EXPECT_EQ(First(stat.macros, "PRIu64")->text, "\"I64u\"");
    EXPECT_EQ(First(stat.macros, "PRIuLEAST8")->text, "\"u\"");
    EXPECT_EQ(First(stat.macros, "PRId64"), nullptr);
}

TEST(StdHeaderMacroText, WcharAndStdintEachAddTheirOwnWcharLimits) {
    CStdHeaderLib lib;
    lib.BuildHeader(16);
    const Built both = Build(17, lib.GetMacroMap());
    auto [begin, end] = both.macros.equal_range("WCHAR_MAX");
    ASSERT_EQ(std::distance(begin, end), 2);
    EXPECT_EQ(begin->second.text, std::next(begin)->second.text);
    // Two library objects made these entries, the second starting from the map of the first, and
    // seq must still rise from one to the next.
    EXPECT_LT(begin->second.seq, std::next(begin)->second.seq);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
