#pragma once
// The main frame's state: the open project, the program folder, the settings of kelvo.ini
// and the excluded paths of forbiden.txt. The frame is in the welcome state while the
// current file path and the project folder path are both empty, in the project state
// otherwise. Paths are kept in sets and maps ordered byte by byte.
#include <map>
#include <set>
#include <string>

#include "app/project/source_files.h"
#include "app/ui/shell/frame_settings.h"

namespace ui {

struct FrameState {
    // The frame's start in programFolder: creates its auxfiles folder when missing (a
    // failure is ignored), then reads the program files (ReadProgramFiles). Empty on
    // success, else the message that ends the program.
    std::string Start(const std::string& folder);
    // kelvo.ini (missing: the defaults hold) and forbiden.txt of the folder, which becomes
    // the program folder. Empty on success, else a message naming forbiden.txt and why it
    // could not be read.
    std::string ReadProgramFiles(const std::string& folder);
    // forbiden.txt of the folder into forbiddenPaths: one full path a line. Empty on
    // success, else the message naming the file and the cause.
    std::string LoadForbiddenList(const std::string& folder);

    bool IsWelcomeState() const { return currentFilePath.empty() && projectFolderPath.empty(); }

    // A path as the report commands and the tree show it below a project folder: the part
    // below root; a path not below it stays whole ("/src2/b.c" is not below "/src").
    static std::string GetRelativePath(const std::string& path, const std::string& root);

    static constexpr const char* kSettingsFileName = "kelvo.ini";
    static constexpr const char* kForbiddenFileName = "forbiden.txt";

    // The single source of a single-file project, or the file of the node last selected.
    std::string currentFilePath;
    // The folder of a folder project; empty for a single file and while nothing is open.
    std::string projectFolderPath;
    // The folder of the running executable.
    std::string programFolder;
    // The client size the layout last saw in the welcome state.
    int lastWelcomeWidth = 0;
    int lastWelcomeHeight = 0;
    int folderMode = 0;       // 1 when the last project opened was a folder
    int reparse = 0;          // the open dialog's choice: 0 reuse earlier results, 1 parse again
    int singleFileKind = 0;   // file kind of the file chosen in file mode
    FrameSettings settings;
    // The sources that failed to parse in the last load.
    std::set<std::string> failedFiles;
    std::map<std::string, std::string> failureReasons;  // a failed file's reason, as the load gave it
    // The sources handed to the next load, with their sequence numbers.
    project::SourceFileSet sourceFiles;
    // Raised by the folder walk for each file it accepts; never reset.
    int sequence = 0;
    // The lines of forbiden.txt.
    std::set<std::string> forbiddenPaths;
};

}  // namespace ui
