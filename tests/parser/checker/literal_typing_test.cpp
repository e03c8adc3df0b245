// The silent type of sub-expressions: literal classes read as C reads literals, names,
// enumerators, calls, casts and the fixed operator types; and the literal spelling rules
// that share the reading of numeric literals.
#include <gtest/gtest.h>

#include "parser/checker/expr/numeric_literal.h"
#include "parser/checker/expression_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;
using expr_test::kFileC;
using expr_test::kFileCpp;

// Builds a variable record by hand, so a test can give a name a type without parsing its
// declaration. The caller passes the pointer mark and the array dimensions apart from the type
// text. Tests that need a local variable start from this record and overwrite kind and funSeq.
VariantData Global(int id, const std::string& name, const std::string& type, const std::string& prefix = "",
                   std::vector<std::string> dims = {}) {
    VariantData v;
    v.id = id;
    v.name = name;
    v.kind = 1;
    v.ownerTypeId = -1;
    v.intCol36 = -1;
    v.intCol18 = 0;  // declared before the parsed lines
    v.typeText = type;
    v.prefix = prefix;
    v.dimList = std::move(dims);
    return v;
}

// Parses the text and types the resulting tree with the checker of the same run, so records the
// expression depends on must be added to that run before this call.
std::string TypeOf(ExpressionRun& run, const std::string& text) { return run.checker.Expressions().LiteralType(run.Parse(text)); }

// Each literal is typed twice, through the parsed tree and straight from its text, and both must
// agree. In 0x1F the final F is a hexadecimal digit, so the result is int_n, while 3.14F ends in a
// real suffix and gives float_c. In 0x1p3 the p exponent makes the literal floating, hence
// double_c.
TEST(LiteralTyping, NumericLiteralsAreReadAsCReadsThem) {
    struct Case {
        const char* literal;
        const char* type;
    } cases[] = {
        {"10", "int_n"},        {"10u", "int_u"},       {"10U", "int_u"},       {"10L", "int_l"},
        {"10l", "int_l"},       {"10ll", "int_l"},      {"10LL", "int_l"},      {"10UL", "int_ul"},
        {"10lu", "int_ul"},     {"10uL", "int_ul"},     {"10ull", "int_ul"},    {"10LLU", "int_ul"},
        {"5u", "int_u"},        {"0x1F", "int_n"},      {"0x1d", "int_n"},      {"0x1E", "int_n"},
        {"0xfu", "int_u"},      {"0XFFul", "int_ul"},   {"017", "int_n"},       {"0", "int_n"},
        {"3.14", "double_c"},   {"3.14f", "float_c"},   {"3.14F", "float_c"},   {"1.0L", "double_c"},
        {"1e5", "double_c"},    {"1E-5", "double_c"},   {"1e+5f", "float_c"},   {"2.", "double_c"},
        {"0x1p3", "double_c"},  {"0x1.8p1f", "float_c"}, {"0b101", "int_n"},   {"0b1u", "int_u"},
    };
    for (const auto& c : cases) {
        // A fresh run for each literal keeps one case from influencing the next.
        ExpressionRun run;
        EXPECT_EQ(TypeOf(run, c.literal), c.type) << c.literal;
        EXPECT_EQ(NumericLiteralClass(c.literal), c.type) << c.literal;
    }
}

// A letter counts as suffix only when it cannot belong to the number. 0x1ful splits after the
// digit f and leaves "ul". 1e5 has a complete exponent and no suffix, but 1e lacks exponent
// digits, so it is not floating and the e is left over as suffix. The suffix keeps its spelling,
// as "uLL" shows, and digit separators do not end the digits.
TEST(LiteralTyping, SuffixesAreWhatFollowsTheDigits) {
    struct Case {
        const char* literal;
        bool hexadecimal;
        bool floating;
        const char* suffix;
    } cases[] = {
        {"0x1d", true, false, ""},   {"0x1ful", true, false, "ul"}, {"1e5", false, true, ""},
        {"1e", false, false, "e"},   {"12d", false, false, "d"},    {"10uLL", false, false, "uLL"},
        {"1.5f", false, true, "f"},  {"0x1p-2", true, true, ""},    {"1'000u", false, false, "u"},
    };
    for (const auto& c : cases) {
        const NumericLiteralParts parts = SplitNumericLiteral(c.literal);
        EXPECT_EQ(parts.hexadecimal, c.hexadecimal) << c.literal;
        EXPECT_EQ(parts.floating, c.floating) << c.literal;
        EXPECT_EQ(parts.suffix, c.suffix) << c.literal;
    }
}

