// One parameter of a parameter list made into a record of the declarator list, the
// old-style parameter declarations, and the two faults of parameter reading: an unnamed
// pointer-to-function parameter, and the variable-use record of a default value.
#include <gtest/gtest.h>

#include <memory>

#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

using iterator = BrenStream::iterator;

std::string Text(const TokenRange& t) {
    if (t.first.ptr == nullptr) return "<end>";
    if (t.first == t.second) return "<limit>";
    return CTokenScanner::TokenText(t);
}

// A checker inside a function's parameter list (the file scope and the function's scope
// are open) over one text.
class ParamFixture {
public:
    explicit ParamFixture(const std::string& text, int fileKind = 100) : stream_(text) {
        checker.SetFileKindForWalk(fileKind);
        checker.SetCurrentLine(1);
        ScopeRecord file;
        file.kind = 36;
        file.parentKey = -1;
        checker.PushScope(file);
        ScopeRecord function;
        function.kind = 8;
        function.key = 1;
        function.ownerId = 1;
        checker.PushScope(function);
    }
    TokenRange First() { return checker.NextToken(stream_.begin(), iterator(), 1); }
    // The ',' or ')' at depth 0 that ends the parameter starting at `from`.
    static iterator EndOf(TokenRange from) {
        CRuleChecker scanner;
        int depth = 0;
        for (TokenRange t = from; t.first.ptr != nullptr; t = scanner.NextToken(t.second, iterator(), 1)) {
            std::string text = CTokenScanner::TokenText(t);
            if (depth == 0 && (text == "," || text == ")")) return t.first;
            if (text == "(") ++depth;
            if (text == ")") --depth;
        }
        return iterator();
    }
    // Reads one parameter from `from`; returns the token after its ',' or ')' (the
    // caller's step), or the end.
    TokenRange ReadOne(TokenRange from) {
        iterator limit = EndOf(from);
        TokenRange stop = checker.Declarations().CheckParamDeclarator(from, limit, 1, 0);
        lastStop = stop;
        // The caller goes on at the parameter's end token.
        TokenRange endToken = checker.NextToken(limit, iterator(), 1);
        return checker.NextToken(endToken.second, iterator(), 1);
    }

    CRuleChecker checker;
    TokenRange lastStop{};

private:
    BrenStream stream_;
};

TEST(CheckerParamDeclarator, RecordsOfUnnamedAndNamedParameters) {
    struct Case {
        const char* text;
        bool header;
        const char* name;
        const char* type;
        const char* marks;
        bool initialised;
        const char* initialiser;
        int lineMapKey;
    } cases[] = {
        {"int )", true, "int", "", "", false, "", 1},
        {"int )", false, "oskavi_tempvar", "int", "", false, "", 1},
        {"char * , int b )", false, "oskavi_tempvar", "char", "*", false, "", 1},
        {"int = 5 )", false, "oskavi_tempvar", "int", "", true, "5", 1},
        {"int x = 5 )", false, "x", "int", "", true, "5", 2},
        {"unsigned long * * pp )", false, "pp", "unsigned long", "**", false, "", 2},
        {"int a [ 4 ] )", false, "a", "int", "", false, "", 2},
    };
    for (const Case& c : cases) {
        ParamFixture fixture(c.text);
        fixture.checker.SetHeaderFlag(c.header);
        fixture.checker.SetDeclarationMode(1);
        TokenRange first = fixture.First();
        fixture.checker.Declarations().CheckParamDeclarator(first, ParamFixture::EndOf(first), 1, 0);
        const auto& list = fixture.checker.GetDeclaratorList();
        ASSERT_EQ(list.size(), 1u) << c.text;
        const VariantData& p = list[0];
        EXPECT_EQ(p.name, c.name) << c.text;
        EXPECT_EQ(p.typeText, c.type) << c.text;
        EXPECT_EQ(p.prefix, c.marks) << c.text;
        EXPECT_EQ(p.flagCol42, c.initialised) << c.text;
        EXPECT_EQ(p.defaultVal, c.initialiser) << c.text;
        EXPECT_EQ(p.kind, 2) << c.text;
        EXPECT_EQ(p.id, -1) << c.text;
        const auto& map = fixture.checker.GetDeclaratorLineMap();
        ASSERT_EQ(map.size(), 1u) << c.text;
        EXPECT_EQ(map.begin()->first, c.lineMapKey) << c.text;
        // The parameter is no variable of the scope, and the mode it is read in is kept.
        EXPECT_TRUE(fixture.checker.GetVariableTable().empty()) << c.text;
        EXPECT_EQ(fixture.checker.GetDeclarationMode(), 1) << c.text;
    }
}

