#pragma once
// The receiver of the "ANLYINFOWINDOW" messages: it turns each progress, error and done
// message of a run into a log entry and keeps the fields a window shows (the log, the
// current file, the current function, the elapsed minutes).
//
// The handler runs on the receiver's thread (a ThreadDispatcher headless, the GUI thread
// in the desktop program) while the run's worker writes its opening lines and the current
// file directly; one mutex guards everything here, so both sides may touch it at once.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_registry.h"

namespace reports {

class AnalysisLog {
public:
    // One message as handled, with the entry it made (empty for the done message).
    struct HandledMessage {
        unsigned msg = 0;
        std::uintptr_t wParam = 0;
        std::intptr_t lParam = 0;
        std::string entry;
    };
    struct Fields {
        std::string log;
        std::string currentFile;
        std::string currentFunction;
        int elapsedMinutes = 0;
    };

    AnalysisLog() = default;
    AnalysisLog(const AnalysisLog&) = delete;
    AnalysisLog& operator=(const AnalysisLog&) = delete;

    // The handler to register under "ANLYINFOWINDOW"; the log must outlive the registration.
    platform::MessageHandler Handler();
    long Handle(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);

    // What a run hands over as it starts: the source file the entries name, and the
    // current-file field's first value.
    void BeginRun(const std::string& sourceFile, const std::string& currentFile);
    // The function names the code-8 and code-11 entries use (the run's function table).
    void SetFunctionNames(std::map<int, std::string> names);
    void SetLastClassName(const std::string& name);
    void SetCurrentFile(const std::string& path);
    // The worker, right before it posts a progress message: the current file that message's
    // entry shows. The note travels with the message, so a worker that has moved on to the
    // next file by the time the message is handled does not change what it shows.
    void NotePostedFile(std::uintptr_t wParam, std::intptr_t lParam, const std::string& path);
    // Text added below the log as it stands (the run's opening lines).
    void AppendToBottom(const std::string& text);
    // One more minute since the run's window opened (the window's minute timer).
    void AddElapsedMinute();

    Fields GetFields() const;
    std::vector<HandledMessage> GetHandledMessages() const;
    // The wParam of the done message, once one was handled.
    std::optional<std::uintptr_t> GetDoneCode() const;

private:
    std::string ProgressEntry(std::uintptr_t step, std::intptr_t value);
    std::string FixedProgressEntry(std::uintptr_t step, std::intptr_t value) const;
    std::string FunctionMetricEntry(std::intptr_t functionId);
    std::string FunctionRuleEntry(std::intptr_t functionId);
    std::string ProjectEntry(std::uintptr_t step, std::intptr_t value) const;
    const std::string* FunctionName(std::intptr_t functionId) const;
    void AddEntryOnTop(const std::string& entry);
    void TakePostedFile(std::uintptr_t wParam, std::intptr_t lParam);

    struct PostedFile {
        std::uintptr_t wParam = 0;
        std::intptr_t lParam = 0;
        std::string path;
    };

    mutable std::mutex mutex;
    std::string sourceFile;
    std::string lastClassName;
    std::map<int, std::string> functionNames;
    Fields fields;
    std::vector<HandledMessage> handled;
    std::optional<std::uintptr_t> doneCode;
    std::deque<PostedFile> postedFiles;  // in posting order
};

// The text of error code `step` (WM_ANLY_ERROR), empty for an unknown code.
std::string AnalysisErrorText(std::uintptr_t step);

}  // namespace reports
