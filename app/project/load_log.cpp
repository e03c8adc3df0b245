/*
 * Turns window messages into the log text, the current file, the count of analysed files and the
 * errors of the file being parsed. Handle pairs each progress or error message with its note, then
 * passes it to HandleProgress or HandleError, which edit the log. The public methods take the
 * mutex; the private helpers expect it to be held already and must not call a public method, since
 * the mutex is not recursive.
 */
#include "app/project/load_log.h"

#include <utility>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace project {

namespace {

constexpr const char* kCrLf = "\r\n";

std::string Quoted(const char* before, const std::string& text, const char* after) {
    return std::string(before) + text + after;
}

}  // namespace

LoadLog::LoadLog(std::string programFolder, int includePolicy)
    : programFolder(std::move(programFolder)), includePolicy(includePolicy) {}

void LoadLog::SetInitialCurrentFile(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    currentFileText = text;
}

// Clears the errors of the previous file, so a caller that wants them has to read LiveFileErrors
// before announcing the next one.
void LoadLog::BeginFile(const std::string& displayPath, const std::string& auxBasePath) {
    std::lock_guard<std::mutex> lock(mutex);
    liveDisplayPath = displayPath;
    liveAuxBasePath = auxBasePath;
    liveFileErrors = FileErrors{};
}

// The note has to be queued before the message is posted. Otherwise the receiver could handle the
// message first, find no note and show the live path instead, and the late note would stay at the
// front of the queue.
void LoadLog::NotePosted(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam,
                         const std::string& displayPath, const std::string& failureReason) {
    std::lock_guard<std::mutex> lock(mutex);
    postedNotes.push_back({msg, wParam, lParam, displayPath, failureReason, std::nullopt});
}

std::optional<long> LoadLog::AnswerSentAtOnce(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (msg != platform::WM_ANLY_PROGRESS || (wParam == 3 && lParam == 0)) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex);
    postedNotes.push_back({msg, wParam, lParam, liveDisplayPath, {}, std::nullopt});
    return 1;
}

void LoadLog::ShortenIfLong(int loadedFileCount) {
    std::lock_guard<std::mutex> lock(mutex);
    if (postedNotes.empty()) {
        Shorten(loadedFileCount);
    } else {
        // Tied to the newest note, so Handle shortens the log only after that message's entry is
        // in it. A second call with no new note in between replaces the count.
        postedNotes.back().shortenAfter = loadedFileCount;
    }
}

void LoadLog::Shorten(int loadedFileCount) {
    // The size is in bytes, so a Chinese character in UTF-8 counts as three. A log of exactly
    // 10000 bytes stays as it is; one byte more and all its entries, errors included, give way to
    // the summary.
    if (logText.size() > kLogLimit) {
        logText = "已经解析完成《" + std::to_string(loadedFileCount) + "》个文件，继续解析......";
    }
}

void LoadLog::SetProjectFileTable(std::map<int, std::string> table) {
    std::lock_guard<std::mutex> lock(mutex);
    projectFileTable = std::move(table);
}

long LoadLog::Handle(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (msg == platform::WM_ANLY_PROGRESS && wParam == 3 && lParam == 0) {
        // srcparse has written the .fnm and waits: read it before the entry is made.
        std::string auxBase;
        {
            // The lock is held only to copy the path and later to store the names, not while the
            // file is read, so the worker and the getters are not held up by the disk. Each
            // guard's scope ends before the next lock is taken, because one thread cannot take a
            // std::mutex twice.
            std::lock_guard<std::mutex> lock(mutex);
            auxBase = liveAuxBasePath;
        }
        CFlowDataLoader loader;
        std::map<int, std::string> names = loader.LoadFnmFile(auxBase);
        std::lock_guard<std::mutex> lock(mutex);
        functionNames = std::move(names);
    }
    std::lock_guard<std::mutex> lock(mutex);
    // Other messages are acknowledged without touching the log or the queue of notes.
    if (msg != platform::WM_ANLY_PROGRESS && msg != platform::WM_ANLY_ERROR) return 1;
    const PostedNote note = NoteFor(msg, wParam, lParam);
    if (msg == platform::WM_ANLY_PROGRESS) {
        HandleProgress(wParam, lParam, note.displayPath);
    } else {
        HandleError(wParam, lParam, note);
    }
    if (note.shortenAfter) Shorten(*note.shortenAfter);
    return 1;
}

