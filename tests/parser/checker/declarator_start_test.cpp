// Where a declarator begins, the joined type text of specifier words (rule 1160), and the
// class a type text names.
#include <gtest/gtest.h>

#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

using iterator = BrenStream::iterator;

// A range whose pointer is null marks the end of the input and has no text to read, so it is
// printed as "<end>" instead.
std::string Text(const TokenRange& t) { return t.first.ptr == nullptr ? "<end>" : CTokenScanner::TokenText(t); }

struct StartCase {
    const char* text;
    const char* expected;  // the token the declarator begins at ("<start>": the first token)
    bool tagFlag;
};

// The checker comes from the caller so that it can already hold known structs and enums. The line
// and the tag flag are set anew on each call, which lets several cases share one checker.
void ExpectStarts(CRuleChecker& checker, const StartCase& c) {
    BrenStream stream{std::string(c.text)};
    checker.SetCurrentLine(1);
    checker.SetTagNameFlag(c.tagFlag);
    TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
    TokenRange found = checker.Declarations().FindDeclaratorStart(first, iterator());
    // "<start>" compares positions, not texts: the scan found no separate declarator and handed
    // back the token it was given. In the other branch the position must differ too, so a token
    // that merely has the same text as the first one does not pass.
    if (std::string(c.expected) == "<start>") {
        EXPECT_TRUE(found.first == first.first) << c.text << " gave " << Text(found);
    } else {
        EXPECT_FALSE(found.first == first.first) << c.text;
        EXPECT_EQ(Text(found), c.expected) << c.text;
    }
}

// The scan goes over the words of the type and stops at the first token of the declarator.
// Template brackets are skipped by depth: in "a < b < c >> d > x" the depth goes 1, 2, back to 1
// at ">>" and to 0 at the last ">", so x is found.
TEST(CheckerDeclaratorStart, TypeTokensEndWhereTheDeclaratorBegins) {
    const StartCase cases[] = {
        {"struct A x ;", "x", false},
        {"struct A * p ;", "*", false},
        {"vector < int > v ;", "v", false},
        {"int ( * f ) ( void ) ;", "(", false},   // the parenthesised declarator follows the type
        {"int ( * a ) [ 3 ] ;", "(", false},
        {"struct A ;", "A", false},
        {"struct A {", "A", false},
        {"struct { int a ; } s ;", "<start>", false},
        {"x ;", "<start>", false},
        {"struct N :: A x ;", "x", false},        // a qualified tag is scanned across "::"
        {"int a : 3 ;", "a", false},              // a single ':' ends the scan
        {"a < b < c >> d > x ;", "x", false},     // ">>" closes one level only
        {"unsigned long int * * q , r ;", "*", false},
    };
    for (const StartCase& c : cases) {
        // A new checker knows no structs or enums, so these results come from the tokens alone.
        CRuleChecker checker;
        ExpectStarts(checker, c);
    }
}

// While the flag is up, a tag that is already known is part of the type, and with nothing else to
// find the scan answers with its start. An unknown tag is taken as the declarator itself, and so
// is a known one when the flag is down.
TEST(CheckerDeclaratorStart, KnownTagsAndTypeWordsStayInTheTypeWhileTheTagFlagIsUp) {
    CRuleChecker checker;
    StructData known;
    known.typeName = "A";
    checker.AddStructRecord(known);
    EnumData color;
    // Enums are stored under their keyword and name together, unlike the struct above, which is
    // stored as "A" alone. A record named just "Color" would not match the case below.
    color.name = "enum Color";
    checker.AddEnumRecord(color);
    const StartCase cases[] = {
        {"struct A , int", "<start>", true},    // a known struct
        {"struct B )", "B", true},              // an unknown one
        {"struct int )", "<start>", true},      // a built-in type word
        {"enum Color )", "<start>", true},      // the table names it with its keyword
        {"union A )", "A", true},               // no union of that name
        {"struct A , int", "A", false},         // without the flag the tag is the declarator
    };
    // All cases run on the one checker, since they depend on the struct and the enum filed above.
    for (const StartCase& c : cases) ExpectStarts(checker, c);
}

// Two brackets are opened and one is closed, so the depth is still 1 at x. The x then counts as
// part of the list, and the scan must end with a null range instead of running past the text.
TEST(CheckerDeclaratorStart, AnUnclosedTemplateListStopsAtTheEnd) {
    BrenStream stream{std::string("vector < vector < int > x")};
    CRuleChecker checker;
    checker.SetCurrentLine(1);
    TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
    EXPECT_EQ(checker.Declarations().FindDeclaratorStart(first, iterator()).first.ptr, nullptr);
}

