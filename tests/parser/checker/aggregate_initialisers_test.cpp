// Brace initialisers walked against their types (rules 1383 and 1298), the walk's bounds
// (end of the text, nesting, elements it cannot read), comma lists and name-case clashes.
#include <gtest/gtest.h>

#include <optional>

#include "tests/parser/checker/checker_test_util.h"
#include "tests/parser/checker/decl_list_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using decl_list_test::DeclFixture;

// Checks how declarations with brace initialisers are walked against their types, and how names
// within one function or prototype are compared. Most tests register struct and union records by
// hand, declare a variable through the fixture or call the declarator checker directly, and count
// the violations of one rule. Texts passed in this way have blanks between their tokens; the last
// two tests run whole sources instead. GetParseFailed tells a walk that gave up from one that
// merely found violations, so it is asserted beside the counts.
VariantData Member(const std::string& name, const std::string& type) {
    VariantData member;
    member.name = name;
    member.typeText = type;
    return member;
}

// struct T { int x; int y; }; struct S { int a; struct T t; }; union V { int i; char *s; };
void AddAggregates(CRuleChecker& checker) {
    StructData t;
    t.typeName = "T";
    t.members = {Member("x", "int"), Member("y", "int")};
    checker.AddStructRecord(t);
    StructData s;
    s.typeName = "S";
    s.members = {Member("a", "int"), Member("t", "struct T")};
    checker.AddStructRecord(s);
    UnionData v;
    v.typeName = "V";
    // The star goes into prefix and the base type into typeText; ElementTypeAt joins them to char
    // * for this member. The union cases below compare with i, so i has to stay first.
    VariantData text = Member("s", "char");
    text.prefix = "*";
    v.members = {Member("i", "int"), text};
    checker.AddUnionRecord(v);
}

TEST(CheckerAggregateInit, ElementsAgainstTheirTypes) {
    // A flat list for m [ 2 ] [ 2 ] draws one 1383 although two rows lack their braces, and
    // strings standing for the rows of names count as unbraced too. In struct S only t needs
    // braces, so 1 , 2 , 3 draws one report. A union is held against its first member, int i: 5
    // and - 1 fit, 1.5 does not. Too few elements, as in a [ 10 ] = { 0 }, draw nothing.
    struct Case {
        const char* type;
        const char* text;
        std::size_t braces;   // 1383
        std::size_t literal;  // 1298
    } cases[] = {
        {"int", "a [ 3 ] = { 1 , 2 , 3 }", 0, 0},
        {"int", "m [ 2 ] [ 2 ] = { 1 , 2 , 3 , 4 }", 1, 0},
        {"int", "m [ 2 ] [ 2 ] = { { 1 , 2 } , { 3 , 4 } }", 0, 0},
        {"char", "names [ 2 ] [ 8 ] = { \"ab\" , \"cd\" }", 1, 0},
        {"struct S", "s = { 1 , { 2 , 3 } }", 0, 0},
        {"struct S", "s = { 1 , 2 , 3 }", 1, 0},
        {"int", "a [ 10 ] = { 0 }", 0, 0},
        {"int", "a [ 2 ] = { \"x\" , 2 }", 0, 1},
        {"union V", "u = { 5 }", 0, 0},
        {"union V", "u = { 1.5 , 0 }", 0, 1},
        {"union V", "u = { - 1 }", 0, 0},
        {"int", "* p [ 2 ] = { 0 , 0 }", 0, 0},
        {"int", "a [ ] = { 1 , 2 , 3 , 4 , 5 }", 0, 0},
        {"int", "a [ ] = { \"x\" , 2 }", 0, 1},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps violations and declared names from adding up across
        // the table.
        DeclFixture f(100, 36);
        AddAggregates(f.checker);
        f.Declare(c.type, c.text);
        EXPECT_FALSE(f.checker.GetParseFailed()) << c.text;
        auto braces = f.ViolationsOf(rules::kUnbracedAggregateElement);
        EXPECT_EQ(braces.size(), c.braces) << c.text;
        for (const auto& v : braces) EXPECT_EQ(v.message.substr(0, 1), "{") << c.text;
        auto literal = f.ViolationsOf(rules::kMismatchedAssignedType);
        EXPECT_EQ(literal.size(), c.literal) << c.text;
        for (const auto& v : literal) EXPECT_NE(v.message.find(','), std::string::npos) << c.text;
    }
}

