#pragma once
// DESIGN: app/project holds the loading run of the desktop program as plain classes: the
// folder walk that chooses a project's sources (this header), the log the loading dialog
// shows (load_log.h), the project documents and folders (project_documents.h) and the run
// itself (loading_run.h). The dialog only displays what they report through the window
// titled "LOADINFOWINDOW".
#include <map>
#include <set>
#include <string>
#include <vector>

namespace project {

// Full path of every source file of a run, with the number the walk gave it (0 for the one
// file of a single-file project); ordered by path, byte by byte.
using SourceFileSet = std::map<std::string, int>;

// What a walk could not take, and why: nothing below a project is passed over unsaid.
struct WalkNotes {
    struct Skipped {
        std::string path;
        std::string reason;  // the system's error text, or why the walk refused the path
    };
    struct SameFile {
        std::string path;  // not loaded: a link to a file that the project already holds
        std::string kept;  // the path under which that file is loaded
    };
    std::vector<Skipped> skipped;
    std::vector<SameFile> sameFiles;
};

// The folder walk of the open command: every C or C++ source below folder (recursively),
// taken when its extension is exactly c, C, cpp, CPP, cc, cxx or c++, its name does not begin
// with "inszt_" or "isolate_", and its full path is not in forbidden. Each file taken raises
// sequence by one and enters files under the new number; a path already in files keeps its
// number. The entries of each folder are met in byte order of their names, so the numbers are
// the same on every file system.
// A folder that cannot be listed (unreadable, or a path longer than the system allows) and a
// file whose path is too long to open are passed over and named in notes. One file reached
// under two names (a symbolic link beside its target) stays in files once, under its own name
// when that is in files, else under the first of the names; the others are named in notes.
void CollectSourceFiles(const std::string& folder, const std::set<std::string>& forbidden,
                        SourceFileSet& files, int& sequence, WalkNotes* notes = nullptr);

// True when the name begins with "inszt_" or "isolate_": a copy another tool left beside
// the sources, which no walk takes.
bool IsExcludedSourceName(const std::string& fileName);

// True when the file name has one of the extensions the walk takes.
bool IsWalkedSourceName(const std::string& fileName);

// Empty when the file name has an extension that a single-file project takes: one the walk
// takes, a header's (h) or a Java source's (java); else why not, naming those extensions.
std::string SingleFileRefusal(const std::string& fileName);

// The excluded paths of forbiden.txt in the program folder: one full path a line; empty
// lines are not paths. A missing file gives an empty set.
std::set<std::string> ReadForbiddenFiles(const std::string& programFolder);

}  // namespace project