// A posted message (or a sent one answered at once) takes the note the worker made for it;
// the notes come in order, so the front one is its note. Any other message is one that
// srcparse sends while the worker waits, and shows the file the worker announced.
LoadLog::PostedNote LoadLog::NoteFor(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (!postedNotes.empty()) {
        const PostedNote& front = postedNotes.front();
        // All three values must match. If the front note is for progress (0, 2) and srcparse sends
        // (2, 500), the note stays queued for its own message and the sent one is shown with the
        // live path.
        if (front.msg == msg && front.wParam == wParam && front.lParam == lParam) {
            // Moved out before pop_front, which destroys the element that front refers to.
            PostedNote note = std::move(postedNotes.front());
            postedNotes.pop_front();
            return note;
        }
    }
    return {msg, wParam, lParam, liveDisplayPath, {}, std::nullopt};
}

// Puts the newest entry on top. "A" and then "B" give "\r\nB\r\nA\r\n". An empty entry, which
// ProgressEntry returns for values it does not know, still adds its line ends.
void LoadLog::InsertProgressEntry(const std::string& entry) {
    if (logText.empty()) {
        logText = entry + kCrLf;
    } else {
        logText = kCrLf + entry + kCrLf + logText;
    }
}

void LoadLog::HandleProgress(std::uintptr_t code, std::intptr_t value, const std::string& displayPath) {
    if (code == 0 && value == 0) {
        // Set before the entry is built, because ProgressEntry takes the path for code 0 from
        // currentFileText and not from its argument.
        currentFileText = displayPath;
    }
    InsertProgressEntry(ProgressEntry(code, value, displayPath));
    // The run ends a reused file with value 1 and a parsed one with 2, so reused files are not
    // counted.
    if (code == 0 && value == 2) {
        ++analysedFileCount;
    }
}

// Entries that cover a change of stage name the new stage first and the finished one below it,
// which matches a log that grows upwards.
std::string LoadLog::ProgressEntry(std::uintptr_t code, std::intptr_t value, const std::string& rel) {
    const std::string n = std::to_string(value);
    switch (code) {
    case 0:
        if (value == 0) return Quoted("开始对文件《", currentFileText, "》进行阶段1分析......");
        if (value == 1) return Quoted("文件《", currentFileText, "》装载完成");
        if (value == 2) return Quoted("文件《", currentFileText, "》分析完成");
        return {};
    case 1:
        return Quoted("开始对文件《", rel, "》进行阶段2分析......\r\n\r\n阶段1分析完成;");
    case 2:
        if (value == 0) return Quoted("开始对文件《", rel, "》进行阶段3分析......\r\n\r\n阶段2分析完成;");
        return Quoted("阶段2分析已经进行了《", n, "》行,继续分析中......");
    case 3:
        if (value == 0) return Quoted("开始对文件《", rel, "》进行阶段4分析......\r\n\r\n阶段3分析完成;");
        return Quoted("<阶段3分析>已经进行了[", n, "]行，继续进行中......");
    case 4:
        return Quoted("开始对文件《", rel, "》进行阶段5分析......\r\n\r\n阶段4分析完成;");
    case 5:
        if (value == 0) return Quoted("正在处理《", rel, "》相关数据......\r\n\r\n文件分析完成;");
        // Below 1000 the value is a function number, from 1000 on a count of lines: 999 goes to
        // FunctionProgressEntry, while 1000 is shown as 1000 lines.
        if (value < 1000) return FunctionProgressEntry(value);
        return Quoted("<阶段5分析>已经进行了[", n, "]行，继续进行中......");
    case 6:
        return "正在初始化工程文件......";
    case 7:
        if (value == 0) return Quoted("正在提取《", rel, "》文件中相关信息......");
        return Quoted("《", rel, "》文件中相关信息提取完成！");
    case 8:
        if (value == 0) return "正在提取文件调用关系......";
        // The run posts -1 after the last file of the tree. Positive values are node ids, looked
        // up in the table that SetProjectFileTable must have stored before; an id not found there
        // gives an empty entry.
        if (value < 0) return "文件调用关系提取完成！";
        if (auto found = projectFileTable.find(static_cast<int>(value)); found != projectFileTable.end()) {
            return Quoted("正在从《", found->second, "》中提取......");
        }
        return {};
    default:
        return {};
    }
}

