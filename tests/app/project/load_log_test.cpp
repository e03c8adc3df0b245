/*
 * Checks how LoadLog turns numbered progress and error messages into the text of a loading log. A
 * message may first be noted, through NotePosted when the worker posts it or AnswerSentAtOnce when
 * it is sent, and Handle later writes its entry with the file that was noted; without a note the
 * file of the last BeginFile is used. Progress entries go on top, while the general load error is
 * added at the end. ShortenIfLong swaps a long log for a one-line summary, but waits until
 * messages noted before it have been handled. Paths under /nonexistent serve the tests that need
 * no file on disk.
 */
#include "app/project/load_log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/auxformat/layouts/layouts.h"
#include "model/auxformat/record_layout.h"
#include "model/records/functions.h"
#include "platform/messages.h"
#include "project_test_folder.h"

namespace KELVO_TEST_UNIT {

using platform::WM_ANLY_ERROR;
using platform::WM_ANLY_PROGRESS;
using project::LoadLog;
using project_testing::TestFolder;

// The entry one progress message adds to an empty log (the log is then entry + CR LF).
std::string FirstEntry(LoadLog& log, std::uintptr_t code, std::intptr_t value) {
    // The log passed in must still be empty: on a log with text, an entry also gets a CR LF in
    // front of it, and the older text would follow.
    log.Handle(WM_ANLY_PROGRESS, code, value);
    const std::string text = log.LogText();
    EXPECT_GE(text.size(), 2u);
    // If the text were shorter than two characters, the unsigned subtraction would wrap and substr
    // would return the whole text, so the caller's comparison still runs after the failed
    // expectation.
    return text.substr(0, text.size() - 2);
}

TEST(LoadLogProgress, EachCodeGivesItsEntry) {
    struct Case {
        std::uintptr_t code;
        std::intptr_t value;
        std::string entry;
    };
    // The value changes the meaning of a code. Code 2 with 0 ends phase 2, with 500 it is a line
    // count. Code 5 with 0 ends the file, with 999 it is a function number and announces the next
    // one, 1000, and with 1000 it is a line count. Code 8 starts with 0, ends with -1 and
    // otherwise looks up a file number, so 20006, which is not in the table, gives an empty entry.
    const Case cases[] = {
        {1, 7, "开始对文件《src/a.c》进行阶段2分析......\r\n\r\n阶段1分析完成;"},
        {2, 0, "开始对文件《src/a.c》进行阶段3分析......\r\n\r\n阶段2分析完成;"},
        {2, 500, "阶段2分析已经进行了《500》行,继续分析中......"},
        {3, 40, "<阶段3分析>已经进行了[40]行，继续进行中......"},
        {4, 9, "开始对文件《src/a.c》进行阶段5分析......\r\n\r\n阶段4分析完成;"},
        {5, 0, "正在处理《src/a.c》相关数据......\r\n\r\n文件分析完成;"},
        {5, 999, "开始对[编号:1000]的函数中内容进行分析......\r\n\r\n"},
        {5, 1000, "<阶段5分析>已经进行了[1000]行，继续进行中......"},
        {6, 3, "正在初始化工程文件......"},
        {7, 0, "正在提取《src/a.c》文件中相关信息......"},
        {7, 1, "《src/a.c》文件中相关信息提取完成！"},
        {8, 0, "正在提取文件调用关系......"},
        {8, -1, "文件调用关系提取完成！"},
        {8, 20005, "正在从《/p/src/b.c》中提取......"},
        {8, 20006, ""},
        {9, 0, ""},
        {0, 3, ""},
    };
    for (const Case& one : cases) {
        // A new log per case keeps FirstEntry's condition of an empty log.
        LoadLog log("/nonexistent", 0);
        log.BeginFile("src/a.c", "/nonexistent/aux/a");
        log.SetProjectFileTable({{20005, "/p/src/b.c"}});
        EXPECT_EQ(FirstEntry(log, one.code, one.value), one.entry) << one.code << "," << one.value;
    }
}

TEST(LoadLogProgress, EntriesGoOnTopAndFileCodesFollowTheCurrentFile) {
    LoadLog log("/nonexistent", 0);
    log.SetInitialCurrentFile("/src/one/a.c");
    EXPECT_EQ(log.CurrentFileText(), "/src/one/a.c");
    // Code 0 with value 0 makes the noted file the current one, replacing the full path set at the
    // start.
    log.NotePosted(WM_ANLY_PROGRESS, 0, 0, "a.c");
    log.Handle(WM_ANLY_PROGRESS, 0, 0);
    EXPECT_EQ(log.CurrentFileText(), "a.c");
    log.NotePosted(WM_ANLY_PROGRESS, 0, 2, "a.c");
    log.Handle(WM_ANLY_PROGRESS, 0, 2);
    log.Handle(WM_ANLY_PROGRESS, 77, 0);  // unknown: an empty entry
    // Read from the top: the empty entry is a CR LF before and a CR LF after nothing, the next
    // entry has the same pair around its text, and the oldest has no leading CR LF because the log
    // was empty when it was written.
    EXPECT_EQ(log.LogText(),
              "\r\n\r\n"
              "\r\n文件《a.c》分析完成\r\n"
              "开始对文件《a.c》进行阶段1分析......\r\n");
    EXPECT_EQ(log.AnalysedFileCount(), 1);
    log.Handle(WM_ANLY_PROGRESS, 0, 1);
    EXPECT_EQ(log.AnalysedFileCount(), 1) << "a reused file is not analysed";
}

TEST(LoadLogProgress, PostedCodesShowTheFileTheyWerePostedFor) {
    LoadLog log("/nonexistent", 0);
    // The worker posts for a.c and has already gone on to b.c when the receiver runs.
    log.NotePosted(WM_ANLY_PROGRESS, 7, 1, "a.c");
    // The notes are taken in the order they were made, so the first Handle below must show a.c
    // even though BeginFile has already moved on to b.c.
    log.NotePosted(WM_ANLY_PROGRESS, 0, 0, "b.c");
    log.BeginFile("b.c", "/nonexistent/b");
    log.Handle(WM_ANLY_PROGRESS, 7, 1);
    EXPECT_EQ(log.LogText(), "《a.c》文件中相关信息提取完成！\r\n");
    log.Handle(WM_ANLY_PROGRESS, 0, 0);
    EXPECT_EQ(log.CurrentFileText(), "b.c");
    log.Handle(WM_ANLY_PROGRESS, 1, 0);  // sent by srcparse: the file it parses
    // Only the top of the log is compared, since the two earlier entries remain underneath.
    const std::string sent = "\r\n开始对文件《b.c》进行阶段2分析";
    EXPECT_EQ(log.LogText().substr(0, sent.size()), sent);
}

// The loading dialog answers srcparse's progress at once and handles it later: the entry
// shows the file the worker announced when srcparse sent it. The worker still waits for the
// errors, which it reads back after the parse, and for the end of reformatting (3, 0), whose
// .fnm is read while srcparse waits.
TEST(LoadLogProgress, SentCodesAnsweredAtOnceShowTheFileTheyWereSentFor) {
    struct Case {
        unsigned msg;
        std::uintptr_t code;
        std::intptr_t value;
        bool atOnce;
    };
    // Code 3 shows that the value counts as well: 1500 is a line count and may wait, while 0 may
    // not.
    const Case cases[] = {
        {WM_ANLY_PROGRESS, 1, 0, true},  {WM_ANLY_PROGRESS, 2, 500, true}, {WM_ANLY_PROGRESS, 3, 1500, true},
        {WM_ANLY_PROGRESS, 5, 3, true},  {WM_ANLY_PROGRESS, 3, 0, false},  {WM_ANLY_ERROR, 1, 0, false},
        {WM_ANLY_ERROR, 2, 1, false},    {WM_ANLY_ERROR, 0, 0, false},
    };
    for (const Case& one : cases) {
        LoadLog log("/nonexistent", 0);
        log.BeginFile("a.c", "/nonexistent/a");
        const std::optional<long> answer = log.AnswerSentAtOnce(one.msg, one.code, one.value);
        // An empty optional means that the sender has to wait until the message is really handled.
        EXPECT_EQ(answer.has_value(), one.atOnce) << one.msg << " " << one.code << " " << one.value;
        if (answer) {
            EXPECT_EQ(*answer, 1);
        }
    }
    LoadLog log("/nonexistent", 0);
    log.BeginFile("a.c", "/nonexistent/a");
    // Both messages have the same code and value, so nothing but the order of the notes can tell
    // a.c from b.c.
    ASSERT_TRUE(log.AnswerSentAtOnce(WM_ANLY_PROGRESS, 1, 0));
    log.BeginFile("b.c", "/nonexistent/b");
    ASSERT_TRUE(log.AnswerSentAtOnce(WM_ANLY_PROGRESS, 1, 0));
    log.Handle(WM_ANLY_PROGRESS, 1, 0);
    log.Handle(WM_ANLY_PROGRESS, 1, 0);
    const std::string text = log.LogText();
    const std::size_t b = text.find("《b.c》");
    const std::size_t a = text.find("《a.c》");
    ASSERT_NE(a, std::string::npos) << text;
    ASSERT_NE(b, std::string::npos) << text;
    // The newest entry is on top, so b.c above a.c shows that the first Handle took the a.c note.
    EXPECT_LT(b, a) << "the later file's entry on top";
}

std::string FnmLine(int number, const std::string& name) {
    FunNameData function;
    function.ordinal = number;
    function.name = name;
    function.text2 = "int";
    // The parameter types are handed over beside the record, not as a field of it. Formatting
    // through the kFnm layout keeps the test data in step with that layout.
    return model::auxformat::FormatRecord(model::auxformat::layouts::kFnm, function, {{"paramTypes", "int"}}) + "\n";
}

TEST(LoadLogProgress, FunctionNumbersAreNamedFromTheFnmReadAtTheEndOfReformatting) {
    TestFolder program;
    program.Write("auxfiles/a.fnm", FnmLine(1, "first") + FnmLine(2, "second"));
    LoadLog log(program.Path(), 0);
    // The second argument is a path without extension; the log adds .fnm to it and so finds the
    // file written above.
    log.BeginFile("a.c", program.Below("auxfiles/a"));
    log.Handle(WM_ANLY_PROGRESS, 5, 1);  // before the .fnm is read: no names yet
    EXPECT_EQ(log.LogText(), "开始对[编号:2]的函数中内容进行分析......\r\n\r\n\r\n");
    // This message triggers the reading of the .fnm file, which is why the names are there from
    // now on.
    log.Handle(WM_ANLY_PROGRESS, 3, 0);
    EXPECT_EQ(log.FunctionNames(), (std::map<int, std::string>{{1, "first"}, {2, "second"}}));
    struct Case {
        std::intptr_t number;
        std::string entry;
    };
    // Value n ends function n and starts n + 1, and the names decide what is shown. For 1 both are
    // known, so both parts appear; for 2 there is no function 3, so only the end of second is
    // told; for 7 neither is known, and the start of number 8 is given without a name.
    const Case cases[] = {
        {1, "开始对[编号:2名称:second]的函数中内容进行分析......\r\n\r\n[first]分析完成;"},
        {2, "[second]分析完成;"},
        {7, "开始对[编号:8]的函数中内容进行分析......\r\n\r\n"},
    };
    for (const Case& one : cases) {
        log.Handle(WM_ANLY_PROGRESS, 5, one.number);
        // The log is shared by the cases, so each entry lands on older text and begins with a CR
        // LF, hence the two extra characters.
        EXPECT_EQ(log.LogText().substr(0, one.entry.size() + 2), "\r\n" + one.entry) << one.number;
    }
}

TEST(LoadLogErrors, EachCodeChangesTheLogAsItsTableSays) {
    const std::string old = "正在初始化工程文件......\r\n";  // the log after one progress entry
    struct Case {
        std::uintptr_t code;
        std::intptr_t value;
        std::string log;
    };
    // Code 0 adds its text at the end, whereas codes 2, 3 and 5 write on top. Codes 3 and 5 write
    // for value 0 and leave the log alone for the other values tried here. Unlike an unknown
    // progress code, the unknown error codes 4 and 9 do not even add an empty entry.
    const Case cases[] = {
        {0, 0, old + "\r\n装载文件过程中发生错误。"},
        {0, 1, old},
        {2, 4, "\r\n预处理阶段发生错误！\r\n" + old},
        {3, 0, "\r\n格式化文件阶段发生《表达式解析》错误！\r\n" + old},
        {3, 1, old},
        {5, 0, "\r\n获取信息阶段发生《表达式解析》错误！\r\n" + old},
        {5, 2, old},
        {4, 0, old},
        {9, 0, old},
    };
    for (const Case& one : cases) {
        LoadLog fresh("/nonexistent", 0);
        // Some text must be there already, or an entry on top could not be told from one at the
        // end.
        fresh.Handle(WM_ANLY_PROGRESS, 6, 0);  // "正在初始化工程文件......\r\n"
        fresh.Handle(WM_ANLY_ERROR, one.code, one.value);
        EXPECT_EQ(fresh.LogText(), one.log) << one.code << "," << one.value;
    }
}

// The worker's error for a failed file carries why it failed, noted as it is posted; the
// log names the file and the reason after the designed text.
TEST(LoadLogErrors, AFailedFileGivesItsReasonWhenThePostSaysIt) {
    LoadLog log("/nonexistent", 0);
    // A third file is current while the errors are handled, so its name would show up if the notes
    // were ignored.
    log.BeginFile("src/late.c", "/nonexistent/aux/late");
    log.NotePosted(WM_ANLY_ERROR, 0, 0, "src/big.c", "over the line limit: 269395 lines, the limit is 100000 (_max_file_len)");
    // Without a reason the file is not named either, and the designed text stands alone.
    log.NotePosted(WM_ANLY_ERROR, 0, 0, "src/x.c");
    log.Handle(WM_ANLY_ERROR, 0, 0);
    log.Handle(WM_ANLY_ERROR, 0, 0);
    log.Handle(WM_ANLY_ERROR, 0, 0);  // not posted by the worker: the designed text alone
    // These errors are added at the end, so they read downwards in the order handled, with a CR LF
    // before each and none after the last.
    EXPECT_EQ(log.LogText(),
              "\r\n装载文件过程中发生错误。《src/big.c》：over the line limit: 269395 lines, the limit is 100000 "
              "(_max_file_len)"
              "\r\n装载文件过程中发生错误。"
              "\r\n装载文件过程中发生错误。");
}

TEST(LoadLogErrors, MissingIncludeNamesTheFileAndThePolicy) {
    TestFolder program;
    // The name is the first line alone, without its CR; the second line must not reach the log.
    program.Write("linclude.err", "missing/header.h\r\nsecond line\n");
    // The constructor's second argument picks the closing words: 0 says that the analysis stops, 1
    // that it goes on.
    LoadLog stop(program.Path(), 0);
    stop.Handle(WM_ANLY_ERROR, 1, 0);
    EXPECT_EQ(stop.LogText(), "\r\n缺少包含文件【missing/header.h】,或者该包含文件中包含有找不到的.h文件。\r\n文件分析过程终止！");
    LoadLog goOn(program.Path(), 1);
    goOn.Handle(WM_ANLY_ERROR, 1, 5);
    EXPECT_EQ(goOn.LogText(), "\r\n缺少包含文件【missing/header.h】,或者该包含文件中包含有找不到的.h文件。\r\n\r\n继续分析文件......");
    TestFolder empty;
    // With no linclude.err to read, the message is still written, with an empty name between the
    // brackets.
    LoadLog noFile(empty.Path(), 1);
    noFile.Handle(WM_ANLY_ERROR, 1, 0);
    const std::string emptyName = "\r\n缺少包含文件【】";
    EXPECT_EQ(noFile.LogText().substr(0, emptyName.size()), emptyName);
}

TEST(LoadLogSummary, ALongLogBecomesTheSummaryWithLaterEntriesAbove) {
    LoadLog log("/nonexistent", 0);
    // In UTF-8 an entry is 33 bytes of text with 4 bytes of line breaks, 2 for the first one, so
    // the log reaches 18498 bytes, enough to be shortened.
    for (int i = 0; i < 500; ++i) {
        log.Handle(WM_ANLY_PROGRESS, 6, 0);
    }
    log.ShortenIfLong(12);
    const std::string summary = "已经解析完成《12》个文件，继续解析......";
    EXPECT_EQ(log.LogText(), summary);
    log.Handle(WM_ANLY_PROGRESS, 8, 0);
    EXPECT_EQ(log.LogText(), "\r\n正在提取文件调用关系......\r\n" + summary);
    // The summary with one entry above it is below the limit, so the count stays 12 and does not
    // become 13.
    log.ShortenIfLong(13);
    EXPECT_EQ(log.LogText(), "\r\n正在提取文件调用关系......\r\n" + summary) << "a short log stays";
}

// The worker shortens the log while messages it sent or posted before may still wait for the
// receiver: the shortening drops their entries too, as it would had they been handled first.
TEST(LoadLogSummary, TheShorteningComesAfterTheMessagesNotedBeforeIt) {
    LoadLog log("/nonexistent", 0);
    for (int i = 0; i < 500; ++i) {
        log.Handle(WM_ANLY_PROGRESS, 6, 0);
    }
    const std::string longLog = log.LogText();
    log.BeginFile("a.c", "/nonexistent/a");
    // Two messages are now outstanding, one answered at once and one posted, so both ways of
    // noting hold back the shortening.
    ASSERT_TRUE(log.AnswerSentAtOnce(WM_ANLY_PROGRESS, 2, 500));
    log.NotePosted(WM_ANLY_PROGRESS, 7, 1, "a.c");
    log.ShortenIfLong(12);
    EXPECT_EQ(log.LogText(), longLog) << "not before the noted messages are handled";
    log.Handle(WM_ANLY_PROGRESS, 2, 500);
    // One note is still open, so the entry is added to the long log as usual.
    EXPECT_GT(log.LogText().size(), longLog.size());
    log.Handle(WM_ANLY_PROGRESS, 7, 1);
    const std::string summary = "已经解析完成《12》个文件，继续解析......";
    // Handling the last open note carries out the waiting request with its count of 12, and the
    // two entries just written go with the old text.
    EXPECT_EQ(log.LogText(), summary);
    log.Handle(WM_ANLY_PROGRESS, 8, 0);
    // Messages that come after the shortening are kept above the summary, so the request acts once
    // and does not linger.
    EXPECT_EQ(log.LogText(), "\r\n正在提取文件调用关系......\r\n" + summary);
}

}  // namespace KELVO_TEST_UNIT
