// Definition heads with a bracket group that belongs to a word: a name made by a macro left
// unexpanded ("CONCAT2 (prefix_, callback) (bfd *abfd)"), a name in brackets, and GNU typeof
// in the return type. Each is one definition with its name and parameters, the walk goes on
// past its body, and the reformatter's function list agrees with the header.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "checker_test_util.h"
#include "parser/reform/reform_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using checker_test::CheckerRun;

// Every definition is followed by this one, which must still be checked.
constexpr const char* kLater = "int later (int x)\n{\n    return x ;\n}\n";

struct HeadCase {
    const char* head;  // the definition before "later"
    const char* name;
    std::vector<std::string> params;
};

const std::vector<HeadCase>& HeadCases() {
    static const std::vector<HeadCase> cases = {
        {"static bfd_cleanup CONCAT2(ns32k_aout_pc532nbsd_,callback)(bfd *abfd)\n{\n    return 0 ;\n}\n",
         "CONCAT2(ns32k_aout_pc532nbsd_,callback)",
         {"abfd"}},
        {"bool\nCONCAT3(ns32kaout,_32_,mkobject) (bfd *abfd, int flags)\n{\n    return flags ;\n}\n",
         "CONCAT3(ns32kaout,_32_,mkobject)",
         {"abfd", "flags"}},
        {"static reloc_howto_type *\nNAME (aout, reloc_type_lookup) (bfd *abfd, int code)\n{\n    return 0 ;\n}\n",
         "NAME(aout,reloc_type_lookup)",
         {"abfd", "code"}},
        {"static int\nMY (callback) (int a)\n{\n    return a ;\n}\n", "callback", {"a"}},
        {"size_t\n(htab_size) (htab_t htab)\n{\n    return 0 ;\n}\n", "htab_size", {"htab"}},
        {"static __typeof__ (implementation) *\nresolver (void)\n{\n    return 0 ;\n}\n", "resolver", {}},
        {"typeof (counter + 1)\nnext_count (int step, int base)\n{\n    return step ;\n}\n", "next_count",
         {"step", "base"}},
    };
    return cases;
}

std::vector<std::string> ParamNames(const CheckerRun& run, int function) {
    std::vector<std::string> names;
    const auto& lists = run.checker.GetParameterListMap();
    auto found = lists.find(function);
    if (found == lists.end()) return names;
    for (const auto& p : found->second) names.push_back(p.name);
    return names;
}

std::vector<std::string> FunctionNames(const CheckerRun& run) {
    std::vector<std::string> names;
    for (const auto& [id, info] : run.checker.GetFunctionTable()) names.push_back(info.name);
    return names;
}

// The checker on its own takes name and parameters from the header.
TEST(CheckerHeadGroups, DefinitionNameAndParameters) {
    for (const HeadCase& c : HeadCases()) {
        const std::string text = std::string(c.head) + kLater;
        CheckerRun run;
        ASSERT_EQ(run.Run("p.c", text), 1) << text;
        EXPECT_EQ(FunctionNames(run), (std::vector<std::string>{c.name, "later"})) << text;
        EXPECT_EQ(ParamNames(run, 1), c.params) << text;
        EXPECT_EQ(ParamNames(run, 2), (std::vector<std::string>{"x"})) << text;
        EXPECT_TRUE(run.ViolationsOf(rules::kOldStyleParameterDeclarations).empty()) << text;
        ASSERT_EQ(run.checker.GetFunNameList().size(), 2u) << text;
        EXPECT_EQ(run.checker.GetFunNameList()[0].name, c.name) << text;
    }
}