TEST(CheckerAggregateInit, ExpectedCountsAndElementTypes) {
    CRuleChecker checker;
    AddAggregates(checker);
    // Dimensions are evaluated, so 2*4 gives 8. The answer is -1 when no count can be known: a
    // negative, empty or symbolic dimension, a number too large for an int, or a struct or union
    // without a record. S counts 2 because its member t is one element, however many members T
    // has; behind a pointer S is a single scalar.
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("int", {"3"}, ""), 3);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("int", {"2*4"}, ""), 8);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("int", {"-1"}, ""), -1);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("int", {""}, ""), -1);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("int", {"n"}, ""), -1);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("int", {"99999999999"}, ""), -1);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("struct S", {}, ""), 2);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("struct Unknown", {}, ""), -1);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("union V", {}, ""), 1);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("union W", {}, ""), -1);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("struct S", {}, "*"), 1);
    EXPECT_EQ(checker.VariableDeclarators().ExpectedInitCount("double", {}, ""), 1);

    // One level is peeled off per call: the first dimension, or else one star. The position is not
    // checked against the array size, so 5 in int[2] still gives int, whereas position 2 in S,
    // past its two members, gives an empty text.
    EXPECT_EQ(checker.VariableDeclarators().ElementTypeAt("int[2][3]", 0), "int [3]");
    EXPECT_EQ(checker.VariableDeclarators().ElementTypeAt("int[2]", 5), "int");
    EXPECT_EQ(checker.VariableDeclarators().ElementTypeAt("char **", 0), "char *");
    EXPECT_EQ(checker.VariableDeclarators().ElementTypeAt("char *", 0), "char");
    EXPECT_EQ(checker.VariableDeclarators().ElementTypeAt("struct S", 1), "struct T");
    EXPECT_EQ(checker.VariableDeclarators().ElementTypeAt("struct S", 2), "");
    EXPECT_EQ(checker.VariableDeclarators().ElementTypeAt("union V", 1), "char *");
    EXPECT_EQ(checker.VariableDeclarators().ElementTypeAt("struct Unknown", 0), "");
}

// Fault: an element the walk could not read (an array of an unknown struct, written
// without braces) was handed back unread, and the walk over a list of unknown size asked
// for it again without end.
TEST(CheckerAggregateInit, AnElementThatCannotBeReadIsPassedOver) {
    DeclFixture f(100, 36);
    // No record exists for struct U, so its elements cannot be matched with members, and the empty
    // brackets give no count that could end the walk. The variable must still be entered in the
    // table.
    const std::string text = f.Declare("struct U", "arr [ ] = { x , y }");
    EXPECT_EQ(text.substr(0, 7), "arr[]={");
    EXPECT_FALSE(f.checker.GetParseFailed());
    EXPECT_EQ(f.ViolationsOf(rules::kUnbracedAggregateElement).size(), 1u);
    EXPECT_EQ(f.checker.GetVariableTable().size(), 1u);
}

// The walk stops at the end of the text, wherever the text ends.
TEST(CheckerAggregateInit, TheWalkStopsAtTheEndOfTheText) {
    const char* texts[] = {
        "{ 1 , { 2 , ", "{ { { 1", "{ 1 , 2", "{ ( 1 , 2", "{ 1 ) ) } , 2 }", "{ } }", "{}", "{ { } }",
    };
    for (const char* text : texts) {
        // Each text is walked as an array of known size, as one whose first dimension is unknown
        // (-1), and as a struct. The violations are left open; what counts is that the walk
        // returns without failing the file.
        for (const std::vector<std::string>& dims :
             {std::vector<std::string>{"2", "2"}, std::vector<std::string>{"-1", "3"}, std::vector<std::string>{}}) {
            DeclFixture f(100, 36);
            AddAggregates(f.checker);
            VariantData record;
            record.typeText = dims.empty() ? "struct S" : "int";
            record.dimList = dims;
            f.checker.VariableDeclarators().CheckAggregateInit(record, text);
            EXPECT_FALSE(f.checker.GetParseFailed()) << text;
        }
    }
}

