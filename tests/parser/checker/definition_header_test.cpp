// The header of a function definition: its rules (1306, 1265, 1246, 1366, 1152), the name
// with its class qualification (CheckFunctionName), the parameters the definition reads
// itself (pointers to functions and arrays, the ellipsis), old-style parameter
// declarations, constructor initialisers, and headers cut off at the end of the text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;
using iterator = BrenStream::iterator;

// Keeps the order in which ViolationsOf lists the findings, so comparing with an expected list
// checks their number, text and order at once.
std::vector<std::string> Texts(const std::vector<ViolationEntry>& found) {
    std::vector<std::string> out;
    for (const auto& v : found) out.push_back(v.message);
    return out;
}

// Each row runs a whole file and looks at one rule. The file name matters as much as the text: the
// return type rule and the empty parameter list rule find something in p.c and stay silent for
// p.cpp, while the blank before '(' is found in p.c, p.cpp and p.h alike.
TEST(CheckerDefinitionHeader, HeaderRules) {
    struct Case {
        const char* file;
        const char* text;
        rules::RuleId rule;
        std::vector<std::string> expected;
        // Stays 0 where expected is empty, since the loop that compares it then has nothing to
        // visit. The p.c text for the empty parameter list starts with a line break, so its
        // finding has to carry 2, which a fixed 1 would not meet.
        int line;  // of the first finding
    } cases[] = {
        {"p.c", "int f(void)\n{\n}\n", rules::kReturnTypeOnNameLine, {"f"}, 1},
        {"p.c", "int\nf(void)\n{\n}\n", rules::kReturnTypeOnNameLine, {}, 0},
        {"p.cpp", "int f(void)\n{\n}\n", rules::kReturnTypeOnNameLine, {}, 0},
        {"p.c", "int f (void)\n{\n}\n", rules::kBlankBeforeCallParenthesis, {"f ("}, 1},
        {"p.cpp", "int f (void)\n{\n}\n", rules::kBlankBeforeCallParenthesis, {"f ("}, 1},
        {"p.h", "int f (void)\n{\n}\n", rules::kBlankBeforeCallParenthesis, {"f ("}, 1},
        {"p.c", "int f(void)\n{\n}\n", rules::kBlankBeforeCallParenthesis, {}, 0},
        {"p.c", "\nint g()\n{\n}\n", rules::kEmptyParameterList, {"g("}, 2},
        {"p.cpp", "int g()\n{\n}\n", rules::kEmptyParameterList, {}, 0},
        {"p.c", "int h(a, b)\nint a;\nchar *b;\n{\n}\n", rules::kOldStyleParameterDeclarations, {"h"}, 1},
        {"p.c", "int h(int a, char *b)\n{\n}\n", rules::kOldStyleParameterDeclarations, {}, 0},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // ASSERT_EQ leaves the test function, not just this turn of the loop: if one text fails to
        // run, the rows after it are not tried. The EXPECT checks below let the loop go on.
        ASSERT_EQ(run.Run(c.file, c.text), 1) << c.text;
        auto found = run.ViolationsOf(c.rule);
        EXPECT_EQ(Texts(found), c.expected) << c.file << ": " << c.text;
        for (const auto& v : found) {
            EXPECT_EQ(v.kind, 39) << c.text;
            EXPECT_EQ(v.line, c.line) << c.text;
        }
    }
}