// The reformatter lists the same functions under the same names, with the same return type
// and parameter count, so the checker's function index stays in step with its list.
TEST(CheckerHeadGroups, ReformatterListAgreesWithTheHeader) {
    for (const HeadCase& c : HeadCases()) {
        const std::string text = std::string(c.head) + kLater;
        CheckerRun alone;
        ASSERT_EQ(alone.Run("p.c", text), 1) << text;
        const std::vector<FunNameData>& fromHeader = alone.checker.GetFunNameList();

        const reform_test::Reformed reformed = reform_test::Reform(text, "p.c");
        ASSERT_EQ(reformed.result, 1) << text;
        ASSERT_EQ(reformed.functions.size(), 2u) << text << reformed.ref;
        ASSERT_EQ(fromHeader.size(), 2u) << text;
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(reformed.functions[i].name, fromHeader[i].name) << text;
            EXPECT_EQ(reformed.functions[i].text2, fromHeader[i].text2) << text;
            EXPECT_EQ(reformed.functions[i].intCol6, fromHeader[i].intCol6) << text;
        }

        CheckerRun piped;
        piped.checker.SetFunNameTable(reformed.functions);
        ASSERT_EQ(piped.Run("p.c", reformed.ref), 1) << reformed.ref;
        EXPECT_EQ(FunctionNames(piped), (std::vector<std::string>{c.name, "later"})) << reformed.ref;
        EXPECT_EQ(ParamNames(piped, 1), c.params) << reformed.ref;
    }
}

TEST(CheckerHeadGroups, ReturnTypeKeepsTheTypeofGroup) {
    CheckerRun run;
    ASSERT_EQ(run.Run("p.c", std::string("static __typeof__ (impl) *\nresolver (void)\n{\n    return 0 ;\n}\n") + kLater),
              1);
    ASSERT_FALSE(run.checker.GetFunNameList().empty());
    EXPECT_EQ(run.checker.GetFunNameList()[0].text2, "static __typeof__(impl) *");
}

// A file-scope object whose type is a typeof is no old-style definition named after the
// typeof word: the definition after it keeps its own name.
TEST(CheckerHeadGroups, TypeofObjectIsNoDefinition) {
    const char* texts[] = {
        "int x ;\n__typeof__ (x) y = 1 ;\n",
        "int x ;\nstatic __typeof__ (x) y ;\n",
    };
    for (const char* head : texts) {
        const std::string text = std::string(head) + kLater;
        CheckerRun run;
        ASSERT_EQ(run.Run("p.c", text), 1) << text;
        EXPECT_EQ(FunctionNames(run), (std::vector<std::string>{"later"})) << text;
        EXPECT_TRUE(run.ViolationsOf(rules::kOldStyleParameterDeclarations).empty()) << text;
    }
}

// Rule 1265 looks at the blank between the whole name and its parameter list, not at the
// blanks among a macro's arguments; 1306 names the whole name.
TEST(CheckerHeadGroups, SpacingRulesTakeTheWholeName) {
    struct Case {
        const char* head;
        rules::RuleId rule;
        std::vector<std::string> texts;
    } cases[] = {
        {"int CONCAT2(a, b)(int x)\n{\n    return x ;\n}\n", rules::kBlankBeforeCallParenthesis, {}},
        {"int CONCAT2(a,b) (int x)\n{\n    return x ;\n}\n", rules::kBlankBeforeCallParenthesis, {"CONCAT2(a,b) ("}},
        {"int CONCAT2(a,b)(int x)\n{\n    return x ;\n}\n", rules::kReturnTypeOnNameLine, {"CONCAT2(a,b)"}},
        {"int\nCONCAT2(a,b)(int x)\n{\n    return x ;\n}\n", rules::kReturnTypeOnNameLine, {}},
    };
    for (const Case& c : cases) {
        CheckerRun run;
        ASSERT_EQ(run.Run("p.c", c.head), 1) << c.head;
        std::vector<std::string> texts;
        for (const auto& v : run.ViolationsOf(c.rule)) texts.push_back(v.message);
        EXPECT_EQ(texts, c.texts) << c.head;
    }
}

// A head cut off inside the macro's arguments or the typeof group ends the walk cleanly.
TEST(CheckerHeadGroups, CutOffHeadsEndCleanly) {
    const char* texts[] = {
        "static int CONCAT2(a,b)(int x",
        "static int CONCAT2(a,b",
        "static __typeof__ (impl",
        "static __typeof__ (impl) * f (",
    };
    for (const char* text : texts) {
        CheckerRun run;
        const int result = run.Run("p.c", text);
        EXPECT_TRUE(result == 0 || result == 1) << text;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
