#pragma once
// The text of the progress dialog ("DISPLAYWINDOW") while the folder tree is built: two
// opening lines, then one line per file whose items are made, the newest on top.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ui {

class DisplayLog {
public:
    static constexpr const char* kTitle = "DISPLAYWINDOW";

    // The opening text; fileNames maps a file's Index to its path below the project folder.
    explicit DisplayLog(std::map<int, std::string> fileNames);

    // WM_ANLY_PROGRESS: with wParam 1 and a known index, the file's line goes on top; any
    // other message adds an empty line on top. Returns 1 (handled).
    long OnTreeProgress(std::uintptr_t wParam, std::intptr_t lParam);

    // The whole text, newest line first.
    std::string Text() const;
    // The line the last progress message put on top.
    const std::string& NewestLine() const { return lines.back(); }

private:
    std::map<int, std::string> fileNames;
    const std::string opening;
    // In arrival order: the text is made once when asked, so a build of thousands of files
    // does not copy the whole log at every file.
    std::vector<std::string> lines;
};

}  // namespace ui
