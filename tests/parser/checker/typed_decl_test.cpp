// Declarations that start with a type: at file scope (records, pointer-mark spacing,
// declarator lists, rule 1090, rule 1111), in aggregate bodies (bit fields), and
// declarations without a type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker_test_util.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

// Feeds short declarations to the checker and reads back the rule violations and the variable
// records they leave. Most tests run a whole text through CheckerRun, and those that need known
// types or a line-to-file mapping set them on its checker before Run. Two tests call a declaration
// handler directly and must first do what the walk would do: set the current line, push a file
// scope and read the first token. Messages and Variable pick the parts that are compared out of
// the results.
std::vector<std::string> Messages(const std::vector<ViolationEntry>& found) {
    std::vector<std::string> texts;
    for (const ViolationEntry& v : found) texts.push_back(v.message);
    return texts;
}

// Searches by name because the table is keyed by number; with several records of one name the
// first in table order is returned, and nullptr when there is none. The callers keep the checker
// alive while they use the pointer.
const VariantData* Variable(const CRuleChecker& checker, const std::string& name) {
    for (const auto& [number, record] : checker.GetVariableTable()) {
        if (record.name == name) return &record;
    }
    return nullptr;
}

TEST(CheckerBitFields, RulesOfEachFieldInAStructBody) {
    CheckerRun run;
    ASSERT_EQ(run.Run("b.c", "struct S\n{\n    unsigned int flags : 1 ;\n    char c : 2 ;\n    int b : 1 ;\n"
                             "    int a : 3 , : 2 ;\n    int w : WIDTH ;\n} ;\n"),
              1);
    // The message joins the type words and the name. The unnamed ": 2" is not in this list; it has
    // a rule of its own below.
    auto named = run.ViolationsOf(rules::kBitField);
    EXPECT_THAT(Messages(named), ::testing::ElementsAre("unsigned int flags", "char c", "int b", "int a", "int w"));
    for (const ViolationEntry& v : named) EXPECT_EQ(v.kind, 36);
    auto narrow = run.ViolationsOf(rules::kBitFieldTypeNotInt);
    ASSERT_EQ(narrow.size(), 1u);
    // The type words are each followed by a blank in this message, hence the one at the end.
    EXPECT_EQ(narrow[0].message, "char ");
    EXPECT_EQ(narrow[0].line, 4);
    // A one-bit field of a signed type; the unsigned one and a width written as a name
    // are not tested.
    auto oneBit = run.ViolationsOf(rules::kSingleBitSignedField);
    ASSERT_EQ(oneBit.size(), 1u);
    EXPECT_EQ(oneBit[0].message, "b");
    auto unnamed = run.ViolationsOf(rules::kUnnamedBitField);
    ASSERT_EQ(unnamed.size(), 1u);
    // An unnamed field has no name to show, so the message is the type it shares with a, the first
    // field of its list.
    EXPECT_EQ(unnamed[0].message, "int");
    EXPECT_EQ(unnamed[0].line, 6);
}

// Records are numbered from 1 in the order of the fields, and a list gives one record for each
// field. The unnamed field is kept too, under a fixed placeholder name, so it takes number 3.
TEST(CheckerBitFields, EveryFieldIsAVariableRecord) {
    CheckerRun run;
    ASSERT_EQ(run.Run("b.c", "struct S\n{\n    unsigned int flags : 1 ;\n    int a : 3 , : 2 ;\n} ;\n"), 1);
    const auto& table = run.checker.GetVariableTable();
    ASSERT_EQ(table.size(), 3u);
    const VariantData& flags = table.at(1);
    EXPECT_EQ(flags.name, "flags");
    EXPECT_EQ(flags.typeText, "unsigned int");
    // The line of the field in the text: 3 for flags, and 4 below for the unnamed field.
    EXPECT_EQ(flags.intCol18, 3);
    EXPECT_EQ(flags.namespaceId, -1);
    EXPECT_EQ(flags.ownerTypeId, 10001);  // the number of the struct body, the first of the file
    EXPECT_EQ(flags.intCol72, 1);
    EXPECT_TRUE(flags.flagCol42);
    EXPECT_EQ(flags.intCol90, -1);  // a C file
    EXPECT_EQ(table.at(2).name, "a");
    EXPECT_EQ(table.at(3).name, "qk_noname_bit_field");
    EXPECT_EQ(table.at(3).intCol18, 4);
}

