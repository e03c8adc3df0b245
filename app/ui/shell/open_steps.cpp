/*
 * Carries out an open once a folder or file is chosen. ApplyOpenChoice is the main path: it resets
 * the source-file set and, for a folder, records the project in the CWE result file, walks the
 * project and then walks the include folders listed in the program folder. The include list and
 * the root whose defaults it holds are two files that belong together, so WriteIncludeList writes
 * both. CommandLineChoice builds the same OpenChoice from arguments, and GiveDefaultIncludes
 * prepares the list for it.
 */
#include "app/ui/shell/open_steps.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/project/project_paths.h"
#include "app/reports/data_sets.h"
#include "app/ui/shell/save_failure.h"
#include "model/xml/xml_doc.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace ui {

namespace {

constexpr const char* kIncludeListFile = "incl_path.txt";
constexpr const char* kIncludeDefaultsFile = "incl_default.txt";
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

// Only the end is trimmed: leading blanks stay part of the folder name, and "/a/b \r" gives
// "/a/b".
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

std::string IncludeDefaultsPath(const std::string& programFolder) {
    return platform::JoinPath(programFolder, kIncludeDefaultsFile);
}

std::string ReadIncludeDefaultsFolder(const std::string& programFolder) {
    const std::vector<std::string> lines = platform::ReadLines(IncludeDefaultsPath(programFolder));
    return lines.empty() ? std::string() : IncludeFolderOfLine(lines.front());
}

std::vector<std::string> WithDefaultIncludes(const std::vector<std::string>& rows, const std::string& previousRoot,
                                             const std::string& root) {
    std::vector<std::string> list = project::DefaultIncludeFolders(root);
    // The previous project's defaults go whether or not its include/ still exists.
    std::vector<std::string> dropped;
    // An empty previousRoot means no defaults were given before, so nothing is dropped; otherwise
    // the paths would be built from an empty root.
    if (!previousRoot.empty()) {
        const std::string previous = platform::NormalizePath(previousRoot);
        dropped = {previous, platform::JoinPath(previous, "include")};
    }
    auto listed = [](const std::vector<std::string>& folders, const std::string& row) {
        return std::find(folders.begin(), folders.end(), row) != folders.end();
    };
    for (const std::string& row : rows) {
        // The list already starts with root's defaults, so a row that is among them is skipped
        // here even if it was also a default of the previous project. With previousRoot "/a", the
        // rows "/a", "/a/include", "/x", "/x" add only one "/x". Rows are compared as plain text,
        // so "/x/" and "/x" count as two folders.
        if (row.empty() || listed(dropped, row) || listed(list, row)) continue;
        list.push_back(row);
    }
    return list;
}

std::string WriteIncludeList(const std::string& programFolder, const std::vector<std::string>& rows,
                             const std::string& defaultsRoot) {
    std::string text;
    for (const std::string& row : rows) {
        if (row.empty()) continue;
        // The break goes in front of every row but the first one written, which is why none
        // follows the last.
        if (!text.empty()) text += "\n";
        text += row;
    }
    // The list is written first and a failure ends the loop, so the defaults file is left alone
    // when the list could not be replaced.
    for (const auto& [file, bytes] : {std::pair{IncludeListPath(programFolder), text},
                                      std::pair{IncludeDefaultsPath(programFolder), defaultsRoot}}) {
        std::string why;
        if (!platform::ReplaceFile(file, bytes, &why)) return "cannot write " + file + ": " + why;
    }
    return {};
}

std::string DefaultsRootOf(const std::string& path, int folderMode) {
    return folderMode != 0 ? path : platform::ParentFolder(path);
}

std::string GiveDefaultIncludes(const std::string& programFolder, const OpenChoice& choice) {
    std::vector<std::string> rows;
    for (const std::string& line : ReadIncludeFileLines(programFolder)) rows.push_back(IncludeFolderOfLine(line));
    const std::string root = DefaultsRootOf(choice.path, choice.folderMode);
    // The old defaults root is read while the arguments are built, before WriteIncludeList
    // replaces it with the new one. Blank lines have become empty rows by now and are dropped in
    // the merge.
    return WriteIncludeList(programFolder, WithDefaultIncludes(rows, ReadIncludeDefaultsFolder(programFolder), root),
                            root);
}

// Each line gets the first reason that fits: blank, not a directory, inside the project. Only a
// folder that passes all three tests is walked. Lines that are not walked are returned as well, so
// the result matches the file line for line.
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

namespace {

// Renames a damaged file to the first free name PATH.damaged, PATH.damaged-2, ...; the name
// it took, or empty when it could not be moved.
std::string KeepDamagedAside(const std::string& path) {
    // The limit keeps the search from running on without end; when no name is free, the empty
    // result tells the caller that the file was not moved.
    constexpr int kMostAsideNames = 1000;
    for (int number = 1; number <= kMostAsideNames; ++number) {
        const std::string aside = path + ".damaged" + (number == 1 ? std::string() : "-" + std::to_string(number));
        std::error_code error;
        // A name that cannot be checked counts as taken, because a rename onto an existing file
        // could replace it.
        if (std::filesystem::exists(aside, error) || error) continue;
        std::filesystem::rename(path, aside, error);
        return error ? std::string() : aside;
    }
    return {};
}

}  // namespace

// Runs in the order check, set aside, add, save. The early returns matter: without a project name
// the file is not touched, and a damaged file that cannot be moved ends the work before anything
// could overwrite it.
CweUpdate UpdateCweResult(const std::string& programFolder, const std::string& projectFolder) {
    CweUpdate update;
    const std::string name = project::GetProjectName(projectFolder);
    if (name.empty()) return update;
    const std::string path = platform::JoinPath(programFolder, kCweResultFile);
    CXmlDoc document;
    std::error_code error;
    // An error while checking counts as existing, so a file that cannot be examined is treated as
    // damaged and not as missing.
    const bool exists = std::filesystem::exists(path, error) || error;
    bool readable = exists && document.LoadFromFile(path);
    if (readable) {
        document.SetCursor(0, 0, 0);
        // A file that loads but has no element to seek to counts as unreadable too.
        readable = document.SeekElement();
    }
    if (exists && !readable) {
        // The entries of a damaged file may still be read by hand: it is kept, never overwritten.
        const std::string aside = KeepDamagedAside(path);
        if (aside.empty()) {
            update.notice = path + " 无法读取，也无法改名保留；未记录 " + name;
            return update;
        }
        update.notice = path + " 无法读取，已改名为 " + aside + " 保留，并新建了该文件";
    }
    if (!readable) document.ParseText(nullptr);
    document.SetCursor(0, 0, 0);
    // A document begun anew has no root element yet and gets one here; a document that was read
    // keeps its own.
    if (!document.SeekElement()) document.AppendElement("result");
    // The search stops at the first testset with this name. A match returns without saving, so
    // opening the same project again leaves the file as it is.
    bool present = false;
    while (!present && document.SeekChildElement("testset")) present = document.GetChildAttribute("id") == name;
    if (present) {
        update.recorded = true;
        return update;
    }
    document.AppendChildElement("testset");
    document.PutChildAttribute("id", name);
    std::string why;
    // The document is saved to the temporary path that ReplaceFile hands to the callback, and
    // recorded becomes true only when the whole replacement succeeded.
    update.recorded = platform::ReplaceFile(
        path, [&document](const std::string& tempPath) { return document.SaveToFile(tempPath); }, &why);
    // The notice may already tell of the renamed file; the save failure is then added on a line of
    // its own, so the user learns of both.
    if (!update.recorded) update.notice += (update.notice.empty() ? "" : "\n") + SaveFailureText(path, why);
    return update;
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

std::vector<IncludeLine> ApplyOpenChoice(FrameState& state, const OpenChoice& choice, std::string* notice) {
    // The set must be emptied first, since both branches only add to it and files of the previous
    // open would remain.
    state.sourceFiles.clear();
    state.folderMode = choice.folderMode;
    state.reparse = choice.reparse;
    if (choice.folderMode != 0) {
        state.projectFolderPath = choice.path;
        // Only one of the two paths is filled after an open: a folder open clears the file path,
        // and a file open clears the folder path.
        state.currentFilePath.clear();
        const CweUpdate update = UpdateCweResult(state.programFolder, choice.path);
        if (notice != nullptr) *notice = update.notice;
        // The project is walked before the include folders. Both walks add to the same set and
        // pass on the same sequence.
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
    // No arguments is not an error: the result is empty and so is error, which is how a caller
    // tells it from a wrong call.
    if (args.empty()) return std::nullopt;
    OpenChoice choice;
    std::size_t at = 0;
    if (args[at] == "--reparse") {
        choice.reparse = 1;
        ++at;
    }
    // Exactly one argument must be left. "--reparse a.c" has at = 1 and two arguments, so 1 + 1
    // fits; "--reparse" alone leaves none and gives the usage text. A leading "-" is refused as an
    // unknown option, so such a path has to be written as "./-name".
    if (at + 1 != args.size() || args[at].empty() || args[at][0] == '-') {
        error = "usage: kelvo [--reparse] PATH";
        return std::nullopt;
    }
    std::error_code failure;
    const std::filesystem::path absolute = std::filesystem::absolute(args[at], failure);
    // When no absolute path can be formed, the argument is used as typed, and the tests below
    // decide whether it names anything.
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