// A name in brackets (kept from macro expansion) is the function's name; the bracketed word
// is not taken for a parameter list nor what follows for old-style declarations.
TEST(CheckerDefinitionHeader, NameInBrackets) {
    struct Case {
        const char* text;
        const char* name;
        std::vector<std::string> params;
    } cases[] = {
        {"size_t\n(htab_size) (htab_t htab)\n{\n    return 0 ;\n}\n", "htab_size", {"htab"}},
        {"int (f)(int a, int b)\n{\n    return a ;\n}\n", "f", {"a", "b"}},
        {"static int (g) (void)\n{\n    return 0 ;\n}\n", "g", {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("p.c", c.text), 1) << c.text;
        EXPECT_TRUE(run.ViolationsOf(rules::kOldStyleParameterDeclarations).empty()) << c.text;
        // Must hold before begin() is dereferenced below; with an empty table that would be
        // undefined behaviour instead of a failed check.
        ASSERT_EQ(run.checker.GetFunctionTable().size(), 1u) << c.text;
        EXPECT_EQ(run.checker.GetFunctionTable().begin()->second.name, c.name) << c.text;
        std::vector<std::string> names;
        // Key 1 is the number of the one function each text defines. at() throws if the key is
        // missing, so the (void) row also demands that a function without parameters has an entry,
        // with an empty list in it.
        for (const auto& p : run.checker.GetParameterListMap().at(1)) names.push_back(p.name);
        EXPECT_EQ(names, c.params) << c.text;
    }
}

TEST(CheckerDefinitionHeader, ConstructorWithoutInitialisersRecords1366) {
    // The texts hold no class body, so what the checker knows of A and B comes from the records
    // added by hand before Run. An initialiser list with a single member is enough to bring the
    // count to 0, and so is a name that is not the class's own, as in A::f.
    struct Case {
        const char* text;
        std::size_t expected;
    } cases[] = {
        {"A::A()\n{\n}\n", 1},
        {"A::A() : x(0)\n{\n}\n", 0},
        {"B::B()\n{\n}\n", 0},  // a class without names in its set
        {"void A::f()\n{\n}\n", 0},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ClassInfo a;
        a.classId = 1;
        a.className = "A";
        // Apart from number and name, this is what sets A and B apart: A has a base class in its
        // set and B has none, so A::A() is reported and B::B() is not.
        a.baseClasses["Base"] = 5;
        run.checker.AddClassRecord(a);
        ClassInfo b;
        b.classId = 2;
        b.className = "B";
        run.checker.AddClassRecord(b);
        ASSERT_EQ(run.Run("p.cpp", c.text), 1) << c.text;
        EXPECT_EQ(run.ViolationsOf(rules::kConstructorWithoutInitialiserList).size(), c.expected) << c.text;
    }
}

// The result follows the identifier list in the brackets, not the order of the declarations: h(b,
// a) with a declared first still gives b, then a. A name without a declaration gets no entry, so
// m(a, b) ends with one parameter.
TEST(CheckerDefinitionHeader, OldStyleParametersArePairedWithTheirDeclarations) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> params;  // (name, type text)
    } cases[] = {
        {"int h(a, b)\nint a;\nchar *b;\n{\n}\n", {{"a", "int"}, {"b", "char"}}},
        {"int h(b, a)\nint a;\nchar *b;\n{\n}\n", {{"b", "char"}, {"a", "int"}}},
        {"int m(a, b)\nint a;\n{\n}\n", {{"a", "int"}}},  // b is neither typed nor declared
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("p.c", c.text), 1) << c.text;
        const auto& params = run.checker.GetParameterListMap().at(1);
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& p : params) found.emplace_back(p.name, p.typeText);
        EXPECT_EQ(found, c.params) << c.text;
    }
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "int h(a, b)\nint a;\nchar *b;\n{\n}\n"), 1);
    // The second parameter of function 1, b in "char *b". The pointer mark is kept apart from the
    // type: typeText is "char", as the table above expects, and the '*' goes to prefix.
    EXPECT_EQ(run.checker.GetParameterListMap().at(1).at(1).prefix, "*");
}

// The comma in std::map<int, int> must not split the parameter, so the first row has two names,
// not three. A pointer to a function written without a name gets the placeholder oskavi_tempvar
// and still counts for the rule. The ellipsis adds a finding but no parameter.
TEST(CheckerDefinitionHeader, ParametersTheDefinitionReadsItself) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> names;
        // Findings of kFunctionPointerParameter. A pointer to an array, (*rows)[10][N], opens with
        // the same "(*" but has to count 0.
        std::size_t rule1092;
        std::size_t rule1107;
    } cases[] = {
        {"p.cpp", "void f(int a, std::map<int, int> m)\n{\n}\n", {"a", "m"}, 0, 0},
        {"p.c", "void f(int (*cb)(int), int n)\n{\n}\n", {"cb", "n"}, 1, 0},
        {"p.c", "void f(void (*)(int), int n)\n{\n}\n", {"oskavi_tempvar", "n"}, 1, 0},
        {"p.c", "int f(const char *fmt, ...)\n{\n}\n", {"fmt"}, 0, 1},
        {"p.c", "void f(char (*rows)[10][N])\n{\n}\n", {"rows"}, 0, 0},
        {"p.c", "void f(void)\n{\n}\n", {}, 0, 0},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run(c.file, c.text), 1) << c.text;
        std::vector<std::string> names;
        for (const auto& p : run.checker.GetParameterListMap().at(1)) names.push_back(p.name);
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_EQ(run.ViolationsOf(rules::kFunctionPointerParameter).size(), c.rule1092) << c.text;
        EXPECT_EQ(run.ViolationsOf(rules::kVariadicParameters).size(), c.rule1107) << c.text;
        // The message names the function that takes the pointer, not the parameter: "f" for
        // (*cb)(int) and for the unnamed one.
        for (const auto& v : run.ViolationsOf(rules::kFunctionPointerParameter)) EXPECT_EQ(v.message, "f");
    }
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "void f(char (*rows)[10][N])\n{\n}\n"), 1);
    // The declarator is taken apart: the type word, the mark from inside the brackets, and the
    // dimensions in the order written. N is kept as it is spelt; no value is worked out for it.
    const VariantData& rows = run.checker.GetParameterListMap().at(1).at(0);
    EXPECT_EQ(rows.typeText, "char");
    EXPECT_EQ(rows.prefix, "*");
    EXPECT_EQ(rows.dimList, (std::vector<std::string>{"10", "N"}));
    EXPECT_EQ(rows.intCol72, 2);
}

