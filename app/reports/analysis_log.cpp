/*
 * Builds the Chinese log text from step codes and values, with the newest progress on top. Handle
 * holds the mutex for the whole message: it takes the file note queued for a progress message,
 * builds the entry from the codes, the stored names and the current fields, then records message
 * and entry together. Function numbers go to two builders that also move the current function on.
 * The private helpers do not lock, and the mutex is not recursive, so call them only with it held.
 */
#include "app/reports/analysis_log.h"

#include <array>
#include <cstdio>
#include <utility>

#include "platform/messages.h"

namespace reports {

namespace {

constexpr const char* kCrlf = "\r\n";

// Start and end texts of the report steps 0 to 5 (start on sub-state 2).
constexpr std::array<std::pair<const char*, const char*>, 6> kStepTexts{{
    {"开始计算基础数据......", "度量指标报告生成完毕,"},
    {"开始进行可读性分析......", "可读性报告生成完毕,"},
    {"开始进行可维护性分析......", "可维护性报告生成完毕"},
    {"开始进行可测试性分析......", "可测试性报告生成完毕,"},
    {"开始进行规则检查......", "规则检查报告生成完毕,"},
    {"开始进行综合质量评估......", "综合质量评估报告生成完毕"},
}};

// Code 100's fixed texts by sub-state; 2 and 7 name the current file and are built apart.
const std::map<std::intptr_t, const char*> kProjectCheckTexts{
    {0, "开始检查整个工程的工程级代码质量......"},
    {1, "整个工程的工程级代码质量检查完成!"},
    {3, "外部全局变量检查完成，开始检查外部函数......"},
    {4, "外部函数检查完成，开始检查函数名称......"},
    {5, "函数名称检查完成，开始检查外部函数定义......"},
    {6, "外部函数定义检查完成，开始检查文件是否被使用......"},
    {8, "开始检查外部声明全局变量......"},
    {9, "开始检查外部函数声明......"},
    {10, "开始检查文件无用的包含文件......"},
    {11, "开始检查类型重复定义......"},
    {12, "开始检查无用的类型定义......"},
    {13, "工程级编码违规检查完成！！！"},
};

// Code 101's fixed texts by sub-state; 2 names the current file, so ProjectEntry builds it.
const std::map<std::intptr_t, const char*> kProjectMetricTexts{
    {0, "开始统计整个工程的相关度量指标......"},
    {1, "统计整个工程的相关度量指标计算完毕!"},
    {3, "正在计算工程级别度量指标...."},
};

std::string TextOrEmpty(const std::map<std::intptr_t, const char*>& texts, std::intptr_t key) {
    const auto found = texts.find(key);
    return found == texts.end() ? std::string() : std::string(found->second);
}

std::string PathCountEntry(const std::string& function, std::intptr_t paths) {
    const std::string format = "已经遍历了[%s]中的《%d》条路径,继续遍历中......";
    // This first call only measures; the buffer takes one more char for the terminating zero,
    // which the last resize drops.
    const int size = std::snprintf(nullptr, 0, format.c_str(), function.c_str(), static_cast<int>(paths));
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), function.c_str(), static_cast<int>(paths));
    text.resize(static_cast<std::size_t>(size));
    return text;
}

}  // namespace

std::string AnalysisErrorText(std::uintptr_t step) {
    static const std::map<std::uintptr_t, const char*> kTexts{
        {0, "生成度量指标汇总报告过程中出现错误！"}, {1, "生成易读性报告过程中出现错误！"},
        {2, "生成可维护性报告过程中出现错误！"},     {3, "生成可测试性报告过程中出现错误！"},
        {4, "生成规则检查报告出现错误！"},           {5, "生成综合评价报告过程中出现错误！"},
    };
    const auto found = kTexts.find(step);
    return found == kTexts.end() ? std::string() : std::string(found->second);
}

platform::MessageHandler AnalysisLog::Handler() {
    return [this](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) { return Handle(msg, wParam, lParam); };
}

