// The hand-over at the end of the run: the checker's tables go as one FileTables value to
// the intermediate file writer, which writes the checker's files below the aux base path.
#include <set>

#include "parser/checker/rule_checker.h"
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/count_summary.h"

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
    // The .qk header and count record: O operators, U variable uses, D distinct operators,
    // V variables.
    flowHeader2 = currentLine;
    countSummary = auxwriter::MakeCountSummary(operatorCounter, static_cast<int>(variableUseTable.size()),
                                               distinctOperatorCount, static_cast<int>(variableTable.size()));

    // Tables that the walk does not fill stay empty in the writer; C and header files
    // carry no C++-only records.
    FileTables tables;
    tables.fileKind = fileKind;
    tables.sourceLineCount = flowHeader1;
    tables.formattedLineCount = flowHeader2;
    tables.sourceBlankLineCount = flowHeader3;
    tables.definesMain = mainFunctionFlag;
    tables.declaresBOOL = checkerFlag1;
    tables.declaresBool = checkerFlag2;
    tables.countSummary = countSummary;
    tables.varTable = variableTable;
    tables.varUseTable = variableUseTable;
    tables.functionTable = functionTable;
    tables.funNameTable = funNameList;
    if (fileKind == kFileKindCpp) tables.includeNames = IncludeNames(includeList);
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
    tables.ifTable = ifTable;
    tables.elseTable = elseTable;
    tables.elseIfTable = elseIfTable;
    tables.forTable = forTable;
    tables.switchTable = switchTable;
    tables.caseTable = caseTable;
    tables.whileTable = whileTable;
    tables.doTable = doTable;
    tables.unreachableRanges = conditionTable;
    tables.braceLayoutTable = braceLayoutTable;
    // Jumps and labels; the exception records exist only for a C++ file.
    tables.labelTable = gotoLabelTable;
    tables.continueTable = continueTable;
    tables.breakTable = breakTable;
    tables.gotoTable = gotoTable;
    if (fileKind == kFileKindCpp) {
        tables.tryTable = tryTable;
        tables.throwTable = throwTable;
        tables.catchTable = catchTable;
    }
    // Conditional and logical expressions, their condition parts and operators; aggregates,
    // enums, typedefs and tag declarations.
    tables.condOpTable = condOpTable;
    tables.logicExpTable = logicExpTable;
    tables.conditionPartTable = conditionPartTable;
    tables.logicOpTable = logicOpTable;
    tables.structTable = structTable;
    tables.unionTable = unionTable;
    tables.enumTable = enumTable;
    tables.typedefTable = typedefTable;
    tables.storageTable = storageTable;
    // Declaration statements of the function bodies, comments and blank lines.
    tables.localDeclTable = localDeclTable;
    tables.commentTable = commentList;
    tables.blankLines = blankLineTable;
    // Classes, namespace bodies, calls, C library calls and the calls that end the program.
    tables.classTable = classTable;
    tables.namespaceTable = namespaceTable;
    tables.funUseTable = functionUseTable;
    tables.libCallTable = libCallTable;
    tables.exitCallTable = libCallLineTable;

    auxBase = base;
    handedOver = true;
    return CAuxFileWriter().WriteAllAuxFiles(tables, base);
}