// Words are matched by exact case: true gives bool, TRUE gives BOOL, and True is an ordinary name
// with no record, so its type is empty. A string with the L prefix gets no type either.
TEST(LiteralTyping, OtherLiteralsAndWords) {
    struct Case {
        const char* text;
        const char* type;
    } cases[] = {
        {"'a'", "char_c"}, {"\"abc\"", "string_c"}, {"true", "bool"}, {"false", "bool"},
        {"TRUE", "BOOL"},  {"FALSE", "BOOL"},       {"True", ""},     {"L\"ab\"", ""},
    };
    for (const auto& c : cases) {
        ExpressionRun run;
        EXPECT_EQ(TypeOf(run, c.text), c.type) << c.text;
    }
}

TEST(LiteralTyping, OperatorsWithFixedTypes) {
    const char* intE[] = {"a < b", "a >= b", "a == b", "a != b", "!x", "p && q", "p || q"};
    const char* plainInt[] = {"a % b", "a %= b"};
    // sizeof and the alignment queries give a size_t, an unsigned long on x86-64 Linux.
    const char* sizeType[] = {"sizeof(x)", "sizeof x", "sizeof a / sizeof a[0]", "_Alignof(double)",
                              "alignof(int)", "__alignof__(x)"};
    // No variable is recorded in this run, so every operand is unknown and a non-empty type can
    // come only from the operator itself. That is why ~x and a << 2, checked last, give an empty
    // type.
    ExpressionRun run;
    for (const char* text : intE) EXPECT_EQ(TypeOf(run, text), "int_e") << text;
    for (const char* text : plainInt) EXPECT_EQ(TypeOf(run, text), "int") << text;
    for (const char* text : sizeType) EXPECT_EQ(TypeOf(run, text), "unsigned long") << text;
    EXPECT_EQ(TypeOf(run, "~x"), "");
    EXPECT_EQ(TypeOf(run, "a << 2"), "");
}

TEST(LiteralTyping, NamesArithmeticCastsAndConditionals) {
    ExpressionRun run;
    run.checker.AddVariableRecord(Global(1, "i", "int"));
    run.checker.AddVariableRecord(Global(2, "d", "double"));
    run.checker.AddVariableRecord(Global(3, "p", "char", "*"));
    // The expected type of mixed arithmetic is taken from the type tables, so these checks follow
    // the tables when their conversions change.
    CTypeInfo types;
    EXPECT_EQ(TypeOf(run, "i"), "int");
    EXPECT_EQ(TypeOf(run, "(i)"), "int");
    EXPECT_EQ(TypeOf(run, "-d"), "double");
    EXPECT_EQ(TypeOf(run, "i + d"), types.GetCommonType("int", "double"));
    // An int variable plus an int_n literal keeps the variable's type if the tables accept the
    // pair as an integer expression; otherwise the common type applies.
    EXPECT_EQ(TypeOf(run, "i + 1"), types.IsIntegerExpr("int", "int_n") ? "int" : types.GetCommonType("int", "int_n"));
    EXPECT_EQ(TypeOf(run, "i++"), "int");
    EXPECT_EQ(TypeOf(run, "--d"), "double");
    // An assignment has the type of its left side: i = d stays int although d is double.
    EXPECT_EQ(TypeOf(run, "i = d"), "int");
    EXPECT_EQ(TypeOf(run, "d += i"), "double");
    EXPECT_EQ(TypeOf(run, "i ? d : 1"), "double");  // the first alternative
    EXPECT_EQ(TypeOf(run, "(long)i"), "(long)");  // the cast's type as written
    EXPECT_EQ(TypeOf(run, "unknown"), "");
    // With an operand of unknown type a sum's type is not known either.
    run.checker.AddVariableRecord(Global(4, "a", "char", "", {"4"}));
    // The array a has a record here, so the unknown operand alone is enough to empty the result.
    EXPECT_EQ(TypeOf(run, "unknown + a"), "");
    EXPECT_EQ(TypeOf(run, "d * unknown"), "");
}

