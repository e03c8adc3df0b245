// The variable file (.var): the variable map, the global variables, the parameters by
// function, and the member lists of the loaded unions, structs and classes.
#include <map>
#include <string>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/loader_text.h"
#include "model/loader/record_file.h"
#include "model/loader/record_reader.h"

using model::loader::FreeFields;
using model::loader::RecordLine;
namespace layouts = model::auxformat::layouts;

namespace {

constexpr int kFileLevel = 1;
constexpr int kParameter = 2;

// .var: the dimensions come joined by ';'.
bool ParseVarLine(RecordLine& line, VariantData& v) {
    FreeFields free = model::loader::ReadRecord(layouts::kVar, line, v);
    v.dimList = model::loader::SplitByChar(free.Text("dimensions"), ';');
    return line.Finish();
}

// The parameters of one function as the writer lists them: together, in id order. A run
// of records of one function is collected and stored when the function changes.
class ParameterGrouping {
public:
    explicit ParameterGrouping(std::map<int, std::map<int, VariantData>>& groups) : byFunction(groups) {}

    void Add(const VariantData& v) {
        if (v.funSeq != funSeq && funSeq > 0) Store();
        funSeq = v.funSeq;
        if (v.kind == kParameter) collected.emplace(v.id, v);
    }

    // The last run, stored under the last record's function (0 when there was none).
    void Finish() { Store(); }

private:
    void Store() {
        byFunction.emplace(funSeq, collected);  // a function keeps its first group
        collected.clear();
    }

    std::map<int, std::map<int, VariantData>>& byFunction;
    std::map<int, VariantData> collected;
    int funSeq = 0;
};

}  // namespace

void CFlowDataLoader::LoadVarFile(std::string auxBase) {
    recordTables.variantMap.clear();
    recordTables.globalVariables.clear();
    ParameterGrouping parameters(recordTables.funParamMap);
    bool read = model::loader::ReadEachRecord<VariantData>(
        auxBase + ".var", loadResult, model::loader::RecordLines::kContinuedAfterDash, ParseVarLine,
        [this, &parameters](VariantData& v) {
            recordTables.variantMap.emplace(v.id, v);
            if (v.kind == kFileLevel && v.ownerTypeId < 0) recordTables.globalVariables.push_back(v);
            parameters.Add(v);
        });
    if (read) parameters.Finish();
    AttachMemberVariables();
}

void CFlowDataLoader::AttachMemberVariables() {
    std::map<int, std::vector<VariantData>> unionMembers;
    std::map<int, std::vector<VariantData>> structMembers;
    std::map<int, std::vector<VariantData>> classMembers;
    for (const auto& [id, v] : recordTables.variantMap) {
        if (v.kind == 10) {
            unionMembers[v.ownerTypeId].push_back(v);
        } else if (v.kind >= 11 && v.kind <= 13) {
            structMembers[v.ownerTypeId].push_back(v);
        } else if (v.kind >= 5 && v.kind <= 7) {
            classMembers[v.ownerTypeId].push_back(v);
        }
    }
    SetMemberLists(unionMembers, structMembers, classMembers);
}

void CFlowDataLoader::SetMemberLists(const std::map<int, std::vector<VariantData>>& unionMembers,
                                     const std::map<int, std::vector<VariantData>>& structMembers,
                                     const std::map<int, std::vector<VariantData>>& classMembers) {
    for (UnionData& u : flowTables.unionList) {
        if (auto group = unionMembers.find(u.typeNumber); group != unionMembers.end()) u.members = group->second;
    }
    for (StructData& s : flowTables.structList) {
        if (auto group = structMembers.find(s.typeNumber); group != structMembers.end()) s.members = group->second;
    }
    for (auto& [classId, c] : flowTables.classMap) {
        if (auto group = classMembers.find(classId); group != classMembers.end()) c.memberVars = group->second;
    }
}
