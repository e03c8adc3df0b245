// What the rule checker receives from the first stage and the reformatter before its run.
#include "parser/checker/rule_checker.h"
#include "parser/preprocess/first_stage_parser.h"

void CFirstStageParser::HandTablesToChecker(CRuleChecker& checker) const {
    checker.SetLibraryClassNames(libraryClassNames);
    // The one path of the local aggregate check that only the driver's run takes.
    checker.SetDriverFlag(true);
    checker.SetFunNameTable(functionList);
    // The main file's line and blank-line counts: the first and third numbers of the .qk
    // header.
    checker.SetFlowHeader1(mainLineCount);
    checker.SetFlowHeader3(mainBlankLineCount);
    checker.SetIncludeList(includeNames);
    checker.SetOperatorSpecTable(operatorTable);
    checker.SetSpecialNameTable(specialNames);
    checker.SetAssignSpecTable(assignCheckSet);
    checker.SetLibCallSpecTable(libCalls);
    checker.SetCppKeywordSet(cppKeywords);
    checker.SetNameCharSet1(nameCharSets[0]);
    checker.SetNameCharSet2(nameCharSets[1]);
    checker.SetNameCharSet3(nameCharSets[2]);
    checker.SetSpecInfoFlag(checkerFlag ? 1 : 0);
    // Nothing in this pipeline fills the source layout map.
    checker.SetSourceLayoutMap({});
    checker.SetSourceFilePath(sourcePath);
    checker.SetRootFolder(rootFolder);

    // The reformatter's line tables, and the files behind their include numbers.
    checker.SetLineMap(reformedLines);
    checker.SetLineTripleList(addedBraces);
    checker.SetLineInfoMap(reformedLineInfo);
    checker.SetLineFileMap(GetIncludePathMap());

    // The limits: specinfo.txt values, overridden by met_val.xml ids 1, 2, 3, 5, 6, 7, 26
    // (data/README.md); ids 4 and 24 stay with the first stage.
    checker.SetNameLengthLimit(limits.nameLength);          // 1: rule 1132
    checker.SetSecondNameLengthLimit(limits.varNameLength);  // 2: rule 1201
    checker.SetLogicOpLimit(limits.logicOps);                // 3: rule 1162
    checker.SetBlankLineLimit(limits.blankLines);            // 5: rule 1293
    checker.SetLineLengthLimit(limits.lineLength);           // 6: rule 1282
    checker.SetDeclLimit(limits.declarations);               // 7: rule 1289
    checker.SetParamCountLimit(limits.paramCount);           // 26: rule 1095
    checker.SetNestingLimit(limits.nesting);

    // Declarations merged from the included headers, and the macros.
    checker.SetSysStructTable(systemHeaders.structs);
    checker.SetSysUnionTable(systemHeaders.unions);
    checker.SetSysTable3(systemHeaders.enums);
    checker.SetSysTable4(systemHeaders.typedefsByType);
    checker.SetSysTable5(systemHeaders.variables);
    checker.SetSysTable6(systemHeaders.typedefsByName);
    checker.SetMacroTables(macroTable, undefinedMacros);
}