// Mode and WORD are made known before Run, since the text itself does not declare them. Neither is
// int, short or long as written, yet rule 1198 stays silent for both.
TEST(CheckerBitFields, EnumAndTypedefTypesAreNotReportedAsNarrow) {
    CheckerRun run;
    EnumData mode;
    mode.name = "Mode";
    run.checker.AddEnumRecord(mode);
    TypedefData word;
    // In a typedef record, name holds the type that is being renamed and secondText the new name.
    // Swapping them would leave WORD unknown.
    word.name = "unsigned short";
    word.secondText = "WORD";
    run.checker.AddTypedef(word);
    ASSERT_EQ(run.Run("b.c", "struct S\n{\n    Mode m : 2 ;\n    WORD w : 4 ;\n    long l : 2 ;\n} ;\n"), 1);
    EXPECT_TRUE(run.ViolationsOf(rules::kBitFieldTypeNotInt).empty());
    // A typedef name is replaced by its type, so WORD w is reported as "unsigned short w"; the
    // enum name Mode is shown as written.
    EXPECT_THAT(Messages(run.ViolationsOf(rules::kBitField)),
                ::testing::ElementsAre("Mode m", "unsigned short w", "long l"));
}

// Rule 1198 asks for int, short or long: a bare "unsigned" or "signed" is int.
TEST(CheckerBitFields, IntegerTypesHoweverSpelledAreNotReportedAsNarrow) {
    struct Case {
        const char* field;
        const char* narrow;  // the text of rule 1198, or null when it is not recorded
    } cases[] = {
        {"unsigned u : 1 ;", nullptr},       {"signed s : 2 ;", nullptr},
        {"unsigned int ui : 1 ;", nullptr},  {"unsigned short us : 3 ;", nullptr},
        {"long int li : 2 ;", nullptr},      {"unsigned long ul : 2 ;", nullptr},
        {"char c : 2 ;", "char "},           {"unsigned char uc : 2 ;", "char "},
        {"long long ll : 2 ;", "long long "},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        // Each field is wrapped in its own struct and run on a new checker, so the counts below
        // belong to that field alone.
        ASSERT_EQ(run.Run("b.c", std::string("struct S\n{\n    ") + c.field + "\n} ;\n"), 1) << c.field;
        auto narrow = run.ViolationsOf(rules::kBitFieldTypeNotInt);
        if (c.narrow == nullptr) {
            EXPECT_TRUE(narrow.empty()) << c.field << ": " << (narrow.empty() ? "" : narrow[0].message);
        } else {
            ASSERT_EQ(narrow.size(), 1u) << c.field;
            // The sign word is left out of the message: "unsigned char uc" and "char c" both give
            // "char ". For long long both words stay, which also shows that a doubled long is not
            // taken as long.
            EXPECT_EQ(narrow[0].message, c.narrow) << c.field;
        }
        // The general bit-field rule is recorded once whether or not the type counts as narrow.
        EXPECT_EQ(run.ViolationsOf(rules::kBitField).size(), 1u) << c.field;
    }
}

// The first text closes the body right after b, the second stops after a colon with no width. In
// both only a is a finished bit field, so the rule is recorded once.
TEST(CheckerBitFields, AFieldListWithoutItsSemicolonEndsAtTheBodyOrTheText) {
    for (const char* text : {"struct S\n{\n    int a : 3 , b\n} ;\nint g ;\n", "struct S\n{\n    int a : 3 , b :"}) {
        CheckerRun run;
        run.Run("b.c", text);  // either way the walk ends without hanging
        EXPECT_EQ(run.ViolationsOf(rules::kBitField).size(), 1u) << text;
    }
}

