#include "app/ui/shell/open_dialog_state.h"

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
        const std::string folder = IncludeFolderOfLine(line);
        if (!folder.empty()) includeRows[row++] = folder;
    }
}

void OpenDialogState::SetMode(int newMode) {
    if (mode == newMode) return;
    mode = newMode;
    path.clear();
}

void OpenDialogState::ChooseFolder(const std::string& folder) {
    if (!folder.empty()) path = folder;
    includeListShown = true;
}

std::string OpenDialogState::ChooseFile(const std::string& file) {
    if (file.empty()) return {};
    fileKind = reports::GetFileKind(file);
    const std::string title = platform::FileName(file);
    if (title.size() > 6 && title.rfind("inszt_", 0) == 0) return kInstrumentedMessage;
    path = file;
    includeListShown = fileKind != reports::kFileKindJava;
    return {};
}

std::string OpenDialogState::Confirm(const std::string& programFolder) const {
    if (path.empty()) return kNoPathMessage;
    std::string text;
    for (const std::string& row : includeRows) {
        if (row.empty()) continue;
        if (!text.empty()) text += "\n";
        text += row;
    }
    const std::string file = IncludeListPath(programFolder);
    std::string why;
    if (platform::ReplaceFile(file, text, &why)) return {};
    return "cannot write " + file + ": " + why;
}

}  // namespace ui
