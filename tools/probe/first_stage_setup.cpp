/*
 * Prepares a first-stage parser for one main file and runs it. The source unit and modes go in
 * first, then the limits and tables from the program folder, then the include resolver and the
 * sink. Preprocessing comes last, and its result is returned unchanged.
 */
#include "tools/probe/first_stage_setup.h"

#include <filesystem>

#include "core/paths/source_unit.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/max_file_len.h"
#include "platform/paths.h"

namespace probe {

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // The error_code overload doesn't report failure by throwing, so a path that can't be made
    // absolute comes back as it was given.
    return error ? path : platform::NormalizePath(absolute.string());
}

int RunFirstStage(CFirstStageParser& parser, const std::string& source, const std::string& root,
                  const std::string& program, int policy) {
    const SourceUnit unit = MakeSourceUnit(source, root, program);
    parser.SetSourceUnit(unit);
    parser.SetModeFlag(1);
    parser.SetMissingIncludePolicy(policy);
    int maxLines = parser.GetMaxFileLength();
    ReadMaxFileLen(platform::JoinPath(program, "kelvo.ini"), &maxLines);
    parser.SetMaxFileLength(maxLines);
    parser.ReadSpecInfo(platform::JoinPath(program, "specinfo.txt"));
    parser.ReadMetricThresholds(platform::JoinPath(program, "met_val.xml"));
    parser.PrepareIncludeResolver();
    parser.SetSink(preprocess::StageSink::ToLoadWindow());
    return parser.PreprocessMainFile(unit);
}

}  // namespace probe
