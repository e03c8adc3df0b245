// Tree shapes built by the expression parser, in prefix form (KIND TEXT LEFT RIGHT).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "exp_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using exp_test::Parsed;
using exp_test::ParseSettings;

// Texts are parsed under chosen settings and the resulting tree is compared in prefix form, where
// an underscore holds the place of an absent child. Tables of cases go through ExpectTrees, which
// also checks where parsing stopped. The settings matter: fileKind 101 turns on the C++
// constructs, and the mode selects variants such as directives. Later tests look at what the
// prefix form does not show: parent links, chain positions, line numbers, spacing findings and the
// text copied to an output stream.
struct TreeCase {
    const char* text;
    const char* tree;
    const char* rest = "";  // where parsing stopped
};

// Each case gets its own Parsed, so no findings or line counts carry over from one text to the
// next.
void ExpectTrees(const TreeCase* begin, const TreeCase* end, const ParseSettings& settings) {
    for (const TreeCase* c = begin; c != end; ++c) {
        Parsed p(c->text, settings);
        EXPECT_EQ(p.Tree(), c->tree) << c->text;
        // The stopping place is compared just for texts that gave a tree. As rest defaults to
        // empty, a case that does not name a rest demands that the whole text was read.
        if (p.Root()) {
            EXPECT_EQ(p.Rest(), c->rest) << c->text;
        }
    }
}

TEST(ExpTree, PrecedenceAndAssociativity) {
    // The operators &, | and ^ share one level and group from the left, so a | b & c is (a | b) &
    // c. A conditional is two nodes: kind 33 holds the condition, and its right child of kind 34
    // holds both branches. The middle branch may contain a comma, while a comma after the last
    // branch ends the conditional.
    const TreeCase cases[] = {
        {"a = b + c * d", "(35 = (100 a) (18 + (100 b) (16 * (100 c) (100 d))))"},
        {"a - b - c", "(19 - (19 - (100 a) (100 b)) (100 c))"},
        {"a = b = c", "(35 = (100 a) (35 = (100 b) (100 c)))"},
        {"a | b & c", "(28 & (30 | (100 a) (100 b)) (100 c))"},
        {"a == b < c", "(26 == (100 a) (24 < (100 b) (100 c)))"},
        {"a && b || c", "(32 || (31 && (100 a) (100 b)) (100 c))"},
        {"a << 2 >> b", "(21 >> (20 << (100 a) (100 2)) (100 b))"},
        {"a % b / c", "(15 / (110 % (100 a) (100 b)) (100 c))"},
        {"a @ b", "(109 $ (100 a) (100 b))"},
        {"a, b", "(46 , (100 a) (100 b))"},
        {"x += y <<= 1", "(39 += (100 x) (41 <<= (100 y) (100 1)))"},
        {"a |= b ^ c", "(45 |= (100 a) (29 ^ (100 b) (100 c)))"},
        {"a >= b != c <= d", "(27 != (23 >= (100 a) (100 b)) (25 <= (100 c) (100 d)))"},
        {"x ? y : z, w", "(46 , (33 ? (100 x) (34 \"\" (100 y) (100 z))) (100 w))"},
        {"x ? y, z : w", "(33 ? (100 x) (34 \"\" (46 , (100 y) (100 z)) (100 w)))"},
        {"x ? y : z = w", "(33 ? (100 x) (34 \"\" (100 y) (35 = (100 z) (100 w))))"},
        {"a ? b : c ? d : e", "(33 ? (100 a) (34 \"\" (100 b) (33 ? (100 c) (34 \"\" (100 d) (100 e)))))"},
        {"a + b;", "(18 + (100 a) (100 b))", ";"},
    };
    ExpectTrees(std::begin(cases), std::end(cases), {});
}

