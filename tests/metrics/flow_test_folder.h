#pragma once
// FlowTestFolder: a temporary program folder with one source path below it, laid out as
// a parsed source's files lie (the aux base folder exists), for engines that run on a
// TableFlow. EngineOnFlow: an engine on hand-made tables and a TableFlow.
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/paths/aux_path.h"
#include "metrics/engine/fun_metric_engine.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "table_flow.h"

namespace metrics_test {

class FlowTestFolder {
public:
    // A single-file project, or with `rootName` a folder project whose root is that
    // folder below the temporary folder; the source is src.c below the root.
    explicit FlowTestFolder(const std::string& rootName = "") {
        static int count = 0;
        base = (std::filesystem::temp_directory_path() /
                ("kelvo_flow_" + std::to_string(::getpid()) + "_" + std::to_string(++count)))
                   .string();
        std::filesystem::remove_all(base);
        prog = platform::JoinPath(base, "prog");
        root = rootName.empty() ? "" : platform::JoinPath(base, rootName);
        source = platform::JoinPath(rootName.empty() ? base : root, "src.c");
        platform::CreateFolders(platform::ParentFolder(AuxBase()));
    }
    ~FlowTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(base, ignored);
    }
    FlowTestFolder(const FlowTestFolder&) = delete;
    FlowTestFolder& operator=(const FlowTestFolder&) = delete;

    std::string AuxBase() const { return GetAuxFilePath(root, source, prog); }
    std::string FunNodeFile() const { return platform::JoinPath(prog, "auxfiles/fun_node.dat"); }
    std::string SuccessorFile() const {
        return platform::JoinPath(platform::ParentFolder(AuxBase()), "temp_data.txt");
    }

    std::string base;
    std::string prog;
    std::string root;
    std::string source;
};

struct EngineOnFlow {
    CFunMetricEngine engine;
    TableFlow* flow = nullptr;  // owned by the engine
};

inline std::unique_ptr<EngineOnFlow> MakeEngineOnFlow(const FlowTestFolder& folder, MetricTables tables,
                                                      std::map<int, FakeGraph> graphs, int pathLimit = 3000) {
    auto result = std::make_unique<EngineOnFlow>();
    auto flow = std::make_unique<TableFlow>(std::move(graphs));
    result->flow = flow.get();
    result->engine.SetFlow(std::move(flow));
    result->engine.SetTables(std::move(tables));
    result->engine.SetMaxPathCount(pathLimit);
    result->engine.SetQueryPaths(folder.source, folder.prog, folder.root);
    return result;
}

}  // namespace metrics_test