// One declaration stands on each line, so the record numbers and the lines in intCol18 run
// together as 1, 2 and 3.
TEST(CheckerFileScopeDecl, VariableRecordsOfFileScopeStaticAndExternDeclarations) {
    CheckerRun run;
    ASSERT_EQ(run.Run("v.c", "int count ;\nstatic const char * name = 0 ;\nextern long table [ 4 ] [ 2 ] ;\n"), 1);
    const VariantData* count = Variable(run.checker, "count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->id, 1);
    EXPECT_EQ(count->kind, 1);
    EXPECT_EQ(count->namespaceId, 0);
    EXPECT_EQ(count->funSeq, 0);
    EXPECT_EQ(count->ownerTypeId, -1);
    EXPECT_EQ(count->intCol18, 1);
    EXPECT_EQ(count->intCol30, 0);   // the file scope's key
    EXPECT_EQ(count->typeText, "int");
    EXPECT_FALSE(count->flagCol42);

    const VariantData* name = Variable(run.checker, "name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->id, 2);
    EXPECT_TRUE(name->isStatic);
    EXPECT_TRUE(name->flagCol78);
    EXPECT_FALSE(name->isExtern);
    // The words static and const and the pointer mark are kept out of typeText; the mark is held
    // in prefix.
    EXPECT_EQ(name->typeText, "char");
    EXPECT_EQ(name->prefix, "*");
    EXPECT_TRUE(name->flagCol42);
    // An initialiser is kept as text, not as a number.
    EXPECT_EQ(name->defaultVal, "0");
    EXPECT_EQ(name->intCol18, 2);

    const VariantData* table = Variable(run.checker, "table");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isExtern);
    EXPECT_FALSE(table->isStatic);
    EXPECT_EQ(table->typeText, "long");
    // Sizes are kept as text in source order: [ 4 ] [ 2 ] gives "4", then "2".
    EXPECT_EQ(table->dimList, (std::vector<std::string>{"4", "2"}));
    EXPECT_EQ(table->intCol18, 3);

    // Each is declared in the file scope.
    EXPECT_EQ(run.checker.GetDeclaredNameMap().count(0), 3u);
}

// 1188 is recorded for a blank before the mark. After the mark, either 1166 or 1286 is recorded,
// depending on whether a blank follows. So "char * p" gives 1188 and 1286, "char*p" only 1166, and
// a declaration without a mark gives none.
TEST(CheckerFileScopeDecl, PointerMarkSpacing) {
    struct Case {
        const char* text;
        std::vector<int> rules;  // of 1188, 1166 and 1286, in that order
        std::vector<std::string> messages;
    } cases[] = {
        {"char *p ;\n", {1188, 1166}, {"char *", "*p"}},
        {"char* p ;\n", {1286}, {"* p"}},
        {"char * p ;\n", {1188, 1286}, {"char *", "* p"}},
        {"char*p ;\n", {1166}, {"*p"}},
        {"unsigned int *p ;\n", {1188, 1166}, {"int *", "*p"}},
        {"char c ;\n", {}, {}},
    };
    // The message of 1188 shows the last type word and the mark, so "unsigned int *p" gives "int
    // *"; those of 1166 and 1286 show the mark and the name.
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("m.c", c.text), 1) << c.text;
        std::vector<int> rules;
        std::vector<std::string> messages;
        // Violations are collected rule by rule, not in the order they were recorded, so the
        // expected lists must follow this order.
        for (rules::RuleId rule :
             {rules::kBlankBeforePointerMark, rules::kNoBlankAfterPointerMark, rules::kBlankAfterPointerMark}) {
            for (const ViolationEntry& v : run.ViolationsOf(rule)) {
                rules.push_back(rule.Number());
                messages.push_back(v.message);
                EXPECT_EQ(v.kind, 36) << c.text;
            }
        }
        EXPECT_EQ(rules, c.rules) << c.text;
        EXPECT_EQ(messages, c.messages) << c.text;
    }
}