// After the parameter list the header still has ")[4]" to pass before the '{'. If the walk lost
// its place there, the declaration of g behind the body would not reach the function declaration
// table, so the last check shows what the parameter names alone cannot.
TEST(CheckerDefinitionHeader, FunctionReturningAPointerToAnArray) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", "int (*f(int n))[4]\n{\n    return 0;\n}\nint g(void);\n"), 1);
    std::vector<std::string> names;
    for (const auto& p : run.checker.GetParameterListMap().at(1)) names.push_back(p.name);
    EXPECT_EQ(names, std::vector<std::string>{"n"});
    EXPECT_EQ(run.checker.GetFunctionDeclTable().count("g"), 1u);
}

// The three variables are declared first so that an initialiser has something to match. m_count
// and m_name match and become uses, with the bracketed text as value; Base and other match no
// variable and give none. n shows up as the value of m_name, not as an entry of its own under this
// filter.
TEST(CheckerDefinitionHeader, ConstructorInitialisersAreVariableUses) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.cpp", "int m_count;\nint m_name;\nint n;\n"
                               "A::A() : m_count(0), m_name(n), Base(), other(1)\n{\n}\n"),
              1);
    std::vector<std::pair<std::string, std::string>> uses;
    for (const auto& [function, use] : run.checker.GetVariableUseTable()) {
        if (use.spareInt2 == 1 && use.intCol12Copy == 4) uses.emplace_back(use.text2, use.valueText);
    }
    EXPECT_EQ(uses, (std::vector<std::pair<std::string, std::string>>{{"m_count", "0"}, {"m_name", "n"}}));
}

// CheckFunctionName on its own: the scanned tokens up to the name, the current token
// (the '(' or the word operator) and the token before it.
class NameFixture {
public:
    // No walk runs before CheckFunctionName here, so the file kind, the current line, the name
    // length limit and a file scope are set by hand. parentKey -1 means that no scope encloses it.
    NameFixture(const std::string& text, int fileKind) : stream_(text) {
        checker.SetFileKindForWalk(fileKind);
        checker.SetCurrentLine(1);
        checker.SetNameLengthLimit(31);
        ScopeRecord file;
        file.kind = 36;
        file.parentKey = -1;
        checker.PushScope(file);
    }
    // Runs the check with the text's first token as previous token and its second as the
    // current one (the first itself when operatorFlag is set).
    std::string Run(std::vector<std::string> tokens, bool operatorFlag) {
        TokenRange first = checker.NextToken(stream_.begin(), iterator(), 1);
        TokenRange current = operatorFlag ? first : checker.NextToken(first.second, iterator(), 1);
        TokenRange stop =
            checker.FunctionHeads().CheckFunctionName(std::move(tokens), current, first, iterator(), operatorFlag);
        // A null ptr means the text ended before a stop token was found. This is tested before
        // stop.second is used as the place to scan on from.
        if (stop.first.ptr == nullptr) return "<end>";
        // The stop token and the one after it.
        TokenRange next = checker.NextToken(stop.second, iterator(), 0);
        // Two tokens are needed to tell which '(' was reached: in "operator ( ) ( int )" the
        // operator's own bracket would give "( )", the parameter list gives "( int".
        return CTokenScanner::TokenText(stop) + " " + (next.first.ptr == nullptr ? "<end>" : CTokenScanner::TokenText(next));
    }
    CRuleChecker checker;

private:
    BrenStream stream_;
};