TEST(ExpTree, UnaryAndBraceLists) {
    // A prefix operator keeps its operand on the right and leaves the left empty. A const before
    // the operand is dropped, and ++*p keeps just the dereference. A brace list is not parsed into
    // nodes: its text becomes one leaf that starts with a blank, nested braces included.
    const TreeCase cases[] = {
        {"-x", "(5 - _ (100 x))"},
        {"-", "(5 -)"},
        {"sizeof x", "(14 sizeof _ (100 x))"},
        {"! const y", "(12 ! _ (100 y))"},
        {"++*p", "(10 * _ (100 p))"},
        {"++i", "(8 ++ _ (100 i))"},
        {"--(a)", "(9 -- _ (2 () _ (100 a)))"},
        {"&a[0]", "(11 & _ (1 [ (100 a) (100 0)))"},
        {"~*p", "(13 ~ _ (10 * _ (100 p)))"},
        {"{1, 2}", "(47 { _ (100  1,2))"},
        {"{}", "(47 {)"},
        {"{a, {b}}", "(47 { _ (100  a,{b}))"},
        {"{x y, \"s\"}", "(47 { _ (100  x y,\"s\"))"},
    };
    ExpectTrees(std::begin(cases), std::end(cases), {});
}

TEST(ExpTree, NewExpressions) {
    // The type is the left child, and the brackets or parentheses after it are the right one. With
    // a buffer in front, a node of kind 113 holds the buffer on the left and the ordinary new node
    // on the right.
    const TreeCase cases[] = {
        {"new T[n]", "(101 new (100 T) (1 [ _ (100 n)))"},
        {"new int(5)", "(101 new (100 int) (2 () _ (100 5)))"},
        {"p = new unsigned long", "(35 = (100 p) (101 new (100 unsigned long) _))"},
        {"new (buf) T", "(113 newplacemnet (100 buf) (101 new (100 T) _))"},
        {"new gadget(1)", "(101 new (100 gadget) (2 () _ (100 1)))"},
        {"*new int", "(10 * _ (101 new (100 int) _))"},
    };
    ExpectTrees(std::begin(cases), std::end(cases), {});
}

TEST(ExpTree, GroupsAndCasts) {
    // Whether parentheses are a cast depends on their content and on what follows. A lone unknown
    // name before * or & is an operand, so (a)*b multiplies, while a type word, two words in a row
    // or a pointer star makes (unsigned n)*p a cast. Before another group even a lone name is a
    // cast, as in (T)(x). A minus is taken as binary, so (int)-1 is a subtraction from a group.
    const TreeCase cases[] = {
        {"(int)x", "(7 cast (100 (int)) (100 x))"},
        {"(char *)p", "(7 cast (100 (char *)) (100 p))"},
        {"(int)-1", "(19 - (2 () _ (100 int)) (100 1))"},
        {"(int)*p", "(7 cast (100 (int)) (10 * _ (100 p)))"},
        {"(a)*b", "(16 * (2 () _ (100 a)) (100 b))"},
        {"(x)&y", "(28 & (2 () _ (100 x)) (100 y))"},
        {"(unsigned n)*p", "(7 cast (100 (unsigned n)) (10 * _ (100 p)))"},
        {"(char *)*p", "(7 cast (100 (char *)) (10 * _ (100 p)))"},
        {"(long)&x", "(7 cast (100 (long)) (11 & _ (100 x)))"},
        {"(T)(x)", "(7 cast (100 (T)) (2 () _ (100 x)))"},
        // A cast to a pointer to a function or an array holds "(*)", which no expression does.
        {"(int(*)(void))&f", "(7 cast (100 (int(*)(void))) (11 & _ (100 f)))"},
        {"(int (*)())*p", "(7 cast (100 (int (*)())) (10 * _ (100 p)))"},
        {"(char (**)[3])&p", "(7 cast (100 (char (**)[3])) (11 & _ (100 p)))"},
        {"(a + b) * c", "(16 * (2 () _ (18 + (100 a) (100 b))) (100 c))"},
        {"(a)++", "(8 ++ (2 () _ (100 a)) _)"},
        {"(a).b", "(3 . (2 () _ (100 a)) (100 b))"},
        {"()", "(2 ())"},
        {"()[2]", "(1 [ (2 ()) (100 2))"},
        {"(*)[4]", "none"},
        {"sizeof(int)", "(14 sizeof _ (2 () _ (100 int)))"},
        {"sizeof(unsigned int)", "(14 sizeof _ (2 () _ (100 unsigned int)))"},
        {"sizeof(x)", "(14 sizeof _ (2 () _ (100 x)))"},
        {"(*fp)(a, b + 1)", "(0 fun (10 * _ (100 fp)) (2 () _ (46 , (100 a) (100 b + 1))))"},
        {"(*fp)()", "(0 fun (10 * _ (100 fp)) (2 ()))"},
    };
    ExpectTrees(std::begin(cases), std::end(cases), {});
}

