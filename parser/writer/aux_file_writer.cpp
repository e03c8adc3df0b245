#include "parser/writer/aux_file_writer.h"

#include <utility>

// Setters: each stores its own copy, replacing what an earlier call stored.

void CAuxFileWriter::SetFileKind(int kind) { fileKind = kind; }
void CAuxFileWriter::SetFlowHeader1(int value) { flowHeader1 = value; }
void CAuxFileWriter::SetFlowHeader2(int value) { flowHeader2 = value; }
void CAuxFileWriter::SetFlowHeader3(int value) { flowHeader3 = value; }
void CAuxFileWriter::SetFlowFlag(bool value) { flowFlag = value; }
void CAuxFileWriter::SetCheckerFlag1(bool value) { checkerFlag1 = value; }
void CAuxFileWriter::SetCheckerFlag2(bool value) { checkerFlag2 = value; }

void CAuxFileWriter::SetCountSummary(int totalOperators, int totalOperands, int distinctOperators,
                                     int distinctOperands, int distinctVocabulary, int totalVocabulary,
                                     int operationFactors) {
    countSummary = {totalOperators,     totalOperands,   distinctOperators, distinctOperands,
                    distinctVocabulary, totalVocabulary, operationFactors};
}

void CAuxFileWriter::SetForTable(std::map<int, ForData> table) { forTable = std::move(table); }
void CAuxFileWriter::SetWhileTable(std::vector<WhileData> table) { whileTable = std::move(table); }
void CAuxFileWriter::SetDoTable(std::vector<DoData> table) { doTable = std::move(table); }
void CAuxFileWriter::SetConditionTable(std::vector<ConditionData> table) { conditionTable = std::move(table); }
void CAuxFileWriter::SetGotoLabelTable(std::multimap<std::string, int> table) { gotoLabelTable = std::move(table); }
void CAuxFileWriter::SetLineTripleList(std::vector<std::array<int, 3>> list) { lineTripleList = std::move(list); }
void CAuxFileWriter::SetLabelTable(std::multimap<std::string, LabelData> table) { labelTable = std::move(table); }
void CAuxFileWriter::SetContinueTable(std::map<int, ContinueData> table) { continueTable = std::move(table); }
void CAuxFileWriter::SetBreakTable(std::vector<BreakData> table) { breakTable = std::move(table); }
void CAuxFileWriter::SetSwitchTable(std::vector<SwitchData> table) { switchTable = std::move(table); }
void CAuxFileWriter::SetCaseTable(std::vector<CaseData> table) { caseTable = std::move(table); }
void CAuxFileWriter::SetElseTable(std::vector<ElseData> table) { elseTable = std::move(table); }
void CAuxFileWriter::SetIfTable(std::vector<IfData> table) { ifTable = std::move(table); }
void CAuxFileWriter::SetUnionTable(std::vector<UnionData> table) { unionTable = std::move(table); }
void CAuxFileWriter::SetIntPairList(std::vector<std::pair<int, int>> list) { intPairList = std::move(list); }
void CAuxFileWriter::SetStructTable(std::vector<StructData> table) { structTable = std::move(table); }
void CAuxFileWriter::SetLocalDeclTable(std::multimap<int, int> table) { localDeclTable = std::move(table); }
void CAuxFileWriter::SetGotoTable(std::vector<GotoData> table) { gotoTable = std::move(table); }
void CAuxFileWriter::SetLibCallLineTable(std::multimap<int, ExitData> table) { libCallLineTable = std::move(table); }
void CAuxFileWriter::SetClassTable(std::map<int, ClassInfo> table) { classTable = std::move(table); }
void CAuxFileWriter::SetNamespaceTable(std::map<int, NamespaceInfo> table) { namespaceTable = std::move(table); }
void CAuxFileWriter::SetTryTable(std::map<int, TryData> table) { tryTable = std::move(table); }
void CAuxFileWriter::SetThrowTable(std::map<int, ThrowData> table) { throwTable = std::move(table); }
void CAuxFileWriter::SetCatchTable(std::map<int, CatchData> table) { catchTable = std::move(table); }
void CAuxFileWriter::SetIncludeList(std::set<std::string> names) { includeList = std::move(names); }
void CAuxFileWriter::SetReturnTable(std::map<int, std::string> table) { returnTable = std::move(table); }
void CAuxFileWriter::SetBraceLayoutTable(std::map<int, std::string> table) { braceLayoutTable = std::move(table); }
void CAuxFileWriter::SetElseIfTable(std::vector<ElseIfData> table) { elseIfTable = std::move(table); }
void CAuxFileWriter::SetLineFileMap(std::map<int, std::string> table) { lineFileMap = std::move(table); }
void CAuxFileWriter::SetStorageTable(std::map<std::string, StorageData> table) { storageTable = std::move(table); }
void CAuxFileWriter::SetCondOpTable(CondOpTable table) { condOpTable = std::move(table); }
void CAuxFileWriter::SetLogicOpTable(std::multimap<int, LogicOpData> table) { logicOpTable = std::move(table); }
void CAuxFileWriter::SetBlockLookupMap(std::set<int> lines) { blockLineSet = std::move(lines); }