// The file kind decides how the tokens are read. A :: ~ A gives "~A" with owner A under 101, but
// "A" without an owner under 100; inline sets the flag under 101 and not under 100 or 102. An
// operator spelt with a word is entered by that word ("new", "int"), one spelt with a symbol as
// "operator". A qualifier that cannot be read back to a class name leaves the owner empty.
TEST(CheckerDefinitionHeader, FunctionNamesAndOwners) {
    struct Case {
        int fileKind;
        const char* text;
        std::vector<std::string> tokens;
        bool operatorFlag;
        const char* name;
        const char* owner;
        bool inlineFlag;
    } cases[] = {
        // A member of B, the innermost qualifier (A is its namespace or enclosing class).
        {101, "f ( )", {"int", "A", "::", "B", "::", "f"}, false, "f", "B", false},
        {101, "g ( )", {"void", "A", "<", "T", ">", "::", "g"}, false, "g", "A", false},
        {101, "A ( )", {"A", "::", "~", "A"}, false, "~A", "A", false},
        {100, "A ( )", {"A", "::", "~", "A"}, false, "A", "", false},
        {101, "f ( )", {"inline", "int", "f"}, false, "f", "", true},
        {102, "f ( )", {"inline", "int", "f"}, false, "f", "", false},
        {100, "f ( )", {"inline", "int", "f"}, false, "f", "", false},
        {101, "f ( )", {"virtual", "inline", "int", "f"}, false, "f", "", true},
        {101, "operator new ( size_t )", {"void", "*", "operator"}, true, "new", "", false},
        {101, "operator int ( )", {"operator"}, true, "int", "", false},
        {101, "operator + ( A )", {"A", "operator"}, true, "operator", "", false},
        {101, "operator ( ) ( int )", {"int", "operator"}, true, "operator", "", false},
        {101, "operator [ ] ( int )", {"int", "operator"}, true, "operator", "", false},
        {101, "f ( )", {"::", "f"}, false, "f", "", false},          // nothing before "::"
        {101, "f ( )", {">", "::", "f"}, false, "f", "", false},     // '>' without its '<'
        {101, "f ( )", {"A", ">", "::", "f"}, false, "f", "", false},
    };
    for (const Case& c : cases) {
        NameFixture fixture(c.text, c.fileKind);
        // The call hands back just the stop token. Name, owner, inline flag and the parameter name
        // map are left in the checker, so the getters below are read after it.
        std::string stop = fixture.Run(c.tokens, c.operatorFlag);
        // Shows that the walk reached a bracket, since "<end>" would give '<'. Which bracket it
        // was is left to the second table.
        EXPECT_EQ(stop.substr(0, 1), "(") << c.text;
        EXPECT_EQ(fixture.checker.GetCurrentFunctionName(), c.name) << c.text;
        EXPECT_EQ(fixture.checker.GetOwnerClassName(), c.owner) << c.text;
        EXPECT_EQ(fixture.checker.GetInlineFlag(), c.inlineFlag) << c.text;
        EXPECT_EQ(fixture.checker.GetParamNameMap().count(c.name), 1u) << c.text;
    }
    // The operator's own tokens are passed: the walk stops at the parameter list.
    struct Stop {
        const char* text;
        const char* stop;
    } stops[] = {
        {"operator ( ) ( int )", "( int"},
        {"operator + ( A )", "( A"},
        {"operator [ ] ( int )", "( int"},
        {"operator", "<end>"},
        {"operator +", "<end>"},
    };
    // In the last two texts nothing follows the operator, and the walk has to come back with the
    // end mark instead of a '('.
    for (const Stop& s : stops) {
        NameFixture walk(s.text, 101);
        EXPECT_EQ(walk.Run({"int", "operator"}, true), s.stop) << s.text;
    }
}

