// MFC map and declaration macros: recognition and passing over with their text copied.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/scanner/token_scanner.h"
#include "core/token_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

// Checks how MFC macros are told apart by a number and then passed over. MfcMacroKind gives the
// kind of a name that a parenthesis follows, and 0 otherwise. SkipMfcMacro takes that kind, copies
// the text after the name to the scanner's stream and returns the next token. Here the kind comes
// from the table, so the two are tested independently.
TEST(MfcMacroKind, NamesFollowedByAParenthesis) {
    struct Case {
        std::string text;
        int kind;
    };
    const Case cases[] = {
        {"BEGIN_MESSAGE_MAP(C, B)", 1},  {"DECLARE_MESSAGE_MAP()", 2},   {"DECLARE_DYNCREATE(C)", 3},
        {"END_MESSAGE_MAP()", 4},        {"IMPLEMENT_DYNCREATE(C, B)", 5}, {"BEGIN_DISPATCH_MAP(C, B)", 6},
        {"BEGIN_EVENT_MAP(C, B)", 8},    {"BEGIN_PROPPAGEIDS(C, 1)", 10}, {"IMPLEMENT_OLECREATE_EX(a)", 12},
        {"IMPLEMENT_OLETYPELIB(a)", 13}, {"IMPLEMENT_OLECTLTYPE(a)", 14}, {"IMPLEMENT_DYNAMIC(a, b)", 15},
        {"IMPLEMENT_SERIAL(a, b, 1)", 16}, {"BEGIN_EVENTSINK_MAP(a, b)", 17},
        {"BEGIN_MESSAGE_MAP x", 0},      {"BEGIN_MESSAGE_MAP", 0},       {"BEGIN_MESSAGE_MAPS(a)", 0},
        {"FOO(a)", 0},
    };
    for (const Case& c : cases) {
        BrenStream stream(c.text);
        CTokenScanner scanner;
        EXPECT_EQ(scanner.MfcMacroKind(token_test::FirstToken(scanner, stream), stream.end()), c.kind) << c.text;
    }
}

TEST(SkipMfcMacro, PassesOverTheMacroAndCopiesIt) {
    struct Case {
        std::string text;
        int kind;
        std::string out;   // what the scanner writes
        std::string next;  // the token returned; "" for the end
    };
    // The macro name is not part of the expected output, which starts at the parenthesis. Map
    // kinds run on to their end macro, while the declaring and implementing kinds stop after one
    // balanced group, so the parenthesis closing "(B" does not end IMPLEMENT_SERIAL. If the end
    // macro or the closing parenthesis is not found, the rest of the text is copied and the end is
    // returned. Kind 4 copies nothing and returns the parenthesis itself.
    const Case cases[] = {
        {"BEGIN_MESSAGE_MAP(CA, CB)\n ON_X()\nEND_MESSAGE_MAP()\nint", 1, "(CA, CB)ON_X()END_MESSAGE_MAP()", "int"},
        // an end name without its "( )" does not end the map
        {"BEGIN_MESSAGE_MAP(A) END_MESSAGE_MAP x END_MESSAGE_MAP END_MESSAGE_MAP() y", 1,
         "(A) END_MESSAGE_MAP x END_MESSAGE_MAP END_MESSAGE_MAP() ", "y"},
        {"BEGIN_MESSAGE_MAP(A) ON_X() int y;", 1, "(A) ON_X() int y;", ""},
        {"BEGIN_PROPPAGEIDS(C, 2) PROPPAGEID(x) END_PROPPAGEIDS(C) z", 10,
         "(C, 2) PROPPAGEID(x) END_PROPPAGEIDS(C) ", "z"},
        {"BEGIN_EVENTSINK_MAP(a, b) END_EVENTSINK_MAP() z", 17, "(a, b) END_EVENTSINK_MAP() ", "z"},
        {"DECLARE_MESSAGE_MAP() public:", 2, "() ", "public"},
        {"DECLARE_DYNCREATE(C) x", 3, "(C) ", "x"},
        {"IMPLEMENT_SERIAL(C, (B), 1) x", 16, "(C, (B), 1) ", "x"},
        {"IMPLEMENT_SERIAL(C, (B", 16, "(C, (B", ""},
        {"END_MESSAGE_MAP() x", 4, "", "("},
    };
    for (const Case& c : cases) {
        BrenStream stream(c.text);
        std::ostringstream out;
        CTokenScanner scanner;
        scanner.SetMode(37);
        scanner.SetOutStream(&out);
        TokenRange next = scanner.SkipMfcMacro(token_test::FirstToken(scanner, stream), stream.end(), c.kind);
        EXPECT_EQ(out.str(), c.out) << c.text;
        // The end is tested first because it has no token text to read; the table writes it as an
        // empty string.
        EXPECT_EQ(next.first == stream.end() ? "" : token_test::Text(next), c.next) << c.text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
