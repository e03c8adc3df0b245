#pragma once
// The steps of the open command between the open dialog and the loading dialog: the source
// files of a folder and of the extra include folders of incl_path.txt, and the record of
// the folder in CWE_result.xml. Plain functions over the frame's state, so that the probe and
// the tests run them without a window.
#include <optional>
#include <string>
#include <vector>

#include "app/ui/shell/frame_state.h"
#include "core/paths/file_kind.h"

namespace ui {

// What the user confirmed in the open dialog (or on the command line).
struct OpenChoice {
    std::string path;
    int folderMode = 1;  // 1 a folder, 0 one file
    int reparse = 0;     // 1 parse again, 0 reuse earlier results
    int fileKind = FILE_KIND_C;  // file mode: the kind of the chosen file
};

// One line of incl_path.txt and what the open did with it.
struct IncludeLine {
    enum class Use { Walked, Inside, Missing, Ignored };
    std::string text;  // the line as read
    Use use = Use::Ignored;
};

const char* IncludeUseName(IncludeLine::Use use);

// The folder a line of incl_path.txt names: the line without its trailing white space; empty
// when the line names none. srcparse reads the file the same way.
std::string IncludeFolderOfLine(const std::string& line);
// incl_path.txt of the program folder: the open dialog writes it, the open reads it.
std::string IncludeListPath(const std::string& programFolder);
// The lines of incl_path.txt in the program folder (a missing file gives none).
std::vector<std::string> ReadIncludeFileLines(const std::string& programFolder);

// incl_default.txt of the program folder: one line, the project folder whose default include
// folders (project::DefaultIncludeFolders) the list of incl_path.txt was given, so that the
// next project's defaults take their place instead of joining them.
std::string IncludeDefaultsPath(const std::string& programFolder);
// The folder incl_default.txt names; empty when there is none.
std::string ReadIncludeDefaultsFolder(const std::string& programFolder);
// The include list for a project opened at root: root's default folders first, then the
// other non-empty rows in their order, without the defaults of previousRoot (the project the
// list was given before) and without a row twice.
std::vector<std::string> WithDefaultIncludes(const std::vector<std::string>& rows, const std::string& previousRoot,
                                             const std::string& root);
// Writes incl_path.txt from the non-empty rows (one line each, no line break after the last)
// and incl_default.txt from defaultsRoot; empty when both were written, else why not.
std::string WriteIncludeList(const std::string& programFolder, const std::vector<std::string>& rows,
                             const std::string& defaultsRoot);
// kelvo PATH opens as a confirmed open dialog would, so its include list is the one the
// dialog would show for PATH (a file's folder for one file): written to both files.
std::string GiveDefaultIncludes(const std::string& programFolder, const OpenChoice& choice);
// The folder whose defaults an open of path takes: the folder itself, or a file's folder.
std::string DefaultsRootOf(const std::string& path, int folderMode);

// Walks every existing include folder of incl_path.txt that does not lie at or below the
// project folder (a folder merely named like it, "/src/proj2" for "/src/proj", is outside)
// and adds its sources to the state's source-file set. One entry per line.
std::vector<IncludeLine> ReadIncludePaths(FrameState& state, const std::string& projectFolder);

// What recording a folder in CWE_result.xml did.
struct CweUpdate {
    bool recorded = false;  // the folder's name stands in the file
    std::string notice;     // what the user must be told: a damaged file kept aside, a failed save
};
// Records the project folder's own name once in CWE_result.xml of the program folder,
// creating the file when it is missing. A file that does not read as a document is renamed
// aside (CWE_result.xml.damaged, or .damaged-N when that is taken) before a new one is
// begun, and the notice names both; a file that cannot be set aside is left as it is and
// nothing is recorded. Not recorded when the folder gives no name or the file cannot be
// written.
CweUpdate UpdateCweResult(const std::string& programFolder, const std::string& projectFolder);
// The testset names CWE_result.xml holds, in document order.
std::vector<std::string> ReadCweNames(const std::string& programFolder);

// The confirmed open's steps before the load: the source-file set is emptied and filled
// anew, and the mode and the reparse choice stored. The frame's paths change here, and only
// here, so a cancelled open leaves them as they were. The include lines of a folder open;
// notice (when given) gets what the update of CWE_result.xml must tell the user.
std::vector<IncludeLine> ApplyOpenChoice(FrameState& state, const OpenChoice& choice, std::string* notice = nullptr);

// kelvo [--reparse] PATH: the choice a confirmed open dialog would make for PATH (a folder
// or one file; results reused unless --reparse). Nothing without arguments; the usage
// text in error for anything else, or why PATH cannot be opened.
std::optional<OpenChoice> CommandLineChoice(const std::vector<std::string>& args, std::string& error);

}  // namespace ui
