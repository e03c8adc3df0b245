#pragma once
// What the loading dialog shows of a run: the log, the current file, the number of files
// analysed and the function names of the file being parsed, built from the messages that
// reach the window titled "LOADINFOWINDOW".
//
// Two threads use it. The worker notes, before each message it posts, the display path of
// the file it is processing; the receiver takes those notes in order, so a posted message
// shows the file it was posted for even when the worker has moved on. srcparse sends its
// messages while the worker waits inside it, so they are shown with the file the worker
// announced last (BeginFile); a receiver that answers those sends at once (AnswerSentAtOnce)
// has them noted as posted ones are. One lock guards everything, the worker's shortening of
// a long log included; that shortening takes effect after the messages noted before it.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace project {

// The values srcparse sends with error code 2 (preprocessing or reformatting failed) when
// it knows why.
constexpr std::intptr_t kParseFailedIncludeCycle = 1;  // linclude.err names the files of the cycle
constexpr std::intptr_t kParseFailedNameTooLong = 2;   // a name of the source's files passes the system's limit

// The errors srcparse sent while it parsed one file.
struct FileErrors {
    std::set<std::uintptr_t> codes;   // the error codes (wParam) it sent
    std::string missingInclude;       // with code 1: the first line of linclude.err
    std::intptr_t parseFailure = 0;   // with code 2: why, when srcparse said (its value)
    std::string includeCycle;         // with code 2 for an include cycle: linclude.err's first line
};

class LoadLog {
public:
    // programFolder holds linclude.err; includePolicy is _include_deal_style (0 stop, 1 go on).
    LoadLog(std::string programFolder, int includePolicy);

    // The dialog's first current-file text: the root folder, else the first source path.
    void SetInitialCurrentFile(const std::string& text);
    // Worker: the file about to be parsed (its display path and aux base path), which the
    // messages srcparse sends refer to.
    void BeginFile(const std::string& displayPath, const std::string& auxBasePath);
    // Worker, right before posting: the display path that the message shows, and for the
    // error a failed file posts (WM_ANLY_ERROR 0, 0) why it failed, which the log then gives.
    void NotePosted(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam, const std::string& displayPath,
                    const std::string& failureReason = {});
    // Worker, as srcparse sends a message to a receiver on another thread: 1 answers the send
    // at once and notes the message with the file announced last, as a posted one is noted;
    // nullopt for the messages the worker must wait on: the errors, which the run reads back
    // right after the parse, and the end of reformatting (code 3, 0), whose .fnm is read
    // while srcparse waits.
    std::optional<long> AnswerSentAtOnce(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);
    // Worker: the log is replaced by a one-line summary once it exceeds 10000 bytes, once the
    // messages noted before have entered it.
    void ShortenIfLong(int loadedFileCount);
    // Node id (file index plus 20000) to path, for the file-use tree's progress entries.
    void SetProjectFileTable(std::map<int, std::string> table);

    // Receiver: one message of the window; returns 1 as the dialog's handlers do.
    long Handle(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);

    std::string LogText() const;
    std::string CurrentFileText() const;
    int AnalysedFileCount() const;
    std::map<int, std::string> FunctionNames() const;
    // What srcparse reported since the last BeginFile.
    FileErrors LiveFileErrors() const;

    static constexpr std::size_t kLogLimit = 10000;

private:
    struct PostedNote {
        unsigned msg;
        std::uintptr_t wParam;
        std::intptr_t lParam;
        std::string displayPath;
        std::string failureReason;
        // The worker asked for the log's shortening (with this count of loaded files) after
        // noting this message.
        std::optional<int> shortenAfter;
    };

    // The note of a posted message (its display path and failure reason); a sent message
    // gets the file the worker announced and no reason.
    PostedNote NoteFor(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);
    void HandleProgress(std::uintptr_t code, std::intptr_t value, const std::string& displayPath);
    void HandleError(std::uintptr_t code, std::intptr_t value, const PostedNote& note);
    std::string ProgressEntry(std::uintptr_t code, std::intptr_t value, const std::string& displayPath);
    std::string FunctionProgressEntry(std::intptr_t number) const;
    std::string MissingIncludeText() const;
    // The first line of linclude.err, whole: the files of an include cycle.
    std::string IncludeCycleText() const;
    void InsertProgressEntry(const std::string& entry);
    void Shorten(int loadedFileCount);

    const std::string programFolder;
    const int includePolicy;

    mutable std::mutex mutex;
    std::string logText;
    std::string currentFileText;
    int analysedFileCount = 0;
    std::map<int, std::string> functionNames;
    std::string liveDisplayPath;
    std::string liveAuxBasePath;
    FileErrors liveFileErrors;
    std::deque<PostedNote> postedNotes;
    std::map<int, std::string> projectFileTable;
};

}  // namespace project
