// The hand-over at the end of the run: every table of the checker goes by value to the
// intermediate file writer, which writes the checker's files below the aux base path.
#include <set>

#include "parser/checker/rule_checker.h"
#include "parser/writer/aux_file_writer.h"

namespace {

constexpr int kFileKindCpp = 101;

// The .qk include records name the included files as the first stage recorded them.
std::set<std::string> IncludeNames(const CRuleChecker::IncludeNameMap& includes) {
    std::set<std::string> names;
    for (const auto& [name, found] : includes) names.insert(name);
    return names;
}

}  // namespace

bool CRuleChecker::WriteAllAuxFiles(const std::string& base) {
    // The .qk header and count record: O operators, U variable uses, D distinct operators
    // (none are counted), V variables; the seventh count takes the operators twice.
    flowHeader2 = currentLine;
    const int operators = operatorCounter;
    const int uses = static_cast<int>(variableUseTable.size());
    const int variables = static_cast<int>(variableTable.size());
    const int distinct = distinctOperatorCount;
    countSummary = {operators, uses, distinct, variables, distinct + variables, uses + operators,
                    uses + 2 * operators};

    // Tables that the walk does not fill yet stay empty in the writer.
    CAuxFileWriter writer;
    writer.SetVarTable(variableTable);
    writer.SetVarUseTable(variableUseTable);
    writer.SetFunctionTable(functionTable);
    writer.SetFlowHeader1(flowHeader1);
    writer.SetFlowHeader2(flowHeader2);
    writer.SetFlowFlag(mainFunctionFlag);
    writer.SetCheckerFlag1(checkerFlag1);
    writer.SetCheckerFlag2(checkerFlag2);
    writer.SetFunNameTable(funNameList);
    // C and header files carry no C++-only records.
    if (fileKind == kFileKindCpp) writer.SetIncludeList(IncludeNames(includeList));
    writer.SetFileKind(fileKind);
    writer.SetCountSummary(countSummary[0], countSummary[1], countSummary[2], countSummary[3], countSummary[4],
                           countSummary[5], countSummary[6]);
    writer.SetViolationMap(violationLog.ScopedViolations());
    writer.SetSecondViolationMap(violationLog.FileViolations());
    writer.SetFlowHeader3(flowHeader3);
    writer.SetLineFileMap(lineFileMap);
    writer.SetLineTripleList(lineTripleList);
    writer.SetSysTable3(sysEnumTable);
    writer.SetSysTable5(sysVariableTable);
    writer.SetSysStructTable(sysStructTable);
    writer.SetSysUnionTable(sysUnionTable);
    writer.SetSysTable4(sysTypedefTable);
    // Branches, for loops and switches; their case labels go with the label checks.
    writer.SetIfTable(ifTable);
    writer.SetElseTable(elseTable);
    writer.SetElseIfTable(elseIfTable);
    writer.SetForTable(forTable);
    writer.SetSwitchTable(switchTable);
    // Loop records and the ranges that a constant condition keeps from running.
    writer.SetWhileTable(whileTable);
    writer.SetDoTable(doTable);
    writer.SetConditionTable(conditionTable);
    // Catch clauses whose '{' stood on the line of their head.
    writer.SetBraceLayoutTable(braceLayoutTable);
    // Jumps and labels; the exception records exist only for a C++ file.
    writer.SetLabelTable(gotoLabelTable);
    writer.SetContinueTable(continueTable);
    writer.SetBreakTable(breakTable);
    writer.SetGotoTable(gotoTable);
    if (fileKind == kFileKindCpp) {
        writer.SetTryTable(tryTable);
        writer.SetThrowTable(throwTable);
        writer.SetCatchTable(catchTable);
    }
    // Aggregates, enums, typedefs, tag declarations and case labels.
    writer.SetStructTable(structTable);
    writer.SetUnionTable(unionTable);
    writer.SetEnumTable(enumTable);
    writer.SetTypedefTable(typedefTable);
    writer.SetStorageTable(storageTable);
    writer.SetCaseTable(caseTable);
    // Conditional expressions (.qk 007 edges and 008 records).
    writer.SetCondOpTable(condOpTable);
    // Logical expressions (.lge), their condition parts (.con) and operators (.qk 005).
    writer.SetLogicExpTable(logicExpTable);
    writer.SetConditionPartTable(conditionPartTable);
    writer.SetLogicOpTable(logicOpTable);
    // Declaration statements of the function bodies (.qk 039).
    writer.SetLocalDeclTable(localDeclTable);
    // The comment blocks and blank lines of the line pass (.ano, .bla).
    writer.SetAnotateTable(commentList);
    writer.SetBlankLines(blankLineTable);
    // Classes (.qk 055) and namespace bodies (.qk 056).
    writer.SetClassTable(classTable);
    writer.SetNamespaceTable(namespaceTable);
    // Calls (.fui), C library calls (.ofu) and the calls that end the program (.qk 041).
    writer.SetFunUseTable(functionUseTable);
    writer.SetLibCallTable(libCallTable);
    writer.SetLibCallLineTable(libCallLineTable);

    auxBase = base;
    handedOver = true;
    return writer.WriteAllAuxFiles(base);
}