TEST(CheckerParamDeclarator, ArrayParameterKeepsItsDimensions) {
    ParamFixture fixture("char s [ ] , int m [ 2 ] [ 3 ] )");
    TokenRange next = fixture.ReadOne(fixture.First());
    fixture.ReadOne(next);
    const auto& list = fixture.checker.GetDeclaratorList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].dimList, (std::vector<std::string>{"-1"}));
    EXPECT_EQ(list[1].dimList, (std::vector<std::string>{"2", "3"}));
}

TEST(CheckerParamDeclarator, ConstIsAFlagAndLeavesTheTypeText) {
    for (const char* text : {"const char * s )", "const char * )"}) {
        ParamFixture fixture(text);
        TokenRange first = fixture.First();
        fixture.checker.Declarations().CheckParamDeclarator(first, ParamFixture::EndOf(first), 1, 0);
        const auto& list = fixture.checker.GetDeclaratorList();
        ASSERT_EQ(list.size(), 1u) << text;
        EXPECT_TRUE(list[0].flagCol78) << text;
        EXPECT_EQ(list[0].typeText.find("const"), std::string::npos) << text;
    }
}

TEST(CheckerParamDeclarator, MarkSpacingOfANamedParameter) {
    struct Case {
        const char* text;
        int rule;
        const char* message;
    } cases[] = {{"char *p )", 1166, "*p"}, {"char* p )", 1286, "* p"}, {"char *p )", 1188, "char *"}};
    for (const Case& c : cases) {
        ParamFixture fixture(c.text);
        TokenRange first = fixture.First();
        fixture.checker.Declarations().CheckParamDeclarator(first, ParamFixture::EndOf(first), 1, 0);
        bool found = false;
        for (const auto& [line, v] : fixture.checker.GetViolationMap()) {
            if (v.ruleId == c.rule) {
                found = true;
                EXPECT_EQ(v.message, c.message) << c.text;
            }
        }
        EXPECT_TRUE(found) << c.text << " " << c.rule;
    }
}

TEST(CheckerParamDeclarator, ANamedPointerToFunctionParameter) {
    ParamFixture fixture("void ( * cb ) ( int ) , int n )");
    fixture.checker.SetDeclaredTypeText("static void");
    TokenRange next = fixture.ReadOne(fixture.First());
    EXPECT_EQ(Text(fixture.lastStop), "<limit>");
    fixture.ReadOne(next);
    const auto& list = fixture.checker.GetDeclaratorList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "cb");
    EXPECT_EQ(list[0].typeText, "void");
    // The pointer-to-function record carries no pointer text: its form (3) says what it is.
    EXPECT_EQ(list[0].prefix, "");
    EXPECT_EQ(list[0].intCol72, 3);
    EXPECT_EQ(list[0].kind, 2);
    EXPECT_EQ(list[1].name, "n");
}

// Fault: an unnamed pointer-to-function parameter came back at its own '(' and the
// parameter reader never moved on. It is one parameter, read to its end.
TEST(CheckerParamDeclarator, AnUnnamedPointerToFunctionIsOneParameter) {
    ParamFixture fixture("int a , void ( * ) ( int ) , char * b )");
    TokenRange t = fixture.First();
    int parameters = 0;
    while (t.first.ptr != nullptr && parameters < 10) {
        t = fixture.ReadOne(t);
        ++parameters;
    }
    EXPECT_EQ(parameters, 3);
    const auto& list = fixture.checker.GetDeclaratorList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].name, "oskavi_tempvar");
    EXPECT_EQ(list[1].typeText, "void");
    EXPECT_EQ(list[1].prefix, "*");
    EXPECT_EQ(list[2].name, "b");
}