TEST(ExpTree, CalleeGroupKeptAsTextInReformatterMode) {
    ParseSettings reformatter;
    reformatter.mode = 31;
    // In mode 31 the parenthesised callee stays one leaf, where the default mode builds a
    // group-free dereference node for the same text.
    Parsed p("(*fp)(a)", reformatter);
    EXPECT_EQ(p.Tree(), "(0 fun (100 (*fp)) (2 () _ (100 a)))");
    // A leaf keeps its text in text2, so text has to be empty here.
    EXPECT_EQ(p.Root()->left->text, "");
}

TEST(ExpTree, NamesCallsAndChains) {
    // A star before a closing parenthesis belongs to a type, so T *) is one leaf, while x * y
    // multiplies. A call after a plain member wraps the whole member, as in a.b(x), but in
    // f().g(x) the call g(x) becomes the member's right child. An index without its closing
    // bracket still gives a tree, whereas an unclosed call gives none.
    const TreeCase cases[] = {
        {"x", "(100 x)"},
        {".5", "(100 0.5)"},
        {"unsigned long x", "(100 unsigned long x)"},
        {"x * y", "(16 * (100 x) (100 y))"},
        {"T *)", "(100 T *)", ")"},
        {"char **)", "(100 char **)", ")"},
        {"x *= 2", "(37 *= (100 x) (100 2))"},
        {"f(1, 2)", "(0 fun (100 f) (2 () _ (46 , (100 1) (100 2))))"},
        {"f()", "(0 fun (100 f) (2 ()))"},
        {"f(x)++", "(8 ++ (0 fun (100 f) (2 () _ (100 x))) _)"},
        {"a.b->c", "(4 -> (3 . (100 a) (100 b)) (100 c))"},
        {"a.b(x)", "(0 fun (3 . (100 a) (100 b)) (2 () _ (100 x)))"},
        {"f().g(x)", "(3 . (0 fun (100 f) (2 ())) (0 fun (100 g) (2 () _ (100 x))))"},
        {"f()[2]", "(1 [ (0 fun (100 f) (2 ())) (100 2))"},
        {"f(s)(a)", "(0 fun (0 fun (100 f) (2 () _ (100 s))) (2 () _ (100 a)))"},
        {"g(1)(2)(3)", "(0 fun (0 fun (0 fun (100 g) (2 () _ (100 1))) (2 () _ (100 2))) (2 () _ (100 3)))"},
        {"a[i][j]", "(1 [ (1 [ (100 a) (100 i)) (100 j))"},
        {"a[]", "(1 [ (100 a) _)"},
        {"a[1", "(1 [ (100 a) (100 1))"},
        {"x++", "(8 ++ (100 x) _)"},
        {"A::B::c", "(102 :: (102 :: (100 A) (100 B)) (100 c))"},
        {"A::f(x)", "(0 fun (102 :: (100 A) (100 f)) (2 () _ (100 x)))"},
        {"::g", "(102 :: _ (100 g))"},
        {"::g(1)", "(102 :: _ (0 fun (100 g) (2 () _ (100 1))))"},
        {"::s.x", "(3 . (102 :: _ (100 s)) (100 x))"},
        {"\"ab\" \"cd\"", "(100 \"abcd\")"},
        {"L\"ab\"", "(100 L\"ab\")"},
        {"'a'", "(100 'a')"},
        {"L'a'", "(100 L'a')"},
        {"\"abc\"[1]", "(1 [ (100 \"abc\") (100 1))"},
        {"vector<int> v", "(22 > (24 < (100 vector) (100 int)) (100 v))"},
        {"pair", "(100 pair)"},
    };
    ExpectTrees(std::begin(cases), std::end(cases), {});
}

