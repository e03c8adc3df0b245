// The project metric run: over every project file its lines, the project headers it
// includes, its functions and its definitions, counted once per project and kept in the
// .prj as PrjMetInfo; a .prj that holds PrjMetInfo is loaded instead.
#include <cstdlib>

#include "app/project/project_analyzer.h"
#include "app/project/project_documents.h"
#include "model/xml/xml_doc.h"

namespace project {

namespace {

// Adds up the names held under each scope, so a name that stands in two scopes counts twice:
// scopes with 3 and 2 names give 5.
template <typename Record>
int CountEntries(const ScopedDefTable<Record>& table) {
    int count = 0;
    for (const auto& [scope, names] : table) count += static_cast<int>(names.size());
    return count;
}

}  // namespace

// Ends in one of three outcomes: NotRun when the .prj gives no root, Loaded when stored counts
// were taken over, Checked when the files were counted. NotRun is set first so that the early
// return leaves no outcome of an earlier run standing.
void ProjectAnalyzer::ComputeProjectMetrics() {
    lastMetricRun = RunOutcome::NotRun;
    CXmlDoc prj;
    if (!OpenPrjRoot(prj, prjPath)) return;
    if (HoldsElement(prj, "PrjMetInfo")) {
        LoadProjectMetrics();
        lastMetricRun = RunOutcome::Loaded;
        return;
    }
    // CountFileMetrics adds to both of these, so they must start empty or a second run would count
    // on top of the first.
    metrics = ProjectMetricData{};
    metricTables = MetricTables{};
    for (const auto& [nodeId, path] : projectFiles) {
        ++metrics[ProjectMetric::SrcFileCount];
        const std::unique_ptr<CFlowDataLoader> data = LoadFileDataSet(path);
        // The file is already in SrcFileCount here; without data it adds nothing else to the
        // metrics.
        if (!data) continue;
        currentFile = path;
        Post(kMetricProgress, 2);
        dataCache.RememberScopes(path, data->GetKind294Map());
        CountFileMetrics(path, *data);
    }
    Post(kMetricProgress, 3);
    // Has to come while the tables still hold the entries of the files; the next statement empties
    // them, and the saving below reads metrics alone.
    CountProjectTables();
    metricTables = MetricTables{};
    dataCache.Clear();
    SaveProjectMetrics();
    lastMetricRun = RunOutcome::Checked;
}

void ProjectAnalyzer::CountFileMetrics(const std::string& path, const CFlowDataLoader& data) {
    metrics[ProjectMetric::SrcLineWholeCount] += data.GetSrcLineCount();
    metrics[ProjectMetric::SrcBlankLineWholeCount] += data.GetSrcBlankLineCount();
    for (const auto& [name, include] : CollectIncludeFiles(path)) {
        // emplace refuses a name already in the table, so a header included by two files adds its
        // lines once: 40 lines met twice give 40, not 80.
        if (!metricTables.includes.emplace(name, include).second) continue;
        metrics[ProjectMetric::WholeLineCountInInclFile] += include.line;
        metrics[ProjectMetric::BlankLineInInclFile] += include.blankLines;
    }
    // No table guards against repeats here, so this is the plain sum over the files.
    for (const auto& [id, function] : data.GetFunctionMap()) {
        ++metrics[ProjectMetric::FunDefWholeCount];
        if (function.isStatic) ++metrics[ProjectMetric::StaticFunDefCount];
    }
    MetricTables& tables = metricTables;
    // Each table is handed over and replaced by the returned one, so what one file's call returns
    // is what the next file's call starts from.
    tables.globals = CollectProjectGlobals(path, std::move(tables.globals), data.GetVariantList());
    tables.structs = CollectProjectStructs(path, std::move(tables.structs), data.GetStructList());
    tables.unions = CollectProjectUnions(path, std::move(tables.unions), data.GetUnionList());
    tables.enums = CollectProjectEnums(path, std::move(tables.enums), data.GetEnumList());
    tables.typedefs = CollectProjectTypedefs(path, std::move(tables.typedefs), data.GetTypedefList());
}

void ProjectAnalyzer::CountProjectTables() {
    metrics[ProjectMetric::InclFileCount] = static_cast<int>(metricTables.includes.size());
    // Every function not marked static counts as extern: 10 definitions with 3 static ones give 7.
    // Both sums must be finished, hence after the file loop.
    metrics[ProjectMetric::ExternFunDefCount] =
        metrics[ProjectMetric::FunDefWholeCount] - metrics[ProjectMetric::StaticFunDefCount];
    metrics[ProjectMetric::GVarWholeCount] = CountEntries(metricTables.globals);
    metrics[ProjectMetric::ExternGVarWholeCount] = 0;  // the table holds no extern declarations
    int staticGlobals = 0;
    for (const auto& [scope, names] : metricTables.globals) {
        for (const auto& [name, variable] : names) staticGlobals += variable.isStatic ? 1 : 0;
    }
    metrics[ProjectMetric::StaticGVarWholeCount] = staticGlobals;
    metrics[ProjectMetric::WholeStructDefCount] = CountEntries(metricTables.structs);
    metrics[ProjectMetric::WholeUnionDefCount] = CountEntries(metricTables.unions);
    metrics[ProjectMetric::WholeEnumDefCount] = CountEntries(metricTables.enums);
    metrics[ProjectMetric::WholeTypedefDefCount] = CountEntries(metricTables.typedefs);
}

void ProjectAnalyzer::SaveProjectMetrics() {
    CXmlDoc prj;
    if (!OpenPrjRoot(prj, prjPath)) return;
    // Leaves the new element current, so the items appended below become its children.
    ReplaceRootElement(prj, "PrjMetInfo");
    for (int index = 0; index < kProjectMetricCount; ++index) {
        // LoadProjectMetrics applies the same test, so an index that is not stored is neither
        // written nor read back.
        if (!IsStoredProjectMetric(index)) continue;
        prj.AppendChildElement(kProjectMetricNames[index], std::to_string(metrics.counts[index]));
    }
    SaveDocumentWhole(prj, prjPath);
}

// Items go by name, in any order; an unknown one is passed over, a missing one leaves its
// count as it was, and a text that is no number reads as 0.
void ProjectAnalyzer::LoadProjectMetrics() {
    CXmlDoc prj;
    if (!OpenPrjRoot(prj, prjPath)) return;
    if (!prj.SeekChildElement("PrjMetInfo")) return;
    prj.Descend();
    while (prj.SeekChildElement()) {
        const std::string name = prj.GetChildName();
        for (int index = 0; index < kProjectMetricCount; ++index) {
            if (IsStoredProjectMetric(index) && name == kProjectMetricNames[index]) {
                metrics.counts[index] = std::atoi(prj.GetChildText().c_str());
            }
        }
    }
}

}  // namespace project