TEST(CheckerAggregateInit, LongCommaListsAreWalkedToTheirEnd) {
    constexpr int kCount = 20000;
    std::string list = "{ ";
    for (int i = 0; i < kCount; ++i) list += i == 0 ? "1" : " , 1";
    // A string among numbers is the one mismatch, and it stands last, so a walk that stopped early
    // would report none. The list is long but flat: if elements counted towards the nesting bound,
    // the parse would fail.
    list += " , \"x\" }";
    DeclFixture f(100, 36);
    VariantData record;
    record.typeText = "int";
    record.dimList = {"-1"};
    f.checker.VariableDeclarators().CheckAggregateInit(record, list);
    EXPECT_FALSE(f.checker.GetParseFailed());
    // The element after the last number is still reached and compared.
    EXPECT_EQ(f.ViolationsOf(rules::kMismatchedAssignedType).size(), 1u);
}

// Nesting past the bound (a struct that holds itself, an array of 300 dimensions) fails
// the file cleanly instead of exhausting the stack.
TEST(CheckerAggregateInit, NestingPastTheBoundFailsTheFile) {
    {
        // The first element of R is again an R, so the walk never arrives at a scalar. The depth
        // comes from the type alone, since the text has a single pair of braces. After the failure
        // r is not entered in the variable table.
        DeclFixture f(100, 36);
        StructData self;
        self.typeName = "R";
        self.members = {Member("inner", "struct R"), Member("v", "int")};
        f.checker.AddStructRecord(self);
        f.Declare("struct R", "r = { 1 , 2 }");
        EXPECT_TRUE(f.checker.GetParseFailed());
        EXPECT_TRUE(f.checker.GetVariableTable().empty());
    }
    {
        DeclFixture f(100, 36);
        VariantData record;
        record.typeText = "int";
        record.dimList.assign(VariableDeclaratorChecker::kMaxInitialiserNesting + 44, "2");
        f.checker.VariableDeclarators().CheckAggregateInit(record, "{ { 1 , 2 } , 3 }");
        EXPECT_TRUE(f.checker.GetParseFailed());
    }
    {
        // Within the bound nothing fails.
        DeclFixture f(100, 36);
        VariantData record;
        record.typeText = "int";
        // The same text as above with 8 dimensions passes, so it is the depth of the type that
        // fails the file, not the missing braces.
        record.dimList.assign(8, "2");
        f.checker.VariableDeclarators().CheckAggregateInit(record, "{ { 1 , 2 } , 3 }");
        EXPECT_FALSE(f.checker.GetParseFailed());
    }
}

// Commas inside parentheses belong to the element, so the skip over the call of f stops behind its
// closing parenthesis. A closing brace without a partner does not stop it either: 1 } , 2 runs on
// to the comma. A skip that starts on a comma stays there, so the caller has to step over it.
TEST(CheckerAggregateInit, SkipOfOneScalarElement) {
    struct Case {
        const char* text;
        const char* stop;  // the token the skip stops at; "" the end
    } cases[] = {
        {"1 , 2 }", ","},
        {"f ( 1 , 2 ) , 3 }", ","},
        {"1 } , 2", ","},
        {"1 + 2", ""},
        {", 1", ","},
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        BrenStream stream{std::string(c.text)};
        const TokenRange first = checker.NextToken(stream.begin(), BrenStream::iterator(), 0);
        const TokenRange stop = checker.VariableDeclarators().SkipInitElement(first, BrenStream::iterator());
        // A null ptr marks the end of the text, where there is no token to take a text from.
        EXPECT_EQ(stop.first.ptr == nullptr ? std::string() : CTokenScanner::TokenText(stop), c.stop) << c.text;
    }
}