TEST(ExpTree, CppOnlyConstructs) {
    ParseSettings cpp;
    cpp.fileKind = 101;
    // These are the names the caller declares as templates; they let the angle brackets after them
    // be read as arguments instead of comparisons.
    cpp.names = {{"vector", "vector"}, {"map", "map"}, {"loop", "loop"}};
    // Output and input on the standard streams have kinds of their own, 104 and 103, while a << b
    // remains the shift of kind 20. With std:: in front, a node with empty text joins the
    // qualified name on its left to the stream expression on its right, which repeats the bare
    // name. The name pair has kind 105, with its template arguments on the left and the call's
    // arguments on the right.
    const TreeCase cases[] = {
        {"cout << a << b", "(104 << (104 << (100 cout) (100 a)) (100 b))"},
        {"cin >> x >> y", "(103 >> (103 >> (100 cin) (100 x)) (100 y))"},
        {"std::cout << a", "(104 \"\" (102 :: (100 std) (100 cout)) (104 << (100 cout) (100 a)))"},
        {"std::cerr << a;", "(104 \"\" (102 :: (100 std) (100 cerr)) (104 << (100 cerr) (100 a)))", ";"},
        {"vector<int> v", "(100 vector<int> v)"},
        {"map < int , string > m", "(100 map<int,string> m)"},
        {"vector<char*> v", "(22 > (24 < (100 vector) (100 char *)) (100 v))"},
        {"pair<int, int>(1, 2)", "(105 pair (100 < int , int >) (2 () _ (46 , (100 1) (100 2))))"},
        {"pair", "(105 pair)"},
        {"a << b", "(20 << (100 a) (100 b))"},
        // A qualified call's arguments are a group of their own: what follows the ')' applies
        // to the call, and the '{' of a body after a constructor's initialiser ends the parse.
        {"ns::Base(n) { }", "(0 fun (102 :: (100 ns) (100 Base)) (2 () _ (100 n)))", "{ }"},
        {"ns::f(a)(b)", "(0 fun (0 fun (102 :: (100 ns) (100 f)) (2 () _ (100 a))) (2 () _ (100 b)))"},
        {"ns::f(a).x", "(3 . (0 fun (102 :: (100 ns) (100 f)) (2 () _ (100 a))) (100 x))"},
        {"ns::f(a)[1]", "(1 [ (0 fun (102 :: (100 ns) (100 f)) (2 () _ (100 a))) (100 1))"},
        {"ns::f(a)++", "(8 ++ (0 fun (102 :: (100 ns) (100 f)) (2 () _ (100 a))) _)"},
        {"ns::f(a) + 1", "(18 + (0 fun (102 :: (100 ns) (100 f)) (2 () _ (100 a))) (100 1))"},
        // Pointers to members bind tighter than '*'; "->*" is the tokens "->" and "*".
        {"o.*pm = v", "(35 = (114 .* (100 o) (100 pm)) (100 v))"},
        {"p->*pm + 1", "(18 + (115 ->* (100 p) (100 pm)) (100 1))"},
        {"a * p->*pm", "(16 * (100 a) (115 ->* (100 p) (100 pm)))"},
        {"p->m * 2", "(16 * (4 -> (100 p) (100 m)) (100 2))"},
        // A list that expands a pack is a template's arguments, not a comparison.
        {"ns::V<T...>(v...)", "(0 fun (102 :: (100 ns) (100 V<T...>)) (2 () _ (100 v)))"},
        // Adjacent literals joined with a raw one: each piece keeps its delimiters, the line
        // breaks of all of them become blanks.
        {"R\"X(a\nb)X\" \"c\" R\"X(d\n)X\"", "(100 R\"X(a b)X\" \"c\" R\"X(d )X\")"},
        {"\"a\"\n\"b\" R\"(c)\"", "(100 \"ab\" R\"(c)\")"},
        // After the word template a '<' opens the name's arguments, whatever follows them.
        {"a.template get<N>()", "(0 fun (3 . (100 a) (100 get<N>)) (2 ()))"},
        {"x = p->template get<A, B>(v).size()",
         "(35 = (100 x) (3 . (0 fun (4 -> (100 p) (100 get<A,B>)) (2 () _ (100 v))) (0 fun (100 size) (2 ()))))"},
        {"f(a.template get<N>(), v)", "(0 fun (100 f) (2 () _ (46 , (0 fun (3 . (100 a) (100 get<N>)) (2 ())) (100 v))))"},
        {"T::template rebind<U>::other(v)", "(0 fun (102 :: (102 :: (100 T) (100 rebind<U>)) (100 other)) (2 () _ (100 v)))"},
        // A template the caller names: its arguments hold a ',' and the call follows them.
        {"y = loop<B, true>(in[i], s)",
         "(35 = (100 y) (0 fun (100 loop<B,true>) (2 () _ (46 , (1 [ (100 in) (100 i)) (100 s)))))"},
    };
    ExpectTrees(std::begin(cases), std::end(cases), cpp);
}