// Code 5 below 1000: the number of the function whose analysis has just ended.
std::string LoadLog::FunctionProgressEntry(std::intptr_t number) const {
    // With 3 named f and 4 named g, number 3 announces function 4 with the name g and reports f as
    // finished. If 4 has no name, only the end of f is reported; if 3 has none, only the start of
    // number 4 is announced.
    const std::string next = std::to_string(number + 1);
    const auto name = functionNames.find(static_cast<int>(number));
    if (name == functionNames.end()) {
        return "开始对[编号:" + next + "]的函数中内容进行分析......\r\n\r\n";
    }
    const std::string done = "[" + name->second + "]分析完成;";
    const auto nextName = functionNames.find(static_cast<int>(number + 1));
    if (nextName == functionNames.end()) {
        return done;
    }
    return "开始对[编号:" + next + "名称:" + nextName->second + "]的函数中内容进行分析......\r\n\r\n" + done;
}

// The first line of linclude.err without its line end, at most 99 bytes; empty when the
// file is missing.
std::string LoadLog::MissingIncludeText() const {
    const auto text = platform::ReadFile(platform::JoinPath(programFolder, "linclude.err"));
    if (!text) {
        return {};
    }
    const std::vector<std::string> lines = platform::SplitLines(text->substr(0, 99));
    return lines.empty() ? std::string() : lines.front();
}

// A file that cannot be read counts as empty and gives an empty string, which LoadFailureReason
// words as "(not named)".
std::string LoadLog::IncludeCycleText() const {
    const std::vector<std::string> lines =
        platform::SplitLines(platform::ReadFile(platform::JoinPath(programFolder, "linclude.err")).value_or(""));
    return lines.empty() ? std::string() : lines.front();
}

void LoadLog::HandleError(std::uintptr_t code, std::intptr_t value, const PostedNote& note) {
    // Code 0 is the run's own message for a failed file, posted after the reason was worked out,
    // so it is not kept among the stage errors.
    if (code != 0) {
        liveFileErrors.codes.insert(code);
    }
    if (code == 0 && value == 0) {
        // Codes 0 and 1 add to the end of the log, while codes 2, 3 and 5 go on top as progress
        // entries do.
        logText += std::string(kCrLf) + "装载文件过程中发生错误。";
        // The stage errors above say only where it failed; the run knows why, in the words
        // the failed-files list and the headless load give.
        if (!note.failureReason.empty()) logText += Quoted("《", note.displayPath, "》：") + note.failureReason;
    } else if (code == 1) {
        liveFileErrors.missingInclude = MissingIncludeText();
        logText += std::string(kCrLf) + "缺少包含文件【" + liveFileErrors.missingInclude + "】,或者该包含文件中包含有找不到的.h文件。";
        logText += includePolicy == 1 ? "\r\n\r\n继续分析文件......" : "\r\n文件分析过程终止！";
    } else if (code == 2) {
        liveFileErrors.parseFailure = value;
        if (value == kParseFailedIncludeCycle) liveFileErrors.includeCycle = IncludeCycleText();
        logText = std::string("\r\n预处理阶段发生错误！") + kCrLf + logText;
    } else if (code == 3 && value == 0) {
        logText = std::string("\r\n格式化文件阶段发生《表达式解析》错误！") + kCrLf + logText;
    } else if (code == 5 && value == 0) {
        logText = std::string("\r\n获取信息阶段发生《表达式解析》错误！") + kCrLf + logText;
    }
}

// This and the other getters return copies made under the lock, so the caller's value stays whole
// while later messages change the original.
std::string LoadLog::LogText() const {
    std::lock_guard<std::mutex> lock(mutex);
    return logText;
}

std::string LoadLog::CurrentFileText() const {
    std::lock_guard<std::mutex> lock(mutex);
    return currentFileText;
}

int LoadLog::AnalysedFileCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return analysedFileCount;
}

FileErrors LoadLog::LiveFileErrors() const {
    std::lock_guard<std::mutex> lock(mutex);
    return liveFileErrors;
}

std::map<int, std::string> LoadLog::FunctionNames() const {
    std::lock_guard<std::mutex> lock(mutex);
    return functionNames;
}

}  // namespace project