// Redundant parentheses around the list are looked through, so the doubly wrapped a , b still
// gives two operands, and a single operand gives a list of one.
TEST(CheckerCommaList, OperandTextsInSourceOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> texts;
    } cases[] = {
        {"( a , b , c )", {"a", "b", "c"}},
        {"( x )", {"x"}},
        {"( ( a , b ) )", {"a", "b"}},
    };
    for (const Case& c : cases) {
        CRuleChecker checker;
        BrenStream stream{std::string(c.text)};
        const TokenRange first = checker.NextToken(stream.begin(), BrenStream::iterator(), 0);
        CExpBinTreeParser parser(first, BrenStream::iterator(), 1);
        parser.SetOutStream(nullptr);
        parser.SetMode(37);
        parser.Parse();
        EXPECT_EQ(checker.VariableDeclarators().SplitCommaList(parser.GetRoot()), c.texts) << c.text;
    }
    CRuleChecker checker;
    EXPECT_TRUE(checker.VariableDeclarators().SplitCommaList(nullptr).empty());
}

// The earlier name is entered as a parameter or local record and the second one is then declared
// as an int. An exact repeat draws the rule for the kind of the earlier name and not the case rule
// as well.
TEST(CheckerNameCaseClash, RepeatedNamesOfOneFunction) {
    struct Case {
        int firstKind;  // 2 parameter, 3 local
        const char* first;
        const char* second;
        std::optional<rules::RuleId> rule;  // empty: none
    } cases[] = {
        {3, "Count", "count", rules::kNamesDifferOnlyInCase},
        {2, "n", "n", rules::kNameRepeatsParameter},
        {3, "i", "i", rules::kNameRepeatsLocal},
        {2, "Size", "size", rules::kNamesDifferOnlyInCase},
        {3, "a", "b", std::nullopt},
    };
    for (const Case& c : cases) {
        DeclFixture f(100, 8);
        VariantData earlier;
        earlier.id = 50;
        earlier.kind = c.firstKind;
        earlier.name = c.first;
        earlier.typeText = "int";
        earlier.intCol18 = 1;
        f.checker.Declarations().CheckVariableRecord(earlier);
        f.Declare("int", c.second);
        for (rules::RuleId rule :
             {rules::kNameRepeatsParameter, rules::kNameRepeatsLocal, rules::kNamesDifferOnlyInCase}) {
            auto found = f.ViolationsOf(rule);
            // An empty optional equals no rule, so the pair a and b expects zero for all three.
            EXPECT_EQ(found.size(), rule == c.rule ? 1u : 0u) << c.first << " " << c.second << " " << rule;
            if (!found.empty()) {
                // The report carries the later spelling, count and not Count.
                EXPECT_EQ(found[0].message, c.second);
                EXPECT_EQ(found[0].kind, 39);
            }
        }
    }
}

TEST(CheckerNameCaseClash, AnswersWhetherTheNameWasSeen) {
    DeclFixture f(100, 8);
    EXPECT_FALSE(f.checker.Declarations().CheckNameCaseClash("x", "x"));
    f.Declare("int", "X");
    EXPECT_TRUE(f.checker.Declarations().CheckNameCaseClash("x", "x"));
}

// Fault: the names of one function were compared with those of every function before it.
TEST(CheckerNameCaseClash, EachFunctionStartsAfresh) {
    checker_test::CheckerRun run;
    // Both functions name their parameter i; if names were carried over from f, g would draw
    // kNameRepeatsParameter.
    ASSERT_EQ(run.Run("two.c", "void f ( int i )\n{\n}\nvoid g ( int i )\n{\n}\n"), 1);
    EXPECT_TRUE(run.ViolationsOf(rules::kNameRepeatsParameter).empty());
    EXPECT_TRUE(run.ViolationsOf(rules::kNamesDifferOnlyInCase).empty());
}

// The parameters of a prototype clash only among themselves: the prototypes of a header
// that all name their first parameter alike draw nothing, nor do parameters without a name.
TEST(CheckerNameCaseClash, EachPrototypeStartsAfresh) {
    checker_test::CheckerRun run;
    ASSERT_EQ(run.Run("protos.c",
                      "int f ( int abfd ) ;\nint g ( int abfd , int Abfd ) ;\nint h ( int ABFD ) ;\nint k ( int , char * ) ;\n"),
              1);
    EXPECT_TRUE(run.ViolationsOf(rules::kNameRepeatsParameter).empty());
    const auto clashes = run.ViolationsOf(rules::kNamesDifferOnlyInCase);
    ASSERT_EQ(clashes.size(), 1u);  // only g's own two parameters
    EXPECT_EQ(clashes[0].line, 2);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