// The number stored with the function name tells its owner: the class number for a known
// qualifier, 0 for a qualifier that names no known class, -1 for a plain name at file scope, and
// the body's ownerId inside a class. 0 and -1 are different answers and must not be merged.
TEST(CheckerDefinitionHeader, OwnerNumberOfTheParameterNameMap) {
    // A qualified name: the class of that name in the file's class table (namespace 0).
    NameFixture qualified("f ( )", 101);
    ClassInfo a;
    a.classId = 3;
    a.className = "A";
    qualified.checker.AddClassRecord(a);
    ClassInfo nested;  // B nested in A: not of namespace 0, found by its name all the same
    nested.classId = 4;
    nested.className = "B";
    nested.namespaceId = -1;
    qualified.checker.AddClassRecord(nested);
    qualified.Run({"int", "A", "::", "B", "::", "f"}, false);
    // A::B::f has to give 4, the number of B; 3 would mean that the outer qualifier was looked up.
    EXPECT_EQ(qualified.checker.GetParamNameMap().find("f")->second, 4);

    NameFixture unknown("f ( )", 101);
    unknown.Run({"int", "Z", "::", "f"}, false);
    EXPECT_EQ(unknown.checker.GetParamNameMap().find("f")->second, 0);

    NameFixture free("f ( )", 101);
    free.Run({"int", "f"}, false);
    EXPECT_EQ(free.checker.GetParamNameMap().find("f")->second, -1);

    // Inside a class body: the body's owner, and its name becomes the owner class.
    NameFixture member("f ( )", 101);
    ScopeRecord body;
    body.kind = 12;
    body.key = 5;
    // Differs from key, so the 7 expected below shows that the owner is taken from here and not
    // from the scope's own number.
    body.ownerId = 7;
    body.name = "C";
    member.checker.PushScope(body);
    member.Run({"int", "f"}, false);
    EXPECT_EQ(member.checker.GetParamNameMap().find("f")->second, 7);
    EXPECT_EQ(member.checker.GetOwnerClassName(), "C");
}

// The flag depends on the exact spelling: "main" sets it, "Main" does not.
TEST(CheckerDefinitionHeader, MainFlagAndNameLength) {
    NameFixture main("main ( )", 100);
    main.Run({"int", "main"}, false);
    EXPECT_TRUE(main.checker.GetMainFunctionFlag());
    NameFixture other("Main ( )", 100);
    other.Run({"int", "Main"}, false);
    EXPECT_FALSE(other.checker.GetMainFunctionFlag());

    // Forty characters, above the limit of 31 that the fixture sets. The finding carries the whole
    // name, not a shortened one.
    const std::string longName(40, 'g');
    NameFixture tooLong(longName + " ( )", 100);
    tooLong.Run({"int", longName}, false);
    auto all = tooLong.checker.GetViolationMap();
    // Findings are filed under their line, here the 1 set by the fixture. The entry must be known
    // to exist before find(1) is dereferenced.
    ASSERT_EQ(all.count(1), 1u);
    EXPECT_EQ(all.find(1)->second.ruleId, 1132);
    EXPECT_EQ(all.find(1)->second.message, longName);
}

// After the run the work list holds the two arguments of A<T, U*>, with the '*' apart from its
// word; int, the parameter of m, is not among them.
TEST(CheckerDefinitionHeader, TemplateArgumentsOfTheQualifier) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.cpp", "void A<T, U*>::m(int)\n{\n}\n"), 1);
    const auto& args = run.checker.GetParamWorkList();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].typeWords, "T");
    EXPECT_EQ(args[1].typeWords, "U");
    EXPECT_EQ(args[1].ptrMarks, "*");
    EXPECT_EQ(run.checker.GetParamNameMap().count("m"), 1u);
    ASSERT_EQ(run.checker.GetFunctionTable().size(), 1u);
}

// Headers cut off anywhere end the walk without a crash or an endless loop.
TEST(CheckerDefinitionHeader, HeadersCutOffAtTheEndOfTheText) {
    const char* texts[] = {
        "int f(int a",        "int f(",           "int f(int a)",     "int f(int a) const",
        "A::A() : x(",        "A::A() : x(0)",    "A::A() :",         "int h(a) int",
        "int h(a) int a;",    "int (*f(int n",    "int (*f(int n))[", "int (*f(int n))[4]",
        "void A<T",           "void A<T>::",      "int operator",     "int operator +",
        "int f(char (*r)[",   "int f(char (*r)[4", "int f(int (*cb)(", "int f(int (*", "int f(void",
        "int f(...",          "A::~",             "int f(int a, ...",
    };
    // Each text runs under a C and a C++ name, once as it stands and once with a '{' on the next
    // line, where a body opens and never closes. The result of Run is not checked: what is
    // demanded is that both calls return.
    for (const char* text : texts) {
        for (const char* file : {"p.c", "p.cpp"}) {
            CheckerRun run;
            std::string withBody = std::string(text);
            run.Run(file, withBody);
            run.Run(file, withBody + "\n{");
        }
    }
    SUCCEED();
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
