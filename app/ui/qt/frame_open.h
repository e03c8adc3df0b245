#pragma once
// The open command of the main frame: the open dialog, the open steps, the loading dialog,
// the failed-files list and the tree's build. The frame's paths change only once an open is
// confirmed; a load that yields no tree resets the tree and empties the pages.
#include <functional>
#include <string>

#include "app/project/loading_run.h"
#include "app/ui/shell/open_steps.h"

namespace project {
class LoadingRun;
}

namespace ui {

class CMainFrame;

// How an open ended.
enum class OpenEnd { Cancelled, LoadFailed, NoTree, TreeShown };

class FrameOpen {
public:
    static constexpr const char* kLoadFailedMessage = "文件装载失败。";

    explicit FrameOpen(CMainFrame& frame) : frame(frame) {}

    // ID_FILE_OPEN: the dialog, then OpenConfirmed.
    OpenEnd OnFileOpen();
    // Opens what a confirmed dialog (or the command line) chose.
    OpenEnd OpenConfirmed(const OpenChoice& choice);

    // Test seam: the parse each load's run calls (srcparse's ReformSrcFile unless set).
    void SetParser(project::ReformFunction parse) { parser = std::move(parse); }
    // Test seam: shows a message instead of a message box.
    void SetTeller(std::function<void(const std::string&)> tell) { teller = std::move(tell); }
    // The status bar's text after the last build, for the tests.
    const std::string& LastStatus() const { return lastStatus; }

private:
    void Tell(const std::string& text);
    void ForgetTree();
    // Hands the selection the frame's values and drops the results of the files the load
    // parsed, before the tree is built.
    void PrepareSelection(const project::LoadingRun& run);

    CMainFrame& frame;
    std::function<void(const std::string&)> teller;
    project::ReformFunction parser;
    std::string lastStatus;
};

}  // namespace ui