TEST(CheckerDeclaratorStart, ConsumingReadsKeepTheLineOfTheDeclarator) {
    BrenStream stream{std::string("static\nunsigned\nint x ;")};
    CRuleChecker checker;
    checker.SetCurrentLine(1);
    TokenRange first = checker.NextToken(stream.begin(), iterator(), 1);
    TokenRange found = checker.Declarations().FindDeclaratorStart(first, iterator());
    EXPECT_EQ(Text(found), "x");
    EXPECT_EQ(checker.GetCurrentLine(), 3);  // look-aheads did not count the breaks twice
}

// "static" is dropped from the joined text, while const and volatile stay and draw rule 1160;
// unsigned and long do not. The rule is reported once with the whole joined text as its message,
// and an empty word list gives an empty text and no finding.
TEST(CheckerTypeWords, JoinDropsStaticAndReportsQualifiers) {
    struct Case {
        std::vector<std::string> words;
        const char* joined;
        bool rule1160;
    } cases[] = {
        {{"static", "const", "int"}, "const int", true},
        {{"unsigned", "long"}, "unsigned long", false},
        {{"volatile", "static", "char"}, "volatile char", true},
        {{"static", "static", "int"}, " int", false},  // the second word is no result when it is static
        {{}, "", false},
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        checker.SetCurrentLine(4);
        // Texts are compared exactly, so the leading blank in " int" counts: with two "static"
        // words the first is dropped and the second leaves an empty piece before the blank.
        EXPECT_EQ(checker.Declarations().JoinTypeTokens(c.words), c.joined);
        const auto& found = checker.GetViolationMap();
        ASSERT_EQ(found.size(), c.rule1160 ? 1u : 0u) << c.joined;
        if (c.rule1160) {
            EXPECT_EQ(found.begin()->second.ruleId, 1160);
            EXPECT_EQ(found.begin()->second.line, 4);
            EXPECT_EQ(found.begin()->second.message, c.joined);
        }
    }
}

// Two records share the class name vector and differ only in their arguments, so the lookup has to
// split the text and compare both parts. For "vector<char *>" the argument is matched as the word
// "char" with the mark "*", not as one text.
TEST(CheckerTypeWords, ClassRecordOfTypeReadsTemplateArguments) {
    CRuleChecker checker;
    ClassInfo plain;
    plain.classId = 1;
    plain.className = "CMap";
    checker.AddClassRecord(plain);
    ClassInfo vectorOfInt;
    vectorOfInt.classId = 2;
    vectorOfInt.className = "vector";
    vectorOfInt.templateArgs = {TypeSpec{0, 0, "int", ""}};
    checker.AddClassRecord(vectorOfInt);
    ClassInfo vectorOfPointers;
    vectorOfPointers.classId = 3;
    vectorOfPointers.className = "vector";
    vectorOfPointers.templateArgs = {TypeSpec{0, 0, "char", "*"}};
    checker.AddClassRecord(vectorOfPointers);

    EXPECT_EQ(checker.Declarations().ClassRecordOfType("CMap").classId, 1);
    EXPECT_EQ(checker.Declarations().ClassRecordOfType("vector<int>").classId, 2);
    EXPECT_EQ(checker.Declarations().ClassRecordOfType("vector<char *>").classId, 3);
    EXPECT_EQ(checker.Declarations().ClassRecordOfType("<int>").classId, -1);  // the whole text is the name
    // A class id of -1 is the answer when no record fits.
    EXPECT_EQ(checker.Declarations().ClassRecordOfType("Unknown").classId, -1);
}

// Only commas at the outer level separate arguments. Angle brackets and parentheses both nest, so
// "map < a , b >" and "f ( x , y )" each stay whole and the list has four entries, not six.
TEST(CheckerTypeWords, TemplateArgumentsSplitAtTheOuterLevel) {
    CRuleChecker checker;
    auto args = checker.Declarations().ReadTemplateArgs("< int , map < a , b > , char * , f ( x , y ) >");
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[0].typeWords, "int");
    EXPECT_EQ(args[1].typeWords, "map < a , b >");
    EXPECT_EQ(args[2].typeWords, "char");
    // Pointer marks are split from the type words, in the form that the class records above use
    // for comparison.
    EXPECT_EQ(args[2].ptrMarks, "*");
    EXPECT_EQ(args[3].typeWords, "f ( x , y )");
    // A text without a bracketed list has no arguments and gives an empty result, not one entry.
    EXPECT_TRUE(checker.Declarations().ReadTemplateArgs("int").empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