// The message is the whole list with its blanks removed. Marks, initialisers and array sizes stay
// in it, so "c [ 2 ]" becomes "c[2]". A single declarator gives no message at all.
TEST(CheckerFileScopeDecl, ListsOfTwoOrMoreDeclaratorsRecord1259) {
    struct Case {
        const char* text;
        const char* joined;  // nullptr: no 1259
    } cases[] = {
        {"int a , b ;\n", "a,b"},
        {"int a ;\n", nullptr},
        {"int a = 1 , * p = 0 , c [ 2 ] ;\n", "a=1,*p=0,c[2]"},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("l.c", c.text), 1) << c.text;
        auto found = run.ViolationsOf(rules::kSeveralDeclarators);
        if (c.joined == nullptr) {
            EXPECT_TRUE(found.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.text;
        EXPECT_EQ(found[0].message, c.joined);
        EXPECT_EQ(found[0].kind, 36);
    }
}

// The declaration handler sends a parenthesised pointer declarator elsewhere; the
// file-scope handler is driven directly here.
TEST(CheckerFileScopeDecl, PointerToFunctionDeclarators) {
    struct Case {
        int fileKind;
        const char* text;
        std::size_t rule1090;
        const char* variable;  // registered by the list; nullptr: none
    } cases[] = {
        {100, "int ( * f ) ( void ) , g ;\nint h ;", 1, nullptr},  // C: skipped
        {100, "int ( * f ) ( void ) ;\nint h ;", 0, "f"},          // the pointer-to-function record
    };
    for (const Case& c : cases) {
        BrenStream stream{std::string(c.text)};
        CRuleChecker checker;
        checker.SetFileKindForWalk(c.fileKind);
        checker.SetCurrentLine(1);
        ScopeRecord file;
        file.kind = 36;
        file.parentKey = -1;
        // The handler registers variables in the current scope, so the file scope has to be in
        // place before it is called.
        checker.PushScope(file);
        TokenRange first = checker.NextToken(stream.begin(), BrenStream::iterator(), 1);
        TokenRange resume = checker.Declarations().CheckFileScopeDecl(first, BrenStream::iterator());
        ASSERT_NE(resume.first.ptr, nullptr) << c.text;
        EXPECT_EQ(CTokenScanner::TokenText(resume), "int") << c.text;
        EXPECT_EQ(checker.GetCurrentLine(), 2) << c.text;
        std::size_t found = 0;
        for (const auto& [line, v] : checker.GetSecondViolationMap()) {
            // The map holds the violations of other rules as well, so only those of 1090 are
            // counted.
            if (v.ruleId != 1090) continue;
            ++found;
            EXPECT_EQ(v.message, "f");
        }
        EXPECT_EQ(found, c.rule1090) << c.text;
        // In the list case neither f nor g is registered, so the table stays empty; the single
        // declarator leaves exactly one record.
        EXPECT_EQ(checker.GetVariableTable().size(), c.variable == nullptr ? 0u : 1u) << c.text;
        if (c.variable != nullptr) {
            EXPECT_NE(Variable(checker, c.variable), nullptr) << c.text;
        }
    }
}

TEST(CheckerFileScopeDecl, ExternInTheCheckedFileRecords1111) {
    for (bool inHeader : {false, true}) {
        CheckerRun run;
        CRuleChecker::LineMap lines;
        lines[1].fileSeq = 1;
        run.checker.SetLineMap(lines);
        run.checker.SetLineFileMap({{1, inHeader ? "/src/x.h" : "/src/e.c"}});
        ASSERT_EQ(run.Run("e.c", "extern int x ;\n"), 1);
        auto found = run.ViolationsOf(rules::kExternDeclarationInSource);
        EXPECT_EQ(found.size(), inHeader ? 0u : 1u);
        if (!found.empty()) {
            EXPECT_EQ(found[0].message, "extern");
        }
    }
}

// With no type to read, the variable is recorded as int, and the text after '=' becomes its
// default value as in a typed declaration.
TEST(CheckerImplicitInt, ADeclarationWithoutTypeIsAnIntVariable) {
    CheckerRun run;
    ASSERT_EQ(run.Run("i.c", "x = 1 ;\n"), 1);
    const VariantData* x = Variable(run.checker, "x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->typeText, "int");
    EXPECT_EQ(x->defaultVal, "1");
}

// The external-declaration walk fails a file on a leading '*'; the handler is driven
// directly for its mark check.
TEST(CheckerImplicitInt, APointerWithoutTypeChecksTheBlankAfterItsMark) {
    // The first element names std::pair so that the type of the list can be deduced; the second,
    // in plain braces, is then converted to it.
    for (auto [text, rule] : {std::pair{"*q ;", 1166}, {"* q ;", 1286}}) {
        BrenStream stream{std::string(text)};
        CRuleChecker checker;
        checker.SetCurrentLine(1);
        ScopeRecord file;
        file.kind = 36;
        file.parentKey = -1;
        checker.PushScope(file);
        TokenRange first = checker.NextToken(stream.begin(), BrenStream::iterator(), 1);
        checker.Declarations().CheckImplicitIntDecl(first, BrenStream::iterator());
        EXPECT_FALSE(checker.GetParseFailed()) << text;
        const VariantData* q = Variable(checker, "q");
        ASSERT_NE(q, nullptr) << text;
        EXPECT_EQ(q->prefix, "*");
        EXPECT_EQ(q->typeText, "int");
        std::vector<int> marks;
        for (const auto& [line, v] : checker.GetSecondViolationMap()) {
            // 1188 is collected as well, so the comparison below also proves that no blank before
            // the mark is reported when no type precedes it.
            if (v.ruleId == 1166 || v.ruleId == 1286 || v.ruleId == 1188) marks.push_back(v.ruleId);
        }
        EXPECT_EQ(marks, std::vector<int>{rule}) << text;
    }
}

// The list up to the '}', and the '}' itself, are passed over; the next declaration is read.
TEST(CheckerFileScopeDecl, AListNotEndedBySemicolonIsPassedOver) {
    CheckerRun run;
    EXPECT_EQ(run.Run("u.c", "int a , b }\nint c ;\n"), 1);
    EXPECT_FALSE(run.checker.GetParseFailed());
    // One for the unfinished list and one for the '}' after it.
    EXPECT_EQ(run.checker.GetPassOverCount(), 2);
    EXPECT_EQ(run.checker.GetFirstPassOver().second, 1);
    bool declaredAfter = false;
    for (const auto& [id, v] : run.checker.GetVariableTable()) declaredAfter = declaredAfter || v.name == "c";
    EXPECT_TRUE(declaredAfter);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