// Returns 1 for a message it took and 0 for other codes, which leave the log and the handled list
// untouched.
long AnalysisLog::Handle(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    std::lock_guard lock(mutex);
    std::string entry;
    if (msg == platform::WM_ANLY_PROGRESS) {
        // Must come before ProgressEntry, which reads the current file that this call may replace.
        TakePostedFile(wParam, lParam);
        entry = ProgressEntry(wParam, lParam);
        AddEntryOnTop(entry);
    } else if (msg == platform::WM_ANLY_ERROR) {
        entry = AnalysisErrorText(wParam);
        // Errors go below the log, unlike progress entries; an unknown code still adds its two
        // line breaks.
        fields.log += kCrlf + entry + kCrlf;
    } else if (msg == platform::WM_ANLY_DONE) {
        doneCode = wParam;
    } else {
        return 0;
    }
    handled.push_back({msg, wParam, lParam, entry});
    return 1;
}

// A progress message comes after every one posted before it, so a note is for the oldest
// message of its codes; a message without a note (one the run posted without a file, or
// sent) leaves the current file as it is.
void AnalysisLog::TakePostedFile(std::uintptr_t wParam, std::intptr_t lParam) {
    if (postedFiles.empty()) return;
    const PostedFile& front = postedFiles.front();
    // Only the front note is compared, and one that does not match stays queued: with (100, 2) in
    // front, a message (100, 0) changes nothing and the next (100, 2) takes the note.
    if (front.wParam != wParam || front.lParam != lParam) return;
    fields.currentFile = front.path;
    postedFiles.pop_front();
}

void AnalysisLog::AddEntryOnTop(const std::string& entry) {
    if (fields.log.empty()) {
        fields.log = entry + kCrlf;
    } else {
        // A and then B read as a line break, B, a line break, A; only an entry on an empty log
        // goes in without the leading break.
        fields.log = kCrlf + entry + kCrlf + fields.log;
    }
}

std::string AnalysisLog::ProgressEntry(std::uintptr_t step, std::intptr_t value) {
    // From 1 up the value is a function number; -1 and -2 are stages of the current function and
    // get fixed texts.
    if (step == 8 && value >= 1) return FunctionMetricEntry(value);
    if (step == 11) return FunctionRuleEntry(value);
    return FixedProgressEntry(step, value);
}

std::string AnalysisLog::FixedProgressEntry(std::uintptr_t step, std::intptr_t value) const {
    // step is unsigned, so this test alone keeps the index within the six rows. Any value but 2
    // picks the end text: (3, 2) starts the testability step, (3, 0) ends it.
    if (step <= 5) return value == 2 ? kStepTexts[step].first : kStepTexts[step].second;
    switch (step) {
    case 6:
        return "[" + sourceFile + (value != 0 ? "]分析失败!!!" : "]分析完成!!!");
    case 7:
        return "[" + sourceFile + "]总体指标统计完成!!!";
    case 8:
        if (value == -1) return "[" + fields.currentFunction + "]的基本指标计算完成，开始计算路径相关指标......";
        if (value == -2) return "[" + fields.currentFunction + "]的路径相关指标计算完成，开始计算复杂度相关指标......";
        return "";
    case 9:
        if (value == 0) return "开始装载文件《" + sourceFile + "》相关数据......";
        if (value == 1) return "数据装载完成，开始检查文件《" + sourceFile + "》总体编码规则......";
        if (value == 2) return "《" + sourceFile + "》文件总体规则检查完成;";
        return "";
    case 10:
        return "《" + lastClassName + "》总体规则检查完成;";
    case 60:
        if (value != 0) return "文件<<" + fields.currentFile + ">>中的函数调用关系获取完成!";
        return "开始获取文件<<" + fields.currentFile + ">>中的函数调用关系......";
    case 80:
        return PathCountEntry(fields.currentFunction, value);
    default:
        return ProjectEntry(step, value);
    }
}

std::string AnalysisLog::ProjectEntry(std::uintptr_t step, std::intptr_t value) const {
    if (step == 100) {
        if (value == 2) return "开始检查文件《" + fields.currentFile + "》中的外部全局变量......";
        if (value == 7) return "文件《" + fields.currentFile + "》中的全局对象检查完成！";
        return TextOrEmpty(kProjectCheckTexts, value);
    }
    if (step == 101) {
        if (value == 2) return "开始提取文件《" + fields.currentFile + "》中的相关信息......";
        return TextOrEmpty(kProjectMetricTexts, value);
    }
    return "";
}

