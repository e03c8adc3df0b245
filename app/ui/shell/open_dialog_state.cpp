/*
 * Holds the open dialog's decisions apart from its window. ReadIncludeRows fills the rows and
 * defaultsRoot from the program folder, each successful browse swaps the default folders through
 * TakeDefaultIncludes, and Confirm writes rows and root back together.
 */
#include "app/ui/shell/open_dialog_state.h"

#include <algorithm>
#include <vector>

#include "app/reports/data_sets.h"
#include "app/ui/shell/open_steps.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace ui {

void OpenDialogState::ReadIncludeRows(const std::string& programFolder) {
    includeRows = {};
    std::size_t row = 0;
    for (const std::string& line : ReadIncludeFileLines(programFolder)) {
        if (row == includeRows.size()) break;
        // Lines of white space only take no row, so the folders stand without gaps from the first
        // row on.
        const std::string folder = IncludeFolderOfLine(line);
        if (!folder.empty()) includeRows[row++] = folder;
    }
    defaultsRoot = ReadIncludeDefaultsFolder(programFolder);
}

void OpenDialogState::TakeDefaultIncludes(const std::string& root) {
    const std::vector<std::string> rows =
        WithDefaultIncludes(std::vector<std::string>(includeRows.begin(), includeRows.end()), defaultsRoot, root);
    includeRows = {};
    // The merged list can be longer than the fixed rows. The defaults stand first, so what is cut
    // off are the last of the other rows.
    std::copy_n(rows.begin(), std::min(rows.size(), includeRows.size()), includeRows.begin());
    defaultsRoot = root;
}

void OpenDialogState::SetMode(int newMode) {
    if (mode == newMode) return;
    mode = newMode;
    path.clear();
}

void OpenDialogState::ChooseFolder(const std::string& folder) {
    if (!folder.empty()) {
        path = folder;
        TakeDefaultIncludes(folder);
    }
    includeListShown = true;
}

std::string OpenDialogState::ChooseFile(const std::string& file) {
    if (file.empty()) return {};
    fileKind = reports::GetFileKind(file);
    const std::string title = platform::FileName(file);
    // The prefix counts only at the start of the title, so "a_inszt_b.c" is accepted. Returning
    // here leaves path and the include rows as they were.
    if (title.size() > 6 && title.rfind("inszt_", 0) == 0) return kInstrumentedMessage;
    path = file;
    includeListShown = fileKind != reports::kFileKindJava;
    if (includeListShown) TakeDefaultIncludes(platform::ParentFolder(file));
    return {};
}

std::string OpenDialogState::Confirm(const std::string& programFolder) const {
    if (path.empty()) return kNoPathMessage;
    return WriteIncludeList(programFolder, std::vector<std::string>(includeRows.begin(), includeRows.end()),
                            defaultsRoot);
}

}  // namespace ui
