/*
 * Fills the checker's inputs from the two stages before it, one function for each stage. The two
 * write different fields, so neither overwrites what the other has set. Small helpers translate
 * the first stage's limits and system header tables into the checker's own types.
 */
#include "parser/pipeline/checker_handover.h"

#include "parser/preprocess/first_stage_parser.h"
#include "parser/reform/src_reformer.h"

namespace {

// specinfo.txt values, overridden by met_val.xml ids 1, 2, 3, 5, 6, 7, 26 (data/README.md);
// ids 4 and 24 stay with the first stage.
CheckerLimits LimitsOf(const preprocess::FirstStageLimits& limits) {
    // The two types name the same limits differently, so each field is paired by hand; a new limit
    // needs its own line here.
    CheckerLimits out;
    out.nameLength = limits.nameLength;
    out.variableNameLength = limits.varNameLength;
    out.logicalConditions = limits.logicOps;
    out.blankLines = limits.blankLines;
    out.lineLength = limits.lineLength;
    out.declarationDepth = limits.declarations;
    out.paramCount = limits.paramCount;
    out.nesting = limits.nesting;
    return out;
}

// The tables come in as const, so the first stage's own ones stay as they are.
HeaderDeclarations DeclarationsOf(const preprocess::SystemHeaderTables& tables) {
    HeaderDeclarations out;
    out.structs = tables.structs;
    out.unions = tables.unions;
    out.enums = tables.enums;
    out.typedefsByType = tables.typedefsByType;
    out.variables = tables.variables;
    out.typedefsByName = tables.typedefsByName;
    return out;
}

}  // namespace

// The include path map is built from the first stage's include table, which the reformatter
// borrows; this must therefore run after the table has been given back.
void TakeFirstStageTables(CFirstStageParser& firstStage, CheckerInputs& inputs) {
    inputs.mainLineCount = firstStage.GetMainLineCount();
    inputs.mainBlankLineCount = firstStage.GetMainBlankLineCount();
    inputs.includeNames = firstStage.GetIncludeNames();
    inputs.macros = firstStage.TakeMacroTable();
    inputs.undefinedMacros = firstStage.GetUndefinedMacros();
    inputs.headerDeclarations = DeclarationsOf(firstStage.GetSystemHeaderTables());
    inputs.includedFilePaths = firstStage.GetIncludePathMap();

    inputs.typeSizes = firstStage.GetOperatorTable();
    inputs.libraryFunctions = firstStage.GetSpecialNameTable();
    inputs.constantFunctions = firstStage.GetAssignCheckSet();
    inputs.restrictedCalls = firstStage.GetLibCallTable();
    inputs.cppKeywords = firstStage.GetCppKeywords();
    inputs.lowerCaseLetters = firstStage.GetNameCharSet(1);
    inputs.upperCaseLetters = firstStage.GetNameCharSet(2);
    inputs.otherNameCharacters = firstStage.GetNameCharSet(3);
    inputs.specInfoCheckerFlag = firstStage.GetCheckerFlag() ? 1 : 0;
    inputs.limits = LimitsOf(firstStage.GetLimits());
}

// Must be called while the reformer still exists: the pipeline keeps it only for the reformatting
// step, and calls this only when that step gave a result above 0.
void TakeReformerTables(CSrcReformer& reformer, CheckerInputs& inputs) {
    inputs.functionList = reformer.TakeFunNameList();
    inputs.lineMap = reformer.TakeSourceLineMap();
    inputs.maybeUnusedNames = reformer.TakeMaybeUnusedNames();
    inputs.noReturnNames = reformer.TakeNoReturnNames();
    inputs.addedBraces = reformer.TakeLineTripleList();
    inputs.lineInfoMap = reformer.TakeLineInfoMap();
}
