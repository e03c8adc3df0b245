#pragma once
// Where a first-stage run sends its progress and its errors: the loading window that the
// caller (Run, the probe) found when it set the run up. A default sink sends nothing, so a
// stage that nobody connected stays silent whatever windows exist.
#include "platform/window_registry.h"

namespace preprocess {

// The wParam of the run's messages; the numbers are those the loading window knows.
// WM_ANLY_PROGRESS:
constexpr int kProgressSettingsRead = 1;  // preprocessing starts
constexpr int kProgressLinesRead = 2;     // every 500 lines read, lParam the output line
constexpr int kProgressPreprocessed = 2;  // the main file is preprocessed
constexpr int kProgressReformatted = 3;   // the loading window reads .fnm now
constexpr int kProgressChecked = 5;       // the analysis succeeded
// WM_ANLY_ERROR:
constexpr int kErrorMissingHeader = 1;    // a user header was not found (linclude.err names it)
constexpr int kErrorParseFailed = 2;      // preprocessing or reformatting failed
constexpr int kErrorCheckFailed = 5;      // the analysis failed
// The value of kErrorParseFailed: why, where the run knows it.
constexpr int kParseFailedUnsaid = 0;
constexpr int kParseFailedIncludeCycle = 1;  // linclude.err names the files of the cycle
constexpr int kParseFailedNameTooLong = 2;   // a name of the source's files passes the system's limit

class StageSink {
public:
    StageSink() = default;
    explicit StageSink(platform::WindowHandle receiver) : window(receiver) {}
    // A sink to the window registered as the loading window now (none when there is none).
    static StageSink ToLoadWindow();

    // WM_ANLY_PROGRESS with the step and its value.
    void Progress(int step, int value) const;
    // WM_ANLY_ERROR with the error code and its value.
    void Error(int code, int value) const;
    bool IsConnected() const { return window != 0; }

private:
    void Send(unsigned msg, int wParam, int lParam) const;

    platform::WindowHandle window = 0;
};

}  // namespace preprocess
