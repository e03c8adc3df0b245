/*
 * Drives an analysis log with window messages and compares the text it builds with exact strings.
 * Progress, error and done messages go through Handle, which records them; the tests then read the
 * entry made for the last message, the whole log text, or the done code. BeginRun comes first
 * wherever an entry names a file, because the entries take the source and current file from the
 * log's own state. The current function is such state too: earlier messages set it and later
 * entries print it.
 */
#include "app/reports/analysis_log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/messages.h"

namespace KELVO_TEST_UNIT {

using reports::AnalysisLog;

constexpr const char* kSource = "/p/a.c";

AnalysisLog::Fields Fields(AnalysisLog& log) { return log.GetFields(); }

// Reads the last recorded message, so it suits only messages the log records. After an ignored
// message, back() would give the entry of an earlier one, or be undefined if nothing had been
// recorded yet.
std::string EntryOf(AnalysisLog& log, unsigned msg, std::uintptr_t w, std::intptr_t l) {
    log.Handle(msg, w, l);
    return log.GetHandledMessages().back().entry;
}

struct ProtocolRow {
    std::uintptr_t wParam;
    std::intptr_t lParam;
    const char* entry;
};

// Every fixed row of the progress table, with the run's source file "/p/a.c", the
// current file "/p/cur.c" and the class last handled "Shape".
const std::vector<ProtocolRow> kProgressRows{
    {0, 2, "开始计算基础数据......"},
    {0, 0, "度量指标报告生成完毕,"},
    {1, 2, "开始进行可读性分析......"},
    {1, 0, "可读性报告生成完毕,"},
    {2, 2, "开始进行可维护性分析......"},
    {2, 0, "可维护性报告生成完毕"},
    {3, 2, "开始进行可测试性分析......"},
    {3, 0, "可测试性报告生成完毕,"},
    {4, 2, "开始进行规则检查......"},
    {4, 0, "规则检查报告生成完毕,"},
    {4, 7, "规则检查报告生成完毕,"},
    {5, 2, "开始进行综合质量评估......"},
    {5, 0, "综合质量评估报告生成完毕"},
    {6, 0, "[/p/a.c]分析完成!!!"},
    {6, 1, "[/p/a.c]分析失败!!!"},
    {6, 9, "[/p/a.c]分析失败!!!"},
    {7, 0, "[/p/a.c]总体指标统计完成!!!"},
    {9, 0, "开始装载文件《/p/a.c》相关数据......"},
    {9, 1, "数据装载完成，开始检查文件《/p/a.c》总体编码规则......"},
    {9, 2, "《/p/a.c》文件总体规则检查完成;"},
    {10, 0, "《Shape》总体规则检查完成;"},
    {60, 0, "开始获取文件<</p/cur.c>>中的函数调用关系......"},
    {60, 1, "文件<</p/cur.c>>中的函数调用关系获取完成!"},
    {100, 0, "开始检查整个工程的工程级代码质量......"},
    {100, 1, "整个工程的工程级代码质量检查完成!"},
    {100, 2, "开始检查文件《/p/cur.c》中的外部全局变量......"},
    {100, 3, "外部全局变量检查完成，开始检查外部函数......"},
    {100, 4, "外部函数检查完成，开始检查函数名称......"},
    {100, 5, "函数名称检查完成，开始检查外部函数定义......"},
    {100, 6, "外部函数定义检查完成，开始检查文件是否被使用......"},
    {100, 7, "文件《/p/cur.c》中的全局对象检查完成！"},
    {100, 8, "开始检查外部声明全局变量......"},
    {100, 9, "开始检查外部函数声明......"},
    {100, 10, "开始检查文件无用的包含文件......"},
    {100, 11, "开始检查类型重复定义......"},
    {100, 12, "开始检查无用的类型定义......"},
    {100, 13, "工程级编码违规检查完成！！！"},
    {101, 0, "开始统计整个工程的相关度量指标......"},
    {101, 1, "统计整个工程的相关度量指标计算完毕!"},
    {101, 2, "开始提取文件《/p/cur.c》中的相关信息......"},
    {101, 3, "正在计算工程级别度量指标...."},
};

TEST(AnalysisLogProtocol, EveryProgressRowMakesItsEntry) {
    for (const ProtocolRow& row : kProgressRows) {
        // A fresh log for each row lets the whole text be compared: the first entry in an empty
        // log gets a closing CRLF but no leading one.
        AnalysisLog log;
        log.BeginRun(kSource, "/p/cur.c");
        log.SetLastClassName("Shape");
        EXPECT_EQ(log.Handle(platform::WM_ANLY_PROGRESS, row.wParam, row.lParam), 1);
        EXPECT_EQ(log.GetHandledMessages().back().entry, row.entry) << row.wParam << "/" << row.lParam;
        EXPECT_EQ(Fields(log).log, std::string(row.entry) + "\r\n");
    }
}

TEST(AnalysisLogProtocol, EveryErrorGoesToTheBottom) {
    const std::vector<std::pair<std::uintptr_t, std::string>> errors{
        {0, "生成度量指标汇总报告过程中出现错误！"}, {1, "生成易读性报告过程中出现错误！"},
        {2, "生成可维护性报告过程中出现错误！"},     {3, "生成可测试性报告过程中出现错误！"},
        {4, "生成规则检查报告出现错误！"},           {5, "生成综合评价报告过程中出现错误！"},
    };
    for (const auto& [code, text] : errors) {
        AnalysisLog log;
        log.BeginRun(kSource, kSource);
        // An earlier progress entry is needed to tell top from bottom. The error lands below it
        // with a CRLF on both sides, hence the blank line between the two.
        log.Handle(platform::WM_ANLY_PROGRESS, 0, 2);
        EXPECT_EQ(log.Handle(platform::WM_ANLY_ERROR, code, 1), 1);
        EXPECT_EQ(Fields(log).log, "开始计算基础数据......\r\n\r\n" + text + "\r\n") << code;
    }
}

TEST(AnalysisLogProtocol, NewestEntryFirstWithCrlfBetween) {
    AnalysisLog log;
    log.BeginRun(kSource, kSource);
    log.AppendToBottom("OPEN\r\n");
    log.Handle(platform::WM_ANLY_PROGRESS, 0, 2);
    log.Handle(platform::WM_ANLY_PROGRESS, 0, 0);
    log.Handle(platform::WM_ANLY_ERROR, 4, 1);
    log.Handle(platform::WM_ANLY_PROGRESS, 4, 2);
    // Each progress entry goes in above the existing text as CRLF, entry, CRLF, so two neighbours
    // are parted by a blank line. OPEN was appended as given and brings only its own CRLF, while
    // the error sent third still ends up last.
    EXPECT_EQ(Fields(log).log,
              "\r\n开始进行规则检查......\r\n\r\n度量指标报告生成完毕,\r\n\r\n开始计算基础数据......\r\n"
              "OPEN\r\n\r\n生成规则检查报告出现错误！\r\n");
}

TEST(AnalysisLogProtocol, DoneIsRecordedWithoutAnEntry) {
    AnalysisLog log;
    EXPECT_FALSE(log.GetDoneCode());
    EXPECT_EQ(log.Handle(platform::WM_ANLY_DONE, 5, 0), 1);
    EXPECT_EQ(log.GetDoneCode(), 5u);
    EXPECT_EQ(Fields(log).log, "");
    // A message outside the protocol returns 0 and is not recorded, so the count below stays at
    // the one done message.
    EXPECT_EQ(log.Handle(platform::WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(log.GetHandledMessages().size(), 1u);
}

// Gives the log function names with a gap in the ids: 1 to 3 are consecutive and 7 stands alone.
// Whether id + 1 has a name decides if an entry also announces a next function, so 3 and 7 cover
// the case without one.
class FunctionEntries : public testing::Test {
protected:
    void SetUp() override {
        log.BeginRun(kSource, kSource);
        log.SetFunctionNames({{1, "main"}, {2, "parse"}, {3, "emit"}, {7, "lonely"}});
    }
    std::string Metric(std::intptr_t n) { return EntryOf(log, platform::WM_ANLY_PROGRESS, 8, n); }
    std::string Rule(std::intptr_t n) { return EntryOf(log, platform::WM_ANLY_PROGRESS, 11, n); }
    std::string Current() { return Fields(log).currentFunction; }
    AnalysisLog log;
};

TEST_F(FunctionEntries, CodeEightForTheFirstFunctionTwice) {
    EXPECT_EQ(Metric(1), "开始计算[main]的指标......\r\n");
    EXPECT_EQ(Current(), "main");
    EXPECT_EQ(Metric(1), "开始计算[main]的指标......\r\n");
    // This entry ends in a CRLF of its own, so with the closing one from the log each copy is
    // followed by a blank line.
    EXPECT_EQ(Fields(log).log, "\r\n开始计算[main]的指标......\r\n\r\n开始计算[main]的指标......\r\n\r\n");
}

TEST_F(FunctionEntries, CodeEightWithAndWithoutANextFunction) {
    // For ids above 1 the message means that function is finished. Id 2 reports parse as done and
    // announces id 3, emit, which becomes current; id 3 finds no id 4, so it reports only the end
    // and leaves emit current.
    EXPECT_EQ(Metric(2), "开始计算[emit]的指标......\r\n[函数号为：2,名称为:parse]指标计算完成；");
    EXPECT_EQ(Current(), "emit");
    EXPECT_EQ(Metric(3), "[函数号为：3,名称为:emit]指标计算完成；");
    EXPECT_EQ(Current(), "emit");
    EXPECT_EQ(Metric(7), "[函数号为：7,名称为:lonely]指标计算完成；");
}

TEST_F(FunctionEntries, CodeEightPathStepsNameTheCurrentFunction) {
    Metric(1);
    EXPECT_EQ(Metric(-1), "[main]的基本指标计算完成，开始计算路径相关指标......");
    EXPECT_EQ(Metric(-2), "[main]的路径相关指标计算完成，开始计算复杂度相关指标......");
}

TEST_F(FunctionEntries, CodeEightWithAnUnknownIdAddsAnEmptyEntry) {
    Metric(1);
    const std::string before = Fields(log).log;
    EXPECT_EQ(Metric(5), "");
    // Id 5 has no name and the entry is empty, yet it is still framed by its two CRLFs, which go
    // above the old text.
    EXPECT_EQ(Fields(log).log, "\r\n\r\n" + before);
    EXPECT_EQ(Current(), "main");
}

TEST_F(FunctionEntries, CodeElevenWithAndWithoutANextFunction) {
    // Code 11 has no special case for id 1, unlike code 8: main is reported as finished and parse,
    // the next id, is announced and made current.
    EXPECT_EQ(Rule(1), "开始分析parse...\r\n《编号:1,名称:main》函数规则检查完毕;");
    EXPECT_EQ(Current(), "parse");
    EXPECT_EQ(Rule(3), "《编号:3,名称:emit》函数规则检查完毕;");
    EXPECT_EQ(Current(), "parse");
    EXPECT_EQ(Rule(4), "");
}

TEST_F(FunctionEntries, CodeEightyFormatsTheCurrentFunction) {
    // Before any function is current the brackets stay empty instead of the entry being dropped.
    EXPECT_EQ(EntryOf(log, platform::WM_ANLY_PROGRESS, 80, 200), "已经遍历了[]中的《200》条路径,继续遍历中......");
    Metric(1);
    EXPECT_EQ(EntryOf(log, platform::WM_ANLY_PROGRESS, 80, 400), "已经遍历了[main]中的《400》条路径,继续遍历中......");
}

TEST(AnalysisLogFields, WorkerWritesAndHandlersMeetUnderOneLock) {
    AnalysisLog log;
    log.BeginRun(kSource, kSource);
    std::thread worker([&log] {
        for (int i = 0; i < 500; ++i) {
            log.SetCurrentFile("/p/f" + std::to_string(i) + ".c");
            log.AppendToBottom("w\r\n");
        }
    });
    // Progress 100 with 2 prints the current file, so each call reads the string the worker is
    // replacing at that moment.
    for (int i = 0; i < 500; ++i) log.Handle(platform::WM_ANLY_PROGRESS, 100, 2);
    worker.join();
    EXPECT_EQ(Fields(log).currentFile, "/p/f499.c");
    log.AddElapsedMinute();
    EXPECT_EQ(Fields(log).elapsedMinutes, 1);
    // Only the handled messages count; the 500 lines the worker appended leave no record here.
    EXPECT_EQ(log.GetHandledMessages().size(), 500u);
}

}  // namespace KELVO_TEST_UNIT