// Where the caller knows a value stands at the start (a thrown operand, an expression
// statement), a first name followed by braces makes a value of that type; elsewhere the
// braces may be a declarator's initialiser and the parse stops before them.
TEST(ExpTree, BracesAfterTheFirstNameMakeAValueOnlyWhereAValueStands) {
    struct StartCase {
        const char* text;
        const char* valueTree;
        const char* otherTree;
    };
    // The third text gives the same tree either way: its first name is followed by a question
    // mark, and the braces come after names further in, where a value is certain.
    const StartCase cases[] = {
        {"E { a, b }", "(47 { (100 E) (100  a,b))", "(100 E)"},
        {"D { o }.swap (*this)", "(0 fun (3 . (47 { (100 D) (100  o)) (100 swap)) (2 () _ (10 * _ (100 this))))",
         "(100 D)"},
        {"c ? T { s } : T { t }", "(33 ? (100 c) (34 \"\" (47 { (100 T) (100  s)) (47 { (100 T) (100  t))))",
         "(33 ? (100 c) (34 \"\" (47 { (100 T) (100  s)) (47 { (100 T) (100  t))))"},
    };
    for (const StartCase& c : cases) {
        ParseSettings cpp;
        cpp.fileKind = 101;
        cpp.valueAtStart = true;
        EXPECT_EQ(Parsed(c.text, cpp).Tree(), c.valueTree) << c.text;
        cpp.valueAtStart = false;
        EXPECT_EQ(Parsed(c.text, cpp).Tree(), c.otherTree) << c.text;
        ParseSettings plainC;
        plainC.valueAtStart = true;
        // In C the setting must change nothing, so the tree is compared with the one from default
        // settings instead of a written one.
        EXPECT_EQ(Parsed(c.text, plainC).Tree(), Parsed(c.text, ParseSettings{}).Tree()) << c.text;
    }
}

// In C++ a "..." right after an operand expands a pack: the operand is marked and the tree
// is the one without the "..."; next to an operator "..." is a fold's operand (a leaf).
TEST(ExpTree, PackExpansionMarksItsOperand) {
    struct Case {
        const char* text;
        const char* tree;
        std::vector<std::string> expanded;  // the printed operands marked, in tree order
        const char* printed;
    };
    ParseSettings cpp;
    cpp.fileKind = 101;
    // The mark goes to the whole operand before the dots: in k(t + u...) it is the sum that is
    // marked, not u. In a fold such as (t + ...) nothing is marked, because there the dots are a
    // leaf of their own.
    const Case cases[] = {
        {"k(t...)", "(0 fun (100 k) (2 () _ (100 t)))", {"t"}, "k(t...)"},
        {"k(a, t...)", "(0 fun (100 k) (2 () _ (46 , (100 a) (100 t))))", {"t"}, "k(a,t...)"},
        {"k(t..., a)", "(0 fun (100 k) (2 () _ (46 , (100 t) (100 a))))", {"t"}, "k(t...,a)"},
        {"k(g(t)...)", "(0 fun (100 k) (2 () _ (0 fun (100 g) (2 () _ (100 t)))))", {"g(t)"}, "k(g(t)...)"},
        {"k(t + u...)", "(0 fun (100 k) (2 () _ (18 + (100 t) (100 u))))", {"t+u"}, "k(t+u...)"},
        {"(t + ...)", "(2 () _ (18 + (100 t) (100 ...)))", {}, "(t+...)"},
        {"(k(t), ...)", "(2 () _ (46 , (0 fun (100 k) (2 () _ (100 t))) (100 ...)))", {}, "(k(t),...)"},
    };
    for (const Case& c : cases) {
        Parsed p(c.text, cpp);
        EXPECT_EQ(p.Tree(), c.tree) << c.text;
        if (p.Root() == nullptr) continue;
        std::vector<std::string> expanded;
        for (nodNew* node : SubtreeNodes(p.Root())) {
            if (node->packExpanded) {
                // The printer adds "..." to a marked node, so the mark is cleared to get the bare
                // operand. It has to be set again, because the print of the whole tree below
                // expects the dots.
                node->packExpanded = false;
                expanded.push_back(p.parser.ExpTreeToString(node, node));
                node->packExpanded = true;
            }
        }
        EXPECT_EQ(expanded, c.expanded) << c.text;
        EXPECT_EQ(p.parser.ExpTreeToString(p.Root(), p.Root()), c.printed) << c.text;
        EXPECT_EQ(p.Rest(), "") << c.text;
    }
    // C has no packs: the '...' ends nothing and the call does not read.
    EXPECT_EQ(Parsed("k(t...)").Root(), nullptr);
}

