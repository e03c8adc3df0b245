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

// The distinct operands: the variables the use records name, each once (a use of no
// variable record by its text). The variable table itself also holds every member and
// parameter the file and its headers declare, used or not, so its size could exceed the
// total of operands it is the distinct part of.
template <typename UseTable>
int DistinctOperands(const UseTable& uses) {
    std::set<int> variables;
    std::set<std::string> unnamed;
    for (const auto& [function, use] : uses) {
        if (use.varId >= 1) {
            variables.insert(use.varId);
        } else {
            unnamed.insert(use.text2);
        }
    }
    return static_cast<int>(variables.size() + unnamed.size());
}

// Lends the file's tables and the violation maps to the writer's FileTables for as long as
// it lives and then takes them back: swapping costs nothing, where copies of every table
// of a large file cost a good share of the checker's time, and the checker's getters still
// answer after the files are written. Tables the walk does not fill stay empty in the
// writer; C and header files carry no C++-only records.
class LentFileTables {
public:
    LentFileTables(FileState& file, rules::ViolationLog& violations, FileTables& tables)
        : file(file), violations(violations), tables(tables) {
        SwapTables();
    }
    ~LentFileTables() { SwapTables(); }
    LentFileTables(const LentFileTables&) = delete;
    LentFileTables& operator=(const LentFileTables&) = delete;

private:
    void SwapTables() {
        using std::swap;
        violations.SwapMaps(tables.violationMap, tables.secondViolationMap);
        file.variableTable.SwapRecords(tables.varTable);
        swap(tables.varUseTable, file.tables.varUseTable);
        swap(tables.functionTable, file.tables.functionTable);
        swap(tables.funNameTable, file.tables.funNameTable);
        swap(tables.funDeclTable, file.tables.funDeclTable);
        // Branches, loops, the ranges that a constant condition keeps from running, and
        // the catch clauses whose '{' stood on the line of their head.
        swap(tables.ifTable, file.tables.ifTable);
        swap(tables.elseTable, file.tables.elseTable);
        swap(tables.elseIfTable, file.tables.elseIfTable);
        swap(tables.forTable, file.tables.forTable);
        swap(tables.switchTable, file.tables.switchTable);
        swap(tables.caseTable, file.tables.caseTable);
        swap(tables.whileTable, file.tables.whileTable);
        swap(tables.doTable, file.tables.doTable);
        swap(tables.unreachableRanges, file.tables.unreachableRanges);
        swap(tables.braceLayoutTable, file.tables.braceLayoutTable);
        // Jumps and labels; the exception records exist only for a C++ file.
        swap(tables.labelTable, file.tables.labelTable);
        swap(tables.continueTable, file.tables.continueTable);
        swap(tables.breakTable, file.tables.breakTable);
        swap(tables.gotoTable, file.tables.gotoTable);
        if (file.fileKind == kCppFile) {
            swap(tables.tryTable, file.tables.tryTable);
            swap(tables.throwTable, file.tables.throwTable);
            swap(tables.catchTable, file.tables.catchTable);
        }
        SwapExpressionAndDeclarationTables();
    }

    // Conditional and logical expressions, their condition parts and operators;
    // aggregates, enums, typedefs and tag declarations; declaration statements of the
    // function bodies, comments and blank lines; classes, namespace bodies, calls, C
    // library calls and the calls that end the program.
    void SwapExpressionAndDeclarationTables() {
        using std::swap;
        swap(tables.condOpTable, file.tables.condOpTable);
        swap(tables.logicExpTable, file.tables.logicExpTable);
        swap(tables.conditionPartTable, file.tables.conditionPartTable);
        swap(tables.logicOpTable, file.tables.logicOpTable);
        swap(tables.structTable, file.tables.structTable);
        swap(tables.unionTable, file.tables.unionTable);
        swap(tables.enumTable, file.tables.enumTable);
        swap(tables.typedefTable, file.tables.typedefTable);
        swap(tables.storageTable, file.tables.storageTable);
        swap(tables.localDeclTable, file.tables.localDeclTable);
        swap(tables.commentTable, file.tables.commentTable);
        swap(tables.blankLines, file.tables.blankLines);
        file.classTable.SwapRecords(tables.classTable);
        file.namespaceTable.SwapRecords(tables.namespaceTable);
        swap(tables.funUseTable, file.tables.funUseTable);
        swap(tables.libCallTable, file.tables.libCallTable);
        swap(tables.exitCallTable, file.tables.exitCallTable);
    }

    FileState& file;
    rules::ViolationLog& violations;
    FileTables& tables;
};

}  // namespace

bool CRuleChecker::WriteAllAuxFiles(const std::string& base) {
    // The .qk header and count record: O operators, U variable uses, D distinct operators,
    // V the distinct variables of those uses.
    file.flowHeader2 = currentLine;
    file.countSummary = auxwriter::MakeCountSummary(file.operatorCounter, static_cast<int>(file.tables.varUseTable.size()),
                                               file.distinctOperatorCount, DistinctOperands(file.tables.varUseTable));

    FileTables tables;
    tables.fileKind = file.fileKind;
    tables.sourceLineCount = flowHeader1;
    tables.formattedLineCount = file.flowHeader2;
    tables.sourceBlankLineCount = flowHeader3;
    tables.definesMain = file.mainFunctionFlag;
    tables.declaresBOOL = file.checkerFlag1;
    tables.declaresBool = file.checkerFlag2;
    tables.countSummary = file.countSummary;
    if (file.fileKind == kCppFile) tables.includeNames = IncludeNames(includeList);
    // What the earlier stages handed the checker is read-only to it, so it goes as a copy;
    // these tables are small beside the checker's own.
    tables.lineFileMap = lineFileMap;
    tables.addedBraceList = lineTripleList;
    tables.sysStructTable = sysStructTable;
    tables.sysUnionTable = sysUnionTable;
    tables.sysEnumTable = sysEnumTable;
    tables.sysTypedefTable = sysTypedefTable;
    tables.sysVariableTable = sysVariableTable;

    file.auxBase = base;
    file.handedOver = true;
    const LentFileTables lent(file, violationLog, tables);
    return CAuxFileWriter().WriteAllAuxFiles(tables, base);
}
