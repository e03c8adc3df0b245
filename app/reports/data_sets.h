#pragma once
// The small services that turn a source path of the run's project into its data: the file
// kind, the aux base path, the loaded data set, the source line of a formatted line, and
// the one entry point through which the project checks record a violation.
#include <map>
#include <memory>
#include <string>

#include "app/project/project_violation_entry.h"
#include "model/loader/flow_data_loader.h"
#include "model/records/records.h"

namespace reports {

inline constexpr int kFileKindJava = FILE_KIND_JAVA;
inline constexpr int kProjectViolationKind = project::kProjectViolationKind;

// The folders the services read: the source root (empty for a single-file project), the
// output folder below which auxfiles lies, and the program folder with the data files.
struct RunFolders {
    std::string projectFolder;
    std::string outputFolder;
    std::string programFolder;
};

// Project violations: file path to entry, entries of one path in the order added.
using ProjectViolations = std::multimap<std::string, ViolationEntry>;

// The kind every stage gives the path, with "java" and "JAVA" as Java (103). A path
// whose only dot is its first character is a C file (100).
int GetFileKind(const std::string& path);
std::string GetAuxBasePath(const RunFolders& folders, const std::string& path);
// The file's intermediate data, read and linked, with its line table; missing files leave
// their tables empty. Null only when the loader could not be allocated.
std::unique_ptr<CFlowDataLoader> LoadFileDataSet(const RunFolders& folders, const std::string& path);
// What the result pages read of the file's data set, for a selection: of .qk the classes,
// namespaces, file paths and the main flag (its other records are not read), .fun with
// .ret, .fui, .fde and the formatted-line table of .lin, each table as LoadFileDataSet
// gives it, except that class records carry no member lists and the per-file line table
// is not kept. The comments, blank lines, variables and their uses, types, library calls
// and the headers' declarations are left unread.
std::unique_ptr<CFlowDataLoader> LoadPageDataSet(const RunFolders& folders, const std::string& path);
// The source line the file's line table records for a formatted line, or the formatted
// line itself when it has no entry.
int GetSourceLine(const RunFolders& folders, const std::string& path, int formattedLine);
// Files a project-level entry under the path as the project checks do
// (project::MakeProjectViolation: kind 101, the formatted line kept). A source line of 0 with
// a formatted line above 0 is looked up from the formatted line.
void AddProjectViolation(ProjectViolations& violations, const RunFolders& folders, const std::string& path,
                         int sourceLine, int formattedLine, rules::RuleId rule, const std::string& message);

}  // namespace reports