TEST(ExpTree, StreamOperatorsInCAreShifts) {
    // The default fileKind is 100, so just the first << is a stream operator. The rest is read as
    // its right operand, a << b, and the tree leans right where the C++ one leans left.
    Parsed p("cout << a << b");
    EXPECT_EQ(p.Tree(), "(104 << (100 cout) (20 << (100 a) (100 b)))");
}

TEST(ExpTree, DirectiveMode) {
    ParseSettings directive;
    // Mode 41 accepts defined without parentheses, and the name is then the call's right child
    // directly, with no group node between. Two names in a row do not join into one leaf as they
    // may elsewhere: parsing stops before B.
    directive.mode = 41;
    const TreeCase cases[] = {
        {"defined(X)", "(0 fun (100 defined) (2 () _ (100 X)))"},
        {"defined X", "(0 fun (100 defined) (100 X))"},
        {"!defined(X) && Y > 2", "(31 && (12 ! _ (0 fun (100 defined) (2 () _ (100 X)))) (22 > (100 Y) (100 2)))"},
        {"A B", "(100 A)", "B"},
        {"defined", "none"},
    };
    ExpectTrees(std::begin(cases), std::end(cases), directive);
}

TEST(ExpTree, MalformedInputsGiveNoTree) {
    // Most of these break off inside a construct or hold a ';' where an operand or a closing
    // bracket is due. A partly built tree is not handed out: the root is null even when, as in a
    // +, the left operand was complete.
    const char* inputs[] = {
        "c ? x", "c ? x :", "{a;b}", "{a", "(a", "(int", "f(a", "f(a,", "(*fp)(a", "(*fp)(a, }",
        "sizeof(int", "a +", "x = ", "", "   ", ";", ")", "a, ", "(a + ) * 2", "new int[;]",
    };
    for (const char* text : inputs) {
        Parsed p(text);
        EXPECT_EQ(p.Root(), nullptr) << text << " gave " << p.Tree();
    }
    ParseSettings cpp;
    cpp.fileKind = 101;
    // In C++ a pair with template arguments needs a parenthesised argument list after them, so a
    // declaration such as pair<int> x gives no tree, although the bare word pair does.
    for (const char* text : {"pair<int", "pair<int>", "pair<int> x"}) {
        Parsed p(text, cpp);
        EXPECT_EQ(p.Root(), nullptr) << text << " gave " << p.Tree();
    }
}

TEST(ExpTree, CommaBeforeClosingBraceIsNotKept) {
    Parsed p("a, }");
    ASSERT_NE(p.Root(), nullptr);
    EXPECT_EQ(p.Tree(), "(100 a)");
    // The operand a has moved up to be the root, so its parent must be null and not still point at
    // a comma node.
    EXPECT_EQ(p.Root()->parent, nullptr);
    EXPECT_EQ(p.Rest(), "}");
}

