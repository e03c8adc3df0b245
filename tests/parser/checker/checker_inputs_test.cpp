// The checker's inputs: the designed setters fill the fields of their meaning, and a checker
// built over given inputs reads those and takes no setter.
#include <gtest/gtest.h>

#include <stdexcept>

#include "parser/checker/rule_checker.h"

namespace KELVO_TEST_UNIT {

namespace {

// The integers passed in are all different (11, 3, 12, 4, 2, 1), so a setter that wrote into
// another's field would fail the checks below.
TEST(CheckerInputs, DesignedSettersFillTheFieldsOfTheirMeaning) {
    CRuleChecker checker;
    checker.SetFlowHeader1(11);
    checker.SetFlowHeader3(3);
    checker.SetNameCharSet1({{'a', 'a'}});
    checker.SetNameCharSet2({{'B', 'B'}});
    checker.SetNameCharSet3({{'_', '_'}});
    EnumData colour;
    colour.name = "colour";
    checker.SetSysTable3({{"colour", colour}});
    TypedefData byType;
    byType.name = "size_t";
    // The same record goes in twice under different keys: here under the type's spelling, and
    // through SetSysTable6 under the typedef's name. The two lookups below therefore tell the
    // tables apart by key.
    checker.SetSysTable4({{"unsigned long", byType}});
    VariantData errnoVariable;
    errnoVariable.name = "errno";
    checker.SetSysTable5({{"errno", errnoVariable}});
    checker.SetSysTable6({{"size_t", byType}});
    checker.SetSecondNameLengthLimit(12);
    checker.SetLogicOpLimit(4);
    checker.SetDeclLimit(2);
    checker.SetSpecInfoFlag(1);
    checker.SetDriverFlag(true);

    const CheckerInputs& inputs = checker.GetInputs();
    EXPECT_EQ(inputs.mainLineCount, 11);
    EXPECT_EQ(inputs.mainBlankLineCount, 3);
    EXPECT_EQ(inputs.lowerCaseLetters.count('a'), 1u);
    EXPECT_EQ(inputs.upperCaseLetters.count('B'), 1u);
    EXPECT_EQ(inputs.otherNameCharacters.count('_'), 1u);
    EXPECT_EQ(inputs.headerDeclarations.enums.count("colour"), 1u);
    EXPECT_EQ(inputs.headerDeclarations.typedefsByType.count("unsigned long"), 1u);
    EXPECT_EQ(inputs.headerDeclarations.variables.count("errno"), 1u);
    EXPECT_EQ(inputs.headerDeclarations.typedefsByName.count("size_t"), 1u);
    // No setter above supplies structs, so an entry here would mean that one of the tables landed
    // in the wrong member.
    EXPECT_TRUE(inputs.headerDeclarations.structs.empty());
    EXPECT_EQ(inputs.limits.variableNameLength, 12);
    EXPECT_EQ(inputs.limits.logicalConditions, 4);
    EXPECT_EQ(inputs.limits.declarationDepth, 2);
    EXPECT_EQ(inputs.specInfoCheckerFlag, 1);
    EXPECT_TRUE(inputs.fromPipeline);
    // The checker's own getters read the same fields.
    EXPECT_EQ(checker.GetFlowHeader1(), 11);
    EXPECT_EQ(checker.GetFlowHeader3(), 3);
    EXPECT_EQ(checker.GetSysTypeNameMap().count("size_t"), 1u);
    EXPECT_EQ(checker.GetSecondNameLengthLimit(), 12);
    // An empty checker starts with the parameter limit of 3.
    EXPECT_EQ(CRuleChecker().GetParamCountLimit(), 3);
}

TEST(CheckerInputs, GivenInputsAreReadAndTakeNoSetter) {
    CheckerInputs inputs;
    inputs.limits.nameLength = 9;
    inputs.mainLineCount = 40;
    FunNameData first;
    first.name = "first";
    inputs.functionList = {first};
    // The checker refers to the caller's object instead of copying it, as the address comparison
    // below shows. The inputs must therefore outlive the checker, which declaring them first
    // ensures.
    CRuleChecker checker(inputs);
    EXPECT_EQ(checker.GetNameLengthLimit(), 9);
    EXPECT_EQ(checker.GetFlowHeader1(), 40);
    EXPECT_EQ(&checker.GetInputs(), &inputs);
    EXPECT_THROW(checker.SetNameLengthLimit(1), std::logic_error);
    // Still 9 after the throw: the refused setter leaves the limit unchanged.
    EXPECT_EQ(checker.GetNameLengthLimit(), 9);
    // The function list is the checker's own copy, which the walk extends.
    ASSERT_EQ(checker.GetFunNameList().size(), 1u);
    EXPECT_EQ(checker.GetFunNameList()[0].name, "first");
    // This setter is accepted even over given inputs, because it replaces only the checker's own
    // list. That list becomes empty while the caller's functionList keeps its one entry.
    checker.SetFunNameTable({});
    EXPECT_TRUE(checker.GetFunNameList().empty());
    EXPECT_EQ(inputs.functionList.size(), 1u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