TEST(LiteralTyping, EnumeratorsAndFunctionNames) {
    EnumData color;
    color.name = "color";
    color.enumNames = {"RED", "GREEN"};
    color.enumValues = {0, 1};
    for (int fileKind : {kFileC, kFileCpp}) {
        ExpressionRun run(fileKind);
        run.checker.AddEnumRecord(color);
        FunDeclData declared;
        declared.id = 1;
        declared.name = "area";
        declared.text2 = "double";
        run.checker.AddFunctionDecl(declared);
        // An enumerator is typed by the name of its enumeration, in C and C++ files alike.
        EXPECT_EQ(TypeOf(run, "RED"), "color") << fileKind;
        // A function name has a type only in C files.
        EXPECT_EQ(TypeOf(run, "area"), fileKind == kFileC ? "double" : "") << fileKind;
        // The direct lookup answers for both file kinds, so the limit to C files belongs to the
        // typing of expressions, not to this function.
        EXPECT_EQ(run.checker.Expressions().FunctionNameType("area"), "double");
        EXPECT_EQ(run.checker.Expressions().FunctionNameType("missing"), "");
    }
}

TEST(LiteralTyping, VariableTypedByATemplateParameterOfItsFunction) {
    ExpressionRun run(kFileCpp);
    FunNameData function;
    function.ordinal = 1;
    function.name = "f";
    // The key T is what makes the name a template parameter of f; a default-constructed value is
    // enough.
    function.spareMapB["T"] = TemplateParamData{};
    run.checker.SetFunNameTable({function});
    // The number 1 must match the ordinal above and the funSeq of both locals below, which ties
    // the variables to f and its template parameters.
    run.checker.SetCurrentFunction(1, "f");
    VariantData local = Global(1, "t", "T");
    local.kind = 3;
    local.funSeq = 1;
    run.checker.AddVariableRecord(local);
    // The control case: n belongs to the same function and still gets its type, so the empty
    // result for t comes from its template parameter and not from a failed lookup.
    VariantData other = Global(2, "n", "int");
    other.kind = 3;
    other.funSeq = 1;
    run.checker.AddVariableRecord(other);
    EXPECT_EQ(TypeOf(run, "t"), "");
    EXPECT_EQ(TypeOf(run, "n"), "int");
}

// The comparison is exact, so a different case or a trailing space fails. The comparison type
// int_e counts as boolean.
TEST(LiteralTyping, BoolTypes) {
    for (const char* text : {"bool", "BOOL", "boolean", "int_e"}) EXPECT_TRUE(ExpressionChecker::IsBoolType(text)) << text;
    for (const char* text : {"Bool", "int", "", "bool "}) EXPECT_FALSE(ExpressionChecker::IsBoolType(text)) << text;
}

TEST(LiteralTyping, DeepTreesGiveAType) {
    // A chain deeper than the nesting bound types as unknown instead of exhausting the stack.
    std::string text(3000, '(');
    text += "1";
    text += std::string(3000, ')');
    ExpressionRun run;
    nodNew* root = run.Parse(text);
    // The parser may return no tree for such a text, and the test accepts that; only a tree that
    // was built must type as empty.
    if (root != nullptr) {
        EXPECT_EQ(run.checker.Expressions().LiteralType(root), "");
    }
    // Ordinary nesting must still reach the literal, so the bound cannot be lowered to a handful
    // of levels unnoticed.
    EXPECT_EQ(TypeOf(run, "((((1))))"), "int_n");
}

// The spelling rules read the suffix as C does: hexadecimal d, e and f are digits.
TEST(LiteralTyping, SpellingRulesOfTheIssue) {
    struct Case {
        const char* literal;
        // The whole list is compared, order included, so an extra rule fails a case as much as a
        // missing one. 0x1fl reports 1277 for its lower-case l, while 0x1f does not, since its f
        // is a digit.
        std::vector<int> rules;
    } cases[] = {
        {"0x1F", {1178, 1179}}, {"017", {1248}},  {"10u", {1277}},          {"0x1d", {1179}},
        {"0x1e", {1179}},       {"0x1f", {1179}}, {"0x1fl", {1179, 1277}},  {"1e5", {}},
        {"10U", {}},            {"10ul", {1277}}, {"1.5l", {1277}},         {"10LL", {}},
    };
    for (const auto& c : cases) {
        ExpressionRun run;
        run.Check(c.literal);
        EXPECT_EQ(run.RuleIds(), c.rules) << c.literal;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