TEST(ExpTree, ParentLinksMatchTheTree) {
    // The text mixes a call, an index, an assignment, a conditional and nested arithmetic, so
    // nodes that were moved below a later operator are covered as well.
    Parsed p("f(a + b * c, d)[i] = x ? y : z");
    ASSERT_NE(p.Root(), nullptr);
    EXPECT_EQ(p.Root()->parent, nullptr);
    for (nodNew* n : SubtreeNodes(p.Root())) {
        // Either child may be null: a call without a callee group, a leaf or a group lacks one or
        // both.
        if (n->left) {
            EXPECT_EQ(n->left->parent, n);
        }
        if (n->right) {
            EXPECT_EQ(n->right->parent, n);
        }
    }
}

TEST(ExpTree, ChainIndexCountsMembersAndStreams) {
    Parsed members("a.b->c[i]");
    ASSERT_NE(members.Root(), nullptr);
    // The index grows by one with each link, counted from the left: a is 0, .b is 1, ->c is 2 and
    // [i] is 3. The root is the last link, so it has the highest number.
    EXPECT_EQ(members.Root()->chainIndex, 3);
    EXPECT_EQ(members.Root()->left->chainIndex, 2);
    EXPECT_EQ(members.Root()->left->left->chainIndex, 1);
    EXPECT_EQ(members.Root()->left->left->left->chainIndex, 0);

    ParseSettings cpp;
    cpp.fileKind = 101;
    Parsed stream("cout << a << b", cpp);
    ASSERT_NE(stream.Root(), nullptr);
    // Each << adds one in the same way: the first has index 1 and the second, which is the root,
    // has 2.
    EXPECT_EQ(stream.Root()->chainIndex, 2);
    EXPECT_EQ(stream.Root()->left->chainIndex, 1);
}

TEST(ExpTree, LinesOfOperatorsAndOperands) {
    ParseSettings checker;
    checker.mode = 37;
    Parsed p("a\n+\nb", checker);
    ASSERT_NE(p.Root(), nullptr);
    EXPECT_EQ(p.Root()->kind, kExpAdd);
    EXPECT_EQ(p.Root()->firstLine, 1);
    EXPECT_EQ(p.Root()->opLine, 2);
    EXPECT_EQ(p.Root()->endLine, 3);
    EXPECT_EQ(p.Root()->right->firstLine, 3);
    EXPECT_EQ(p.parser.GetLine(), 3);
    EXPECT_EQ(p.parser.GetTotal(), 2);

    Parsed cond("c ?\nx\n: y", checker);
    ASSERT_NE(cond.Root(), nullptr);
    EXPECT_EQ(cond.Root()->opLine, 1);
    // The right child of the conditional stands for the colon: its operator line is 3, where the
    // colon is, and its first line is 2, where x is.
    EXPECT_EQ(cond.Root()->right->opLine, 3);
    EXPECT_EQ(cond.Root()->right->firstLine, 2);
}

TEST(ExpTree, ConsumedLineBreaksGoToTheOutputStream) {
    // The parser reads from this stream by position, so the stream must stay alive until parsing
    // is done. The last constructor argument is the line number that counting starts from.
    BrenStream stream("a +\n// note\nb");
    CExpBinTreeParser parser(exp_test::FirstToken(stream), stream.end(), 1);
    std::ostringstream out;
    parser.SetOutStream(&out);
    parser.SetMode(37);
    parser.Parse();
    ASSERT_NE(parser.GetRoot(), nullptr);
    // What is copied out is the break after the plus, the comment and the break behind it. The
    // expression's own tokens are not written.
    EXPECT_EQ(out.str(), "\n// note\n");
    EXPECT_EQ(parser.GetLine(), 3);

    BrenStream quiet("a +\n// note\nb");
    CExpBinTreeParser silent(exp_test::FirstToken(quiet), quiet.end(), 1);
    std::ostringstream none;
    silent.SetOutStream(&none);
    // With comments ignored the line breaks are not written either, yet they are still counted, so
    // the line is 3 as before.
    silent.SetIgnoreComments(true);
    silent.SetMode(37);
    silent.Parse();
    EXPECT_EQ(none.str(), "");
    EXPECT_EQ(silent.GetLine(), 3);
}

