#pragma once
// The result pages' fixtures (tests/fixtures/ui), parsed as a loading run parses them into a
// program folder of their own, loaded as a file run loads them, and their metrics as a file
// run computes them.
#include <memory>
#include <string>

#include "app/reports/analysis_run.h"
#include "app/reports/data_sets.h"
#include "app/ui/shell/file_metric_set.h"
#include "metrics/parsed_sources.h"
#include "model/loader/flow_data_loader.h"
#include "platform/files.h"

namespace ui_testing {

class PageSources {
public:
    static std::string Fixture(const std::string& name) {
        return platform::ReadFile(std::string(KELVO_FIXTURES_DIR) + "/ui/" + name).value_or("");
    }
    // Writes a fixture below the sources' folder without parsing it (a header).
    std::string Write(const std::string& name, const std::string& fixture) const {
        return sources.Write(name, Fixture(fixture));
    }
    // Parses a fixture as a single file; its path, or "" when the parse failed.
    std::string Parse(const std::string& name, const std::string& fixture) const {
        return sources.Parse(name, Fixture(fixture));
    }
    std::unique_ptr<CFlowDataLoader> Load(const std::string& source) const {
        return reports::LoadFileDataSet({"", sources.Prog(), sources.Prog()}, source);
    }
    // The metric step of a file run over the parsed source, and what the page gets of it.
    ui::FileMetricSet Metrics(const std::string& source) const {
        reports::AnalysisRun run;
        run.SetSourceFile(source);
        run.SetOutputFolder(sources.Prog());
        run.SetProgramFolder(sources.Prog());
        run.SetFileKind(reports::GetFileKind(source));
        run.SetMode(reports::AnalysisRun::kReportFileMode);
        run.SetStepSwitches({});
        run.Start();
        run.Wait();
        return ui::FileMetricsOfRun(run);
    }
    static int FunctionId(const CFlowDataLoader& loader, const std::string& name) {
        for (const auto& [id, function] : loader.InspectRecordTables().functionMap) {
            if (function.name == name) return id;
        }
        return -1;
    }
    static int ClassId(const CFlowDataLoader& loader, const std::string& name) {
        for (const auto& [id, record] : loader.InspectTables().classMap) {
            if (record.className == name) return record.classId;
        }
        return -1;
    }
    static int NamespaceId(const CFlowDataLoader& loader, const std::string& name) {
        for (const auto& [key, record] : loader.InspectTables().namespaceMap) {
            if (record.name == name) return record.namespaceId;
        }
        return -1;
    }
    const std::string& Prog() const { return sources.Prog(); }

private:
    metrics_test::ParsedSources sources;
};

}  // namespace ui_testing