TEST(CheckerParamDeclarator, AParenthesisedDeclaratorThatIsNoPointerToFunctionFailsTheWalk) {
    ParamFixture fixture("int ( * a ) [ 3 ] )");  // a pointer to an array
    TokenRange first = fixture.First();
    fixture.checker.Declarations().CheckParamDeclarator(first, ParamFixture::EndOf(first), 1, 0);
    EXPECT_TRUE(fixture.checker.GetParseFailed());
}

// Fault: a default value got a variable-use record numbered after the variable filed
// before it. A parameter default is no variable of the scope: it makes no such record.
TEST(CheckerParamDeclarator, ADefaultValueNamesNoEarlierVariable) {
    BrenStream stream{std::string("int limit = 4 ;\nvoid f ( int x = limit ) ;")};
    CRuleChecker checker;
    checker.SetCurrentLine(1);
    ScopeRecord file;
    file.kind = 36;
    file.parentKey = -1;
    checker.PushScope(file);
    TokenRange t = checker.NextToken(stream.begin(), iterator(), 1);
    t = checker.Declarations().CheckFileScopeDecl(t, iterator());
    ASSERT_EQ(checker.GetVariableTable().size(), 1u);
    const int limitNumber = checker.GetVariableTable().begin()->first;
    const std::size_t usesBefore = checker.GetVariableUseTable().size();

    ScopeRecord function;
    function.kind = 8;
    function.key = 2;
    checker.PushScope(function);
    while (t.first.ptr != nullptr && CTokenScanner::TokenText(t) != "(") t = checker.NextToken(t.second, iterator(), 1);
    TokenRange param = checker.NextToken(t.second, iterator(), 1);
    checker.SetDeclarationMode(1);
    checker.Declarations().CheckParamDeclarator(param, ParamFixture::EndOf(param), 2, 0);

    ASSERT_EQ(checker.GetDeclaratorList().size(), 1u);
    EXPECT_EQ(checker.GetDeclaratorList()[0].defaultVal, "limit");
    EXPECT_EQ(checker.GetVariableTable().size(), 1u);
    // The definition of limit has its own use record; after it the default value reads
    // limit once, and no record files the parameter's definition under limit's number.
    std::size_t reads = 0;
    for (const auto& [key, use] : checker.GetVariableUseTable()) {
        if (use.id <= static_cast<int>(usesBefore)) continue;
        EXPECT_EQ(use.useType, 1) << "only the read of the default value";
        EXPECT_EQ(use.varId, limitNumber);
        ++reads;
    }
    EXPECT_EQ(reads, 1u);
}

TEST(CheckerOldStyleDeclarators, PointerToFunctionAndArrays) {
    BrenStream stream{std::string("int ( * pf ) ( ) , a [ 2 ] [ 3 ] ;\nchar c ;\n{")};
    CRuleChecker checker;
    checker.SetCurrentLine(1);
    TokenRange t = checker.NextToken(stream.begin(), iterator(), 1);
    t = checker.Declarations().CheckOldStyleDeclarators(t, iterator(), 0);
    EXPECT_EQ(Text(t), "char");
    const auto& list = checker.GetDeclaratorList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "pf");
    EXPECT_EQ(list[0].prefix, "*");
    EXPECT_EQ(list[0].typeText, "int");
    EXPECT_EQ(list[1].name, "a");
    EXPECT_EQ(list[1].prefix, "");  // the ',' starts a new declarator
    EXPECT_EQ(list[1].dimList, (std::vector<std::string>{"3", "2"}));
    // A '{' ends the walk without being consumed; stray tokens are passed over.
    BrenStream body{std::string("int = 3 : [ {")};
    CRuleChecker other;
    other.SetCurrentLine(1);
    TokenRange b = other.NextToken(body.begin(), iterator(), 1);
    EXPECT_EQ(Text(other.Declarations().CheckOldStyleDeclarators(b, iterator(), 0)), "{");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