TEST(ExpTree, NewNodesHaveNoOperatorLine) {
    Parsed p("new T[n]");
    ASSERT_NE(p.Root(), nullptr);
    // Zero means that no operator line is recorded, and this holds for the type leaf and the
    // bracket node as well as for the root.
    EXPECT_EQ(p.Root()->opLine, 0);
    EXPECT_EQ(p.Root()->left->opLine, 0);
    EXPECT_EQ(p.Root()->right->opLine, 0);
}

// One text, the number of the finding set to ask for, and the findings expected in it as a map
// from line to the offending piece of text.
struct SpacingCase {
    const char* text;
    int set;
    std::map<int, std::string> expected;
};

TEST(ExpTree, OperatorSpacingFindings) {
    // Sets 0 and 6 report a blank that is absent: around a binary operator, or after a comma. Sets
    // 1 to 5 report a blank that is present: beside a unary operator, or before a member dot, an
    // index, a call or a ::. A line keeps its first finding, so a+b+c reports just "a+".
    const SpacingCase cases[] = {
        {"a+b", 0, {{1, "a+"}}},
        {"a + b", 0, {}},
        {"a+b+c", 0, {{1, "a+"}}},
        {"a,b", 6, {{1, ",b"}}},
        {"a, b", 6, {}},
        {"! x", 1, {{1, "! x"}}},
        {"!x", 1, {}},
        {"x ++", 1, {{1, "x ++"}}},
        {"a . b", 2, {{1, "a ."}}},
        {"a [i]", 3, {{1, "a ["}}},
        {"f (x)", 4, {{1, "f ("}}},
        {"A :: b", 5, {{1, "A ::"}}},
        {"a+b", 7, {}},
    };
    for (const auto& c : cases) {
        Parsed p(c.text);
        EXPECT_EQ(p.parser.GetNameSet(c.set), c.expected) << c.text << " set " << c.set;
    }
}

TEST(ExpTree, ParsingAgainFreesTheTreeAndKeepsFindings) {
    ParseSettings directive;
    directive.mode = 41;
    // In mode 41 a parse ends with its line, so the first one, run by the constructor of Parsed,
    // stops before c.
    Parsed p("a+b\nc+d", directive);
    EXPECT_EQ(p.Tree(), "(18 + (100 a) (100 b))");
    // The second parse goes on where the first stopped. The old tree is gone after it, so pointers
    // into that tree must not be kept across the call.
    p.parser.Parse();
    EXPECT_EQ(p.Tree(), "(18 + (100 c) (100 d))");
    std::map<int, std::string> expected = {{1, "a+"}, {2, "c+"}};
    EXPECT_EQ(p.parser.GetNameSet(0), expected);
}

TEST(ExpTree, TokenText) {
    CExpBinTreeParser parser;
    // A leading point gains a zero when a digit follows, so "." and "..." stay as they are. A
    // backslash directly before a newline is removed together with it, but one before a carriage
    // return is kept.
    const std::pair<const char*, const char*> cases[] = {
        {".5", "0.5"}, {".", "."}, {"...", "..."}, {"a\\\nb", "ab"}, {"a\\\r\nb", "a\\\r\nb"}, {"x", "x"},
    };
    for (const auto& [text, expected] : cases) {
        BrenStream stream(text);
        EXPECT_EQ(parser.GetTokenText({stream.begin(), stream.end()}), expected) << text;
    }
}

TEST(ExpTree, PrefixUnaryOperatorTest) {
    // The first argument is the text before the operator. The operators ! and sizeof are prefix
    // even after a name, while * and & depend on it: they are prefix after = or at the start, and
    // & after a closing parenthesis is binary.
    EXPECT_TRUE(CExpBinTreeParser::IfPrefixUnaryOp("x", "!"));
    EXPECT_TRUE(CExpBinTreeParser::IfPrefixUnaryOp("x", "sizeof"));
    EXPECT_TRUE(CExpBinTreeParser::IfPrefixUnaryOp("=", "*"));
    EXPECT_TRUE(CExpBinTreeParser::IfPrefixUnaryOp("", "&"));
    EXPECT_FALSE(CExpBinTreeParser::IfPrefixUnaryOp(")", "&"));
    EXPECT_FALSE(CExpBinTreeParser::IfPrefixUnaryOp("(", "-"));
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
