// The loader object, its settings and the load sequence.
#include "model/loader/flow_data_loader.h"

#include <algorithm>

void CFlowDataLoader::SetAuxBasePath(std::string path) {
    if (path != auxBasePath) {
        // Another file: nothing read for the previous one may survive.
        flowTables = FlowTables{};
        lineTables = LineTables{};
        ruleTable.clear();
        resultTables = ResultTables{};
        recordTables = RecordTables{};
        loadResult.Clear();
    }
    auxBasePath = std::move(path);
}

void CFlowDataLoader::LoadAll(std::string auxBase) {
    SetAuxBasePath(auxBase);
    // The readers in their fixed order; each skips a file it cannot find.
    using Step = void (*)(CFlowDataLoader& loader, const std::string& auxBase);
    static constexpr Step kSteps[] = {
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadFlowFile(base, 0); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadAnoFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadBlaFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadConFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadLgeFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) {
            if (loader.fileKind == kFileKindJava) {
                loader.LoadJavaRuleFile(base);
            } else {
                loader.LoadRuleFile(base);
            }
        },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadInsFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadFdeFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadVarFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadVarUseFile(base); },
        // The parameter lists of .fnm come from the variable map.
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadVarFnmFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadRetFunFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadFuiFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadOfuFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadEnumFile(base); },
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadTypFile(base); },
        // Appends to the lists that .qk, .enm and .typ filled, so it comes after them.
        [](CFlowDataLoader& loader, const std::string& base) { loader.LoadSysFile(base); },
    };
    for (Step step : kSteps) step(*this, auxBase);
    // The class records are complete only once every member table is read.
    if (fileKind == kFileKindJava) {
        LinkJavaData();
        LinkJavaDeclData();
    } else {
        LinkCppData();
    }
}

int* CFlowDataLoader::GetHalsteadCounts(int* counts) const {
    std::copy(flowTables.halsteadCounts.begin(), flowTables.halsteadCounts.end(), counts);
    return counts;
}

std::multimap<int, EdgeData> CFlowDataLoader::GetBlockRecordMap() {
    if (flowTables.blockRecordMap.empty()) LoadBlockRecords(auxBasePath);
    return flowTables.blockRecordMap;
}
