/*
 * Derives a report's path from folders, source and file kind, and builds the title block that
 * opens its text.
 */
#include "app/reports/report_file.h"

#include "app/reports/analysis_run.h"
#include "app/reports/report_text.h"
#include "platform/files.h"

namespace reports {

std::string ReportFilePath(const RunFolders& folders, const std::string& sourceFile, int fileKind,
                           const std::string& suffix) {
    std::string path = GetAuxBasePath(folders, sourceFile);
    // Keeps a header's report apart from that of a source with the same base path: "x" leads to
    // "x_h_met_rep.txt" instead of "x_met_rep.txt".
    if (fileKind == CFlowDataLoader::kFileKindHeader) path += "_h";
    return path + suffix;
}

std::string ReportFilePath(const AnalysisRun& run, const std::string& suffix) {
    return ReportFilePath(run.Folders(), run.SourceFile(), run.FileKind(), suffix);
}

bool WriteReportFile(const std::string& path, const std::string& text) { return platform::ReplaceFile(path, text); }

std::string ReportTitleBlock(const std::string& sourceFile, const std::string& title) {
    const std::string starLine = "\r\n" + std::string(11, ' ') + std::string(72, '*') + "\n";
    // A path may hold bytes that are not UTF-8, so it is escaped first.
    return starLine + "\r\n" + std::string(24, ' ') + "《" + ValidUtf8Text(sourceFile) + "》" + title + "\n" +
           starLine;
}

}  // namespace reports
