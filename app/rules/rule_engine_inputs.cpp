#include "app/rules/rule_engine_inputs.h"

namespace app::rules {

void TakeLoaderTables(const CFlowDataLoader& loader, RuleEngineInputs& inputs) {
    inputs.loader = loader.GetSourceLocator();
    inputs.fileBase = loader.GetFileBaseInfo();
    inputs.kind11Flag = loader.GetKind11Flag();
    inputs.vioMap = loader.GetVioMap();
    inputs.vioMap2 = loader.GetVioMap2();
    inputs.functionMap = loader.GetFunctionMap();
    inputs.fuiMap = loader.GetFuiMap();
    inputs.fnmList = loader.GetFnmList();
    inputs.forMap = loader.GetForMap();
    inputs.whileList = loader.GetWhileList();
    inputs.doList = loader.GetDoList();
    inputs.ifList = loader.GetIfList();
    inputs.elseList = loader.GetElseList();
    inputs.elseIfList = loader.GetElseIfList();
    inputs.switchList = loader.GetSwitchList();
    inputs.markerList = loader.GetKind18List();
    inputs.labelMap = loader.GetLabelMap();
    inputs.variantMap = loader.GetVariantMap();
    inputs.variantList = loader.GetVariantList();
    inputs.varUseMap = loader.GetVarUseMap();
    inputs.varUseIndexMap = loader.GetVarUseIndexMap();
    inputs.classMap = loader.GetClassMap();
    inputs.fdeMap = loader.GetFdeMap();
    inputs.kind41Map = loader.GetKind41Map();
    inputs.kind73Map = loader.GetKind73Map();
    inputs.kind293Map = loader.GetKind293Map();
    inputs.typedefList = loader.GetTypedefList();
    inputs.namespaceMap = loader.GetNamespaceMap();
}

}  // namespace app::rules
