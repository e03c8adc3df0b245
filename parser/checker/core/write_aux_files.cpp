// The hand-over at the end of the run: the checker's tables go as one FileTables value to
// the intermediate file writer, which writes the checker's files below the aux base path.
#include <set>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/rule_checker.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/count_summary.h"

namespace {

using namespace checker_kinds;

// The .qk include records name the included files as the first stage recorded them.
std::set<std::string> IncludeNames(const CRuleChecker::IncludeNameMap& includes) {
    std::set<std::string> names;
    for (const auto& [name, found] : includes) names.insert(name);
    return names;
}

}  // namespace

bool CRuleChecker::WriteAllAuxFiles(const std::string& base) {
    // The .qk header and count record: O operators, U variable uses, D distinct operators,
    // V variables.
    file.flowHeader2 = currentLine;
    file.countSummary = auxwriter::MakeCountSummary(file.operatorCounter, static_cast<int>(file.variableUseTable.size()),
                                               file.distinctOperatorCount, static_cast<int>(file.variableTable.size()));

    // Tables that the walk does not fill stay empty in the writer; C and header files
    // carry no C++-only records.
    FileTables tables;
    tables.fileKind = file.fileKind;
    tables.sourceLineCount = flowHeader1;
    tables.formattedLineCount = file.flowHeader2;
    tables.sourceBlankLineCount = flowHeader3;
    tables.definesMain = file.mainFunctionFlag;
    tables.declaresBOOL = file.checkerFlag1;
    tables.declaresBool = file.checkerFlag2;
    tables.countSummary = file.countSummary;
    tables.varTable = file.variableTable;
    tables.varUseTable = file.variableUseTable;
    tables.functionTable = file.functionTable;
    tables.funNameTable = file.funNameList;
    tables.funDeclTable = file.functionDeclTable;
    if (file.fileKind == kCppFile) tables.includeNames = IncludeNames(includeList);
    tables.violationMap = violationLog.ScopedViolations();
    tables.secondViolationMap = violationLog.FileViolations();
    tables.lineFileMap = lineFileMap;
    tables.addedBraceList = lineTripleList;
    tables.sysStructTable = sysStructTable;
    tables.sysUnionTable = sysUnionTable;
    tables.sysEnumTable = sysEnumTable;
    tables.sysTypedefTable = sysTypedefTable;
    tables.sysVariableTable = sysVariableTable;
    // Branches, loops, the ranges that a constant condition keeps from running, and the
    // catch clauses whose '{' stood on the line of their head.
    tables.ifTable = file.ifTable;
    tables.elseTable = file.elseTable;
    tables.elseIfTable = file.elseIfTable;
    tables.forTable = file.forTable;
    tables.switchTable = file.switchTable;
    tables.caseTable = file.caseTable;
    tables.whileTable = file.whileTable;
    tables.doTable = file.doTable;
    tables.unreachableRanges = file.conditionTable;
    tables.braceLayoutTable = file.braceLayoutTable;
    // Jumps and labels; the exception records exist only for a C++ file.
    tables.labelTable = file.gotoLabelTable;
    tables.continueTable = file.continueTable;
    tables.breakTable = file.breakTable;
    tables.gotoTable = file.gotoTable;
    if (file.fileKind == kCppFile) {
        tables.tryTable = file.tryTable;
        tables.throwTable = file.throwTable;
        tables.catchTable = file.catchTable;
    }
    // Conditional and logical expressions, their condition parts and operators; aggregates,
    // enums, typedefs and tag declarations.
    tables.condOpTable = file.condOpTable;
    tables.logicExpTable = file.logicExpTable;
    tables.conditionPartTable = file.conditionPartTable;
    tables.logicOpTable = file.logicOpTable;
    tables.structTable = file.structTable;
    tables.unionTable = file.unionTable;
    tables.enumTable = file.enumTable;
    tables.typedefTable = file.typedefTable;
    tables.storageTable = file.storageTable;
    // Declaration statements of the function bodies, comments and blank lines.
    tables.localDeclTable = file.localDeclTable;
    tables.commentTable = file.commentList;
    tables.blankLines = file.blankLineTable;
    // Classes, namespace bodies, calls, C library calls and the calls that end the program.
    tables.classTable = file.classTable;
    tables.namespaceTable = file.namespaceTable;
    tables.funUseTable = file.functionUseTable;
    tables.libCallTable = file.libCallTable;
    tables.exitCallTable = file.libCallLineTable;

    file.auxBase = base;
    file.handedOver = true;
    return CAuxFileWriter().WriteAllAuxFiles(tables, base);
}
