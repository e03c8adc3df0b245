#include "app/ui/shell/open_steps.h"

#include <filesystem>
#include <system_error>

#include "app/project/project_paths.h"
#include "app/reports/data_sets.h"
#include "model/xml/xml_doc.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace ui {

namespace {

constexpr const char* kIncludeListFile = "incl_path.txt";
constexpr const char* kCweResultFile = "CWE_result.xml";

bool IsBlank(char byte) { return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == '\v' || byte == '\f'; }

}  // namespace

const char* IncludeUseName(IncludeLine::Use use) {
    switch (use) {
    case IncludeLine::Use::Walked: return "walked";
    case IncludeLine::Use::Inside: return "inside";
    case IncludeLine::Use::Missing: return "missing";
    case IncludeLine::Use::Ignored: return "ignored";
    }
    return "ignored";
}

std::string IncludeFolderOfLine(const std::string& line) {
    std::string folder = line;
    while (!folder.empty() && IsBlank(folder.back())) folder.pop_back();
    return folder;
}

std::string IncludeListPath(const std::string& programFolder) {
    return platform::JoinPath(programFolder, kIncludeListFile);
}

std::vector<std::string> ReadIncludeFileLines(const std::string& programFolder) {
    return platform::ReadLines(IncludeListPath(programFolder));
}

std::vector<IncludeLine> ReadIncludePaths(FrameState& state, const std::string& projectFolder) {
    std::vector<IncludeLine> lines;
    for (const std::string& text : ReadIncludeFileLines(state.programFolder)) {
        IncludeLine line{text, IncludeLine::Use::Ignored};
        const std::string folder = IncludeFolderOfLine(text);
        if (folder.empty()) {
            line.use = IncludeLine::Use::Ignored;
        } else if (!platform::IsDirectory(folder)) {
            line.use = IncludeLine::Use::Missing;
        } else if (platform::RelativeToRoot(projectFolder, folder).has_value()) {
            line.use = IncludeLine::Use::Inside;  // the project's own walk has its files
        } else {
            line.use = IncludeLine::Use::Walked;
            project::CollectSourceFiles(folder, state.forbiddenPaths, state.sourceFiles, state.sequence);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool UpdateCweResult(const std::string& programFolder, const std::string& projectFolder) {
    const std::string name = project::GetProjectName(projectFolder);
    if (name.empty()) return false;
    const std::string path = platform::JoinPath(programFolder, kCweResultFile);
    CXmlDoc document;
    // A missing or damaged file starts over from an empty document.
    if (!platform::IsRegularFile(path) || !document.LoadFromFile(path)) document.ParseText(nullptr);
    document.SetCursor(0, 0, 0);
    if (!document.SeekElement()) document.AppendElement("result");
    bool present = false;
    while (!present && document.SeekChildElement("testset")) present = document.GetChildAttribute("id") == name;
    if (present) return true;
    document.AppendChildElement("testset");
    document.PutChildAttribute("id", name);
    return document.SaveToFile(path);
}

std::vector<std::string> ReadCweNames(const std::string& programFolder) {
    std::vector<std::string> names;
    CXmlDoc document;
    if (!document.LoadFromFile(platform::JoinPath(programFolder, kCweResultFile))) return names;
    document.SetCursor(0, 0, 0);
    if (!document.SeekElement()) return names;
    while (document.SeekChildElement("testset")) names.push_back(document.GetChildAttribute("id"));
    return names;
}

std::vector<IncludeLine> ApplyOpenChoice(FrameState& state, const OpenChoice& choice) {
    state.sourceFiles.clear();
    state.folderMode = choice.folderMode;
    state.reparse = choice.reparse;
    if (choice.folderMode != 0) {
        state.projectFolderPath = choice.path;
        state.currentFilePath.clear();
        UpdateCweResult(state.programFolder, choice.path);
        project::CollectSourceFiles(choice.path, state.forbiddenPaths, state.sourceFiles, state.sequence);
        return ReadIncludePaths(state, choice.path);
    }
    state.currentFilePath = choice.path;
    state.projectFolderPath.clear();
    state.singleFileKind = choice.fileKind;
    state.sourceFiles.emplace(choice.path, 0);
    return {};
}

std::optional<OpenChoice> CommandLineChoice(const std::vector<std::string>& args, std::string& error) {
    error.clear();
    if (args.empty()) return std::nullopt;
    OpenChoice choice;
    std::size_t at = 0;
    if (args[at] == "--reparse") {
        choice.reparse = 1;
        ++at;
    }
    if (at + 1 != args.size() || args[at].empty() || args[at][0] == '-') {
        error = "usage: kelvo [--reparse] PATH";
        return std::nullopt;
    }
    std::error_code failure;
    const std::filesystem::path absolute = std::filesystem::absolute(args[at], failure);
    choice.path = platform::NormalizePath(failure ? args[at] : absolute.string());
    if (platform::IsDirectory(choice.path)) {
        choice.folderMode = 1;
    } else if (platform::IsRegularFile(choice.path)) {
        choice.folderMode = 0;
        choice.fileKind = reports::GetFileKind(choice.path);
    } else {
        error = args[at] + " is neither a folder nor a file";
        return std::nullopt;
    }
    return choice;
}

}  // namespace ui