const std::string* AnalysisLog::FunctionName(std::intptr_t functionId) const {
    // Checked before the cast, which could cut a wide number down: 4294967297 would become 1 and
    // name the wrong function. The pointer returned leads into functionNames and holds only until
    // SetFunctionNames replaces the map.
    if (functionId < INT32_MIN || functionId > INT32_MAX) return nullptr;
    const auto found = functionNames.find(static_cast<int>(functionId));
    return found == functionNames.end() ? nullptr : &found->second;
}

// Code 8: the metrics library finished function n (n = 1 also just before the first one).
std::string AnalysisLog::FunctionMetricEntry(std::intptr_t n) {
    const std::string* name = FunctionName(n);
    if (!name) return "";
    if (n == 1) {
        fields.currentFunction = *name;
        return "开始计算[" + *name + "]的指标......" + kCrlf;
    }
    std::string entry = "[函数号为：" + std::to_string(n) + ",名称为:" + *name + "]指标计算完成；";
    // With names a, b and c for 1 to 3, n = 2 puts the start line of c above the end line of b and
    // makes c current. For n = 3 there is no next name, so the end line stands alone and c stays
    // current.
    if (const std::string* next = FunctionName(n + 1)) {
        fields.currentFunction = *next;
        entry = "开始计算[" + *next + "]的指标......" + kCrlf + entry;
    }
    return entry;
}

// Code 11: the rule-check step finished the rules of function n.
std::string AnalysisLog::FunctionRuleEntry(std::intptr_t n) {
    const std::string* name = FunctionName(n);
    if (!name) return "";
    std::string entry = "《编号:" + std::to_string(n) + ",名称:" + *name + "》函数规则检查完毕;";
    // FunctionName lets n up to INT32_MAX through, and where intptr_t has 32 bits n + 1 would then
    // overflow.
    if (n < INTPTR_MAX) {
        if (const std::string* next = FunctionName(n + 1)) {
            fields.currentFunction = *next;
            entry = "开始分析" + *next + "...\r\n" + entry;
        }
    }
    return entry;
}

void AnalysisLog::BeginRun(const std::string& source, const std::string& currentFile) {
    std::lock_guard lock(mutex);
    sourceFile = source;
    fields.currentFile = currentFile;
}

void AnalysisLog::SetFunctionNames(std::map<int, std::string> names) {
    std::lock_guard lock(mutex);
    functionNames = std::move(names);
}

void AnalysisLog::SetLastClassName(const std::string& name) {
    std::lock_guard lock(mutex);
    lastClassName = name;
}

// Takes effect at once, ahead of messages still waiting; an entry that must show a given file
// needs NotePostedFile.
void AnalysisLog::SetCurrentFile(const std::string& path) {
    std::lock_guard lock(mutex);
    fields.currentFile = path;
}

void AnalysisLog::NotePostedFile(std::uintptr_t wParam, std::intptr_t lParam, const std::string& path) {
    std::lock_guard lock(mutex);
    // Queue the note before posting its message: otherwise the handler could run first and show
    // the old file, and the late note would stay in front and hold back those behind it.
    postedFiles.push_back({wParam, lParam, path});
}

void AnalysisLog::AppendToBottom(const std::string& text) {
    std::lock_guard lock(mutex);
    fields.log += text;
}

void AnalysisLog::AddElapsedMinute() {
    std::lock_guard lock(mutex);
    ++fields.elapsedMinutes;
}

AnalysisLog::Fields AnalysisLog::GetFields() const {
    std::lock_guard lock(mutex);
    // A copy made under the lock, so the caller can read it while the handler goes on writing.
    return fields;
}

std::vector<AnalysisLog::HandledMessage> AnalysisLog::GetHandledMessages() const {
    std::lock_guard lock(mutex);
    return handled;
}

std::optional<std::uintptr_t> AnalysisLog::GetDoneCode() const {
    std::lock_guard lock(mutex);
    return doneCode;
}

}  // namespace reports
