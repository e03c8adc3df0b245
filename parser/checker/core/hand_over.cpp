// The hand-over at the end of the run: the tables the walk filled (FileState::tables) are
// completed with the counts and settings of the run and the inputs the intermediate files
// repeat, and go as they are to the writer, which the pipeline calls.
#include <set>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/rule_checker.h"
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

}  // namespace

const FileTables& CRuleChecker::HandOver(const std::string& base) {
    // The .qk header and count record: O operators, U variable uses, D distinct operators,
    // V the distinct variables of those uses.
    FileTables& tables = file.tables;
    file.flowHeader2 = currentLine;
    file.countSummary = auxwriter::MakeCountSummary(file.operatorCounter, static_cast<int>(tables.varUseTable.size()),
                                                    file.distinctOperatorCount, DistinctOperands(tables.varUseTable));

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
    return tables;
}
