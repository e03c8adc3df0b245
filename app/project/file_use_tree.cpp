// The file-use tree of a folder project: per project file, the other project files that
// define the functions it calls and the extern globals it uses.
#include <set>

#include "app/project/call_relations.h"
#include "app/project/database_lookups.h"
#include "app/project/project_database.h"
#include "core/paths/aux_path.h"
#include "model/loader/flow_data_loader.h"

namespace project {

namespace {

std::map<int, VariantData> VariablesById(const std::vector<VariantData>& list) {
    std::map<int, VariantData> variables;
    for (const VariantData& variable : list) variables.emplace(variable.id, variable);
    return variables;
}

}  // namespace

void ProjectDatabase::BuildFileUseTree(const FileUseTreeInput& input) {
    CallRelations relations;
    relations.LoadAbstractTables(documents.AbstractDocument());
    CXmlDoc& prj = documents.ProjectDocument();
    prj.SetCursor(0, 0, 0);
    if (!prj.SeekElement()) return;
    if (PlaceFileUseTree(prj, input.rebuild)) {
        for (const auto& [nodeId, path] : input.projectFiles) {
            if (input.progress) input.progress(nodeId);
            const int index = nodeId > kFileNodeIdBase ? nodeId - kFileNodeIdBase : nodeId;
            const FileTableData tables = TablesOf(path, input.programFolder);
            std::set<int> uses = relations.BuildVarRelations(index, tables.variableUses, tables.variables);
            for (int used : relations.BuildFunRelations(index, tables.calls, tables.declarations, tables.classes,
                                                        tables.namespaces)) {
                if (used <= kLargestNodeFileIndex) uses.insert(used + kFileNodeIdBase);
            }
            prj.AppendChildElement("File");
            prj.PutChildAttribute("Index", std::to_string(nodeId));
            prj.PutChildAttribute("Path", path);
            prj.Descend();
            prj.AppendChildElement("SonFileList", JoinNumbers(std::vector<int>(uses.begin(), uses.end())));
            prj.Ascend();
        }
        documents.MarkModified();
    }
    prj.SetCursor(0, 0, 0);
    if (input.markComplete && prj.SeekElement() && prj.GetAttribute("IfComplete") != "1") {
        prj.PutAttributeFlags("IfComplete", "1", 0);
        documents.MarkModified();
    }
}

// Leaves a new, empty FileUseTree current and returns true; false when the existing tree
// stays. A rebuilt tree takes the old one's place, a first one comes last.
bool ProjectDatabase::PlaceFileUseTree(CXmlDoc& prj, bool rebuild) {
    bool found = false;
    while (prj.SeekChildElement()) {
        if (prj.GetChildName() == "FileUseTree") {
            found = true;
            break;
        }
    }
    if (found && !rebuild) return false;
    if (found) prj.RemoveChildElement();
    prj.AppendChildElement("FileUseTree");
    prj.Descend();
    return true;
}

// A file loaded in this run comes from the cache; any other is read from its
// intermediate files with the five readers the tree needs.
FileTableData ProjectDatabase::TablesOf(const std::string& path, const std::string& programFolder) const {
    const auto cached = cache.find(path);
    if (cached != cache.end()) return cached->second;
    const std::string auxBase = GetAuxFilePath(rootFolder, path, programFolder);
    CFlowDataLoader loader;
    loader.LoadFlowFile(auxBase, 0);
    loader.LoadVarFile(auxBase);
    loader.LoadFdeFile(auxBase);
    loader.LoadFuiFile(auxBase);
    loader.LoadVarUseFile(auxBase);
    FileTableData tables;
    tables.namespaces = loader.GetNamespaceMap();
    tables.classes = loader.GetClassMap();
    tables.variables = VariablesById(loader.GetVariantList());
    tables.variableUses = loader.GetVarUseMap();
    tables.calls = loader.GetFuiMap();
    tables.declarations = loader.GetFdeMap();
    return tables;
}

}  // namespace project