void CAuxFileWriter::SetViolationMap(ViolationMap violations) { violationMap = std::move(violations); }
void CAuxFileWriter::SetSecondViolationMap(ViolationMap violations) { secondViolationMap = std::move(violations); }
void CAuxFileWriter::SetFunNameTable(std::vector<FunNameData> table) { funNameTable = std::move(table); }
void CAuxFileWriter::SetFunctionTable(std::map<int, FunctionInfo> table) { functionTable = std::move(table); }
void CAuxFileWriter::SetFunUseTable(std::map<int, FunUseData> table) { funUseTable = std::move(table); }
void CAuxFileWriter::SetLibCallTable(std::multimap<int, LibCallData> table) { libCallTable = std::move(table); }
void CAuxFileWriter::SetFunDeclTable(std::multimap<std::string, FunDeclData> table) { funDeclTable = std::move(table); }
void CAuxFileWriter::SetVarTable(std::map<int, VariantData> table) { varTable = std::move(table); }
void CAuxFileWriter::SetVarUseTable(std::multimap<int, VarUseData> table) { varUseTable = std::move(table); }
void CAuxFileWriter::SetTypedefTable(std::vector<TypedefData> table) { typedefTable = std::move(table); }
void CAuxFileWriter::SetEnumTable(std::vector<EnumData> table) { enumTable = std::move(table); }
void CAuxFileWriter::SetConditionPartTable(std::vector<ConditionPartData> table) { conditionPartTable = std::move(table); }
void CAuxFileWriter::SetLogicExpTable(std::vector<LogicExpData> table) { logicExpTable = std::move(table); }
void CAuxFileWriter::SetAnotateTable(std::vector<AnotateData> table) { anotateTable = std::move(table); }
void CAuxFileWriter::SetBlankLines(std::set<int> lines) { blankLines = std::move(lines); }
void CAuxFileWriter::SetLineMap(LineMap map) { lineMap = std::move(map); }
void CAuxFileWriter::SetIncludeTable(std::map<int, IncludeStateData> table) { includeTable = std::move(table); }
void CAuxFileWriter::SetSysStructTable(std::map<std::string, StructData> table) { sysStructTable = std::move(table); }
void CAuxFileWriter::SetSysUnionTable(std::map<std::string, UnionData> table) { sysUnionTable = std::move(table); }
void CAuxFileWriter::SetSysTable3(std::map<std::string, EnumData> table) { sysEnumTable = std::move(table); }
void CAuxFileWriter::SetSysTable4(std::multimap<std::string, TypedefData> table) { sysTypedefTable = std::move(table); }
void CAuxFileWriter::SetSysTable5(std::map<std::string, VariantData> table) { sysVariableTable = std::move(table); }

void CAuxFileWriter::SetEnumValueTable(std::vector<EnumData> table) { enumValueTable = std::move(table); }
void CAuxFileWriter::SetSpareRecordTable(std::vector<std::string> table) { spareRecordTable = std::move(table); }
void CAuxFileWriter::SetSpareMap1(std::map<int, int> map) { spareMap1 = std::move(map); }
void CAuxFileWriter::SetSpareMap2(std::map<int, int> map) { spareMap2 = std::move(map); }

namespace {

CAuxFileWriter::WriteObserver writeObserver = nullptr;

}  // namespace

void CAuxFileWriter::SetWriteObserver(WriteObserver observer) { writeObserver = observer; }

void CAuxFileWriter::NotifyObserver(std::string_view operation, const std::string& auxBase) const {
    if (writeObserver) writeObserver(*this, operation, auxBase);
}

// Everything of the checker's run, in the designed order. Every step is attempted, so one
// file that cannot be written costs only that file; the run fails when any step fails.
bool CAuxFileWriter::WriteAllAuxFiles(std::string auxBase) {
    constexpr int kJavaFileKind = 103;
    NotifyObserver("WriteAllAuxFiles", auxBase);
    bool ok = CreateQkFile(auxBase);
    ok = AppendStatementRecords(auxBase) && ok;
    ok = AppendEdgeRecords(auxBase) && ok;
    ok = AppendVioFile(auxBase) && ok;
    if (fileKind != kJavaFileKind) ok = AppendIncludeRecords(auxBase) && ok;
    ok = WriteEntityFiles(auxBase) && ok;
    ok = WriteSysFile(auxBase) && ok;
    return ok;
}
