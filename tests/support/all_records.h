#pragma once
// Every shared record, for typed tests that check each of them the same way.
#include <gtest/gtest.h>

#include "model/records/records.h"

namespace records_testing {

using AllRecords = ::testing::Types<
    TemplateParamData, TypeSpec, VariantData, StructData, UnionData, EnumData, TypedefData, RetData,
    FunctionInfo, FunNameData, FunDeclData, FunUseData, LibCallData, ClassInfo, IfData, ElseIfData, ElseData,
    WhileData, DoData, ForData, SwitchData, CaseData, BreakData, ContinueData, GotoData, LabelData, TryData,
    ThrowData, CatchData, FinallyData, VarUseData, ViolationEntry, MacroData, SpanRecord, IncludeStateData,
    ConditionPartData, LogicExpData, AnotateData, SyncData, ConditionData, EdgeData, LogicOpData, CondOpData,
    ExitData, NamespaceInfo, JavaMethodData, Kind294Data, StorageData>;

}  // namespace records_testing
