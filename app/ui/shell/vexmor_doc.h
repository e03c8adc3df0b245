#pragma once
// The program's one document. It holds no data: every result lives in the main frame, the
// navigation tree and the result pages. Its title is always the system's name, whatever
// title it is given (a file named on the command line, or none), and the frame's caption is
// that title followed by the program's window title.
#include <string>

namespace ui {

inline constexpr const char* kDocumentTitle = "静态分析系统";
inline constexpr const char* kWindowTitle = "vexmor V1.2";
// The program's name as its message boxes are titled.
inline constexpr const char* kApplicationName = "vexmor";

class CVexmorDoc {
public:
    void SetTitle(const std::string& ignored);
    const std::string& GetTitle() const { return title; }
    // "静态分析系统 - vexmor V1.2"
    std::string FrameCaption() const;

private:
    std::string title = kDocumentTitle;
};

}  // namespace ui
