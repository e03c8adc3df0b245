#pragma once
// What the open dialog keeps and decides without a window: its mode, reparse choice, path,
// file kind and the 30 rows of include folders, read from and written to incl_path.txt, and
// the choices it makes on a browse and on OK. The Qt dialog shows it.
#include <array>
#include <string>

#include "core/paths/file_kind.h"

namespace ui {

struct OpenDialogState {
    static constexpr int kIncludeRows = 30;
    static constexpr const char* kInstrumentedMessage = "该文件为插桩后的文件，请选择不带inszt前缀的文件！";
    static constexpr const char* kNoPathMessage = "您还没有选择文件！";
    static constexpr const char* kTooManyRowsMessage = "最多允许添加30个包含文件路径。";
    // The chooser's filter; Linux's C++ extensions join the C++ entry.
    static constexpr const char* kFileFilter =
        "C Files (*.c);;CPP Files (*.cpp *.cc *.cxx *.c++);;Include Files (*.h)";

    int mode = 1;     // 1 folder, 0 file
    int reparse = 0;  // 0 reuse earlier results, 1 parse again
    std::string path;
    int fileKind = FILE_KIND_C;
    std::array<std::string, kIncludeRows> includeRows;
    bool includeListShown = false;
    // The project folder whose default include folders the rows were given (incl_default.txt).
    std::string defaultsRoot;

    // The rows from the lines of incl_path.txt that name a folder, at most 30, and the
    // folder whose defaults they hold.
    void ReadIncludeRows(const std::string& programFolder);
    // The switches of the radio groups: a change of mode empties the path.
    void SetMode(int newMode);
    // A folder chosen by the browser (empty: cancelled); the list shows in either case. A
    // chosen folder's default include folders head the rows, in place of the previous
    // project's (WithDefaultIncludes); the user may change them before OK.
    void ChooseFolder(const std::string& folder);
    // A file chosen in file mode (empty: cancelled): its kind is set; an instrumented copy
    // ("inszt_" title longer than 6 characters) keeps the old path and gives the message.
    // The list hides for a Java file and shows for any other, headed by the default include
    // folders of the file's folder. Returns the message, or empty.
    std::string ChooseFile(const std::string& file);
    // OK: the message that keeps the dialog open, or empty after writing incl_path.txt from
    // the non-empty rows (one line each, no line break after the last) and incl_default.txt.
    // A file that cannot be written gives its message.
    std::string Confirm(const std::string& programFolder) const;
    // The label beside the path field.
    const char* PathLabel() const { return mode == 1 ? "  文件夹" : "  文  件"; }

private:
    void TakeDefaultIncludes(const std::string& root);
};

}  // namespace ui
