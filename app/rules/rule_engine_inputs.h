#pragma once
// What the rule engine checks: its own copies of one file's loaded tables, the file's
// language, the rule selection and the metric thresholds. The owner fills it once per run
// (TakeLoaderTables copies the loader's tables, or moves them out of a loader that nothing
// reads afterwards) and hands it to the engine.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "model/loader/source_locator.h"
#include "model/records/records.h"

namespace app::rules {

using ParserViolationMap = std::multimap<int, ViolationEntry>;

struct RuleEngineInputs {
    // The loader's way back from a formatted line to its source line and file.
    model::loader::SourceLocator loader;
    int fileKind = CFlowDataLoader::kFileKindC;
    std::string appFolder;
    std::string projectFolder;
    // Where the file's intermediate files are, for the path enumeration of rule 1020.
    std::string sourceFile;
    std::string outputFolder;
    int pathLimit = 3000;
    FileBaseInfo fileBase;
    int sourceBlankLineCount = 0;       // blank lines of the file itself (.qk 000)
    std::vector<AnotateData> comments;  // the comments of the formatted text (.ano)
    bool kind11Flag = false;
    std::map<int, int> selectedRules;  // rule id -> language code
    std::map<int, int> thresholds;     // metric id -> limit
    std::map<int, FunMetRecord> functionMetrics;

    ParserViolationMap vioMap;   // the parser's scoped violations
    ParserViolationMap vioMap2;  // the parser's file-level violations
    std::map<int, FunctionInfo> functionMap;
    std::map<int, FunUseData> fuiMap;
    std::vector<FunNameData> fnmList;  // function id n is entry n - 1
    std::map<int, ForData> forMap;
    std::vector<WhileData> whileList;
    std::map<int, ThrowData> throwMap;  // by the throw's line
    std::map<int, TryData> tryMap;      // by the try's line
    std::map<int, CatchData> catchMap;  // by the handler's line
    std::vector<DoData> doList;
    std::vector<IfData> ifList;
    std::vector<ElseData> elseList;
    std::vector<ElseIfData> elseIfList;
    std::vector<SwitchData> switchList;
    std::vector<MarkerRecord> markerList;
    std::multimap<std::string, LabelData> labelMap;
    std::map<int, VariantData> variantMap;
    std::vector<VariantData> variantList;
    std::multimap<int, VarUseData> varUseMap;
    std::map<int, std::map<int, int>> varUseIndexMap;
    std::map<int, ClassInfo> classMap;
    std::multimap<std::string, FunDeclData> fdeMap;
    std::multimap<int, ExitData> kind41Map;
    std::map<int, std::string> kind73Map;
    std::multimap<std::string, JavaMethodData> kind293Map;
    std::vector<TypedefData> typedefList;
    std::map<int, NamespaceInfo> namespaceMap;
};

// Copies the loader's way back to source lines and every table the engine reads from it;
// the run's settings (kind, folders, selection, thresholds, metrics) are left to the caller.
void TakeLoaderTables(const CFlowDataLoader& loader, RuleEngineInputs& inputs);
// The same tables moved out of a loader that nothing reads afterwards: a large file's
// violation maps and statement tables would cost more to copy than to check.
void TakeLoaderTables(CFlowDataLoader&& loader, RuleEngineInputs& inputs);

}  // namespace app::rules
