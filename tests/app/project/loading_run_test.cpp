#include "app/project/loading_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/project/loading_receiver.h"
#include "core/paths/aux_path.h"
#include "model/auxformat/layouts/layouts.h"
#include "model/auxformat/record_layout.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/window_registry.h"
#include "project_test_folder.h"

namespace KELVO_TEST_UNIT {

using project::FileOutcome;
using project::LoadingRun;
using project_testing::TestFolder;
using Kind = FileOutcome::Kind;

// The main intermediate file as far as the run reads it: the unit's file table.
std::string QkNaming(const std::map<int, std::string>& files) {
    std::string qk;
    int ordinal = 0;
    for (const auto& [number, path] : files) {
        qk += "\n" + model::auxformat::FormatRecord(model::auxformat::layouts::kLineFile,
                                                    {{"ordinal", ++ordinal}, {"key", number}, {"text", path}});
    }
    return qk + "\n";
}

// Stands in for srcparse: fails the chosen files, otherwise writes a .qk that names the
// source as file 1 and sends the preprocessing message as srcparse does.
struct StandInParser {
    std::set<std::string> failing;
    std::vector<std::string> calls;

    project::ReformFunction Function() {
        return [this](const char* source, const char* root, const char* program, int mode, int, int) {
            calls.push_back(source);
            EXPECT_EQ(mode, 1);
            platform::SendToTitle(platform::kLoadInfoWindow, platform::WM_ANLY_PROGRESS, 1, 0);
            if (failing.count(source) != 0) {
                platform::SendToTitle(platform::kLoadInfoWindow, platform::WM_ANLY_ERROR, 2, 0);
                return 0;
            }
            const std::string auxBase = GetAuxFilePath(root ? root : "", source, program);
            platform::CreateFolders(platform::ParentFolder(auxBase));
            platform::WriteFile(auxBase + ".qk", QkNaming({{0, "/usr/include/stdio.h"}, {1, source}}));
            return 1;
        };
    }
};

// The dialog's side, on a thread of its own: waits for the end message, then calls the end
// step as the dialog's handler does.
class Receiver : public project::LoadingReceiver {
public:
    using LoadingReceiver::LoadingReceiver;
    void RunToEnd(LoadingRun& run) {
        ASSERT_EQ(run.Start(), "");
        ASSERT_TRUE(WaitForEnd(std::chrono::seconds(60)));
        run.Finish();
    }
};

struct FolderRun {
    TestFolder program;
    TestFolder sources;
    std::string root = sources.Below("proj");
    StandInParser parser;

    std::string Source(const std::string& relative) { return sources.Write("proj/" + relative, "int x;\n"); }
};

TEST(LoadingRun, FolderRunParsesEachFileOnceAndListsTheFailedOnes) {
    FolderRun fixture;
    const std::string a = fixture.Source("a.c");
    const std::string b = fixture.Source("sub/b.cpp");
    const std::string c = fixture.Source("c.c");
    fixture.parser.failing = {b};
    LoadingRun run(fixture.program.Path(), fixture.parser.Function(), 0);
    run.SetOpenPath(fixture.root);
    run.SetSourceFiles({{a, 1}, {b, 2}, {c, 3}});
    run.SetMaxFileCount(50);
    std::vector<std::string> started;
    run.SetFileStarted([&started](int place, int total, const std::string& displayPath) {
        started.push_back(std::to_string(place) + "/" + std::to_string(total) + " " + displayPath);
    });
    Receiver receiver(run);
    receiver.RunToEnd(run);

    EXPECT_EQ(fixture.parser.calls, (std::vector<std::string>{a, c, b}));
    EXPECT_EQ(started, (std::vector<std::string>{"1/3 a.c", "2/3 c.c", "3/3 sub/b.cpp"}));
    const auto& outcomes = run.Outcomes();
    EXPECT_EQ(outcomes.at(a).kind, Kind::Parsed);
    EXPECT_EQ(outcomes.at(a).unitNumber, 1) << "the file table names the full path";
    EXPECT_EQ(outcomes.at(b).kind, Kind::Failed);
    EXPECT_EQ(outcomes.at(b).parseResult, 0);
    EXPECT_FALSE(outcomes.at(b).unitNumber.has_value()) << "a failed file is not loaded";
    EXPECT_EQ(run.GetFailedFiles(), (std::set<std::string>{b}));
    EXPECT_EQ(run.FilesLoaded(), 2);
    EXPECT_EQ(run.Log().AnalysedFileCount(), 2);
    EXPECT_FALSE(run.LimitReached());
    EXPECT_TRUE(receiver.Saw(platform::WM_ANLY_PROGRESS, 8, 0));
    EXPECT_TRUE(receiver.Saw(platform::WM_ANLY_PROGRESS, 8, -1));
    // The project folder with its header and auxfiles; the include header of every parsed
    // file, and nothing of the failed one: neither its header nor the folder made for it.
    EXPECT_TRUE(platform::IsRegularFile(fixture.program.Below("proj/proj_prj_aux_incl.h")));
    EXPECT_TRUE(platform::IsRegularFile(outcomes.at(a).auxBasePath + "_file_aux_incl.h"));
    EXPECT_EQ(outcomes.at(b).auxBasePath, fixture.program.Below("proj/auxfiles/sub/b"));
    EXPECT_FALSE(platform::IsRegularFile(outcomes.at(b).auxBasePath + "_file_aux_incl.h"));
    EXPECT_FALSE(platform::IsDirectory(fixture.program.Below("proj/auxfiles/sub")));
    EXPECT_TRUE(platform::IsDirectory(fixture.program.Below("proj/auxfiles")));
    // The loaded files entered the documents, which the end step wrote.
    EXPECT_EQ(run.Documents()->ProjectSaveState(), project::SaveState::Saved);
    EXPECT_EQ(run.GetProjectFileTable(), (std::map<int, std::string>{{20001, a}, {20002, c}}));
    EXPECT_TRUE(run.FindWholePath(c));
    EXPECT_FALSE(run.FindWholePath(b));
    const std::string log = run.Log().LogText();
    EXPECT_NE(log.find("文件《c.c》分析完成"), std::string::npos);
    EXPECT_NE(log.find("\r\n装载文件过程中发生错误。"), std::string::npos);
    EXPECT_NE(log.find("开始对文件《sub/b.cpp》进行阶段2分析"), std::string::npos) << "sent texts name the file";
    EXPECT_NE(log.find("《sub/b.cpp》"), std::string::npos);
    EXPECT_EQ(log.find("《a.c》文件中相关信息提取完成！"), log.rfind("《a.c》文件中相关信息提取完成！"));
}

// Stands in for srcparse on a source it fails: sends the error codes of the case (writing
// linclude.err first for a missing include, as srcparse does) and returns 0.
// With code 2 it sends why (parseFailure), writing the cycle to linclude.err for an include
// cycle.
struct FailingParser {
    std::vector<int> codes;
    std::string missingInclude;
    std::intptr_t parseFailure = 0;
    int calls = 0;

    project::ReformFunction Function() {
        return [this](const char*, const char*, const char* program, int, int, int) {
            ++calls;
            for (int code : codes) {
                if (code == 1) platform::WriteFile(platform::JoinPath(program, "linclude.err"), missingInclude + "\n");
                if (code == 2 && parseFailure == project::kParseFailedIncludeCycle) {
                    platform::WriteFile(platform::JoinPath(program, "linclude.err"), "x.c > a.h > x.c\n");
                }
                platform::SendToTitle(platform::kLoadInfoWindow, platform::WM_ANLY_ERROR, code,
                                      code == 2 ? parseFailure : 0);
            }
            return 0;
        };
    }
};

// A file that cannot be read, or that is no text (srcparse takes a binary file for parsed),
// is not handed to srcparse; the rest are named from what srcparse reported.
TEST(LoadingRunFailures, EachFailedSourceIsNamedWithItsReason) {
    struct Case {
        const char* name;
        std::string text;  // no text: the source does not exist
        std::vector<int> codes;
        std::string expected;
        int parses;
        std::intptr_t parseFailure = 0;  // the value srcparse sends with code 2
    };
    const Case cases[] = {
        {"gone", "", {2}, "unreadable: No such file or directory", 0},
        {"binary", std::string("int a;\0\x7f", 8), {}, "not text: the file holds a zero byte", 0},
        {"long", "a\nb\nc\nd\ne", {2}, "over the line limit: 5 lines, the limit is 4 (_max_file_len)", 1},
        {"at the limit", "#include \"mylib/env.h\"\nb\nc\nd\n", {1, 2}, "missing include file mylib/env.h", 1},
        {"checker", "int a;\n", {5}, "the rule checker could not read it", 1},
        {"stage", "int a;\n", {2}, "preprocessing or reformatting failed", 1},
        {"include cycle", "int a;\n", {2}, "include cycle: x.c > a.h > x.c", 1, project::kParseFailedIncludeCycle},
        {"name too long", "int a;\n", {2},
         "name too long: the names of its intermediate files and reports would pass the system's limit of 255 bytes", 1,
         project::kParseFailedNameTooLong},
        {"silent", "int a;\n", {}, "the parse failed", 1},
    };
    for (const Case& one : cases) {
        FolderRun fixture;
        fixture.program.Write("kelvo.ini", "_max_file_len=4\n");
        const std::string source = fixture.sources.Below("proj/x.c");
        if (std::string(one.name) != "gone") fixture.sources.Write("proj/x.c", one.text);
        FailingParser parser{one.codes, "mylib/env.h", one.parseFailure};
        LoadingRun run(fixture.program.Path(), parser.Function(), 0);
        run.SetOpenPath(fixture.root);
        run.SetSourceFiles({{source, 1}});
        Receiver receiver(run);
        receiver.RunToEnd(run);
        EXPECT_EQ(run.Outcomes().at(source).kind, Kind::Failed) << one.name;
        EXPECT_EQ(run.Outcomes().at(source).failureReason, one.expected) << one.name;
        EXPECT_EQ(parser.calls, one.parses) << one.name;
        EXPECT_FALSE(platform::IsRegularFile(run.Outcomes().at(source).auxBasePath + "_file_aux_incl.h")) << one.name;
        EXPECT_TRUE(receiver.Saw(platform::WM_ANLY_ERROR, 0, 0)) << one.name;
        // The loading log gives the same reason, with the file.
        EXPECT_NE(run.Log().LogText().find("\r\n装载文件过程中发生错误。《x.c》：" + one.expected), std::string::npos)
            << one.name << ": " << run.Log().LogText();
    }
}

TEST(LoadingRun, LimitStopsAfterTheLastCountedFileAndSkipsTheRest) {
    FolderRun fixture;
    const std::string a = fixture.Source("a.c");
    const std::string b = fixture.Source("b.c");
    const std::string c = fixture.Source("c.c");
    fixture.parser.failing = {a};  // a failed file does not count
    LoadingRun run(fixture.program.Path(), fixture.parser.Function(), 0);
    run.SetOpenPath(fixture.root);
    run.SetSourceFiles({{a, 1}, {b, 2}, {c, 3}});
    run.SetMaxFileCount(1);
    std::string shown;
    run.SetLimitConfirmation([&shown](const std::string& text) { shown = text; });
    Receiver receiver(run);
    receiver.RunToEnd(run);
    EXPECT_EQ(shown, LoadingRun::kLimitMessage);
    EXPECT_TRUE(run.LimitReached());
    EXPECT_EQ(run.Outcomes().at(a).kind, Kind::Failed);
    EXPECT_EQ(run.Outcomes().at(b).kind, Kind::Parsed);
    EXPECT_EQ(run.Outcomes().at(c).kind, Kind::Skipped);
    EXPECT_FALSE(receiver.Saw(platform::WM_ANLY_PROGRESS, 8, 0)) << "no file-use tree after the limit";
}

TEST(LoadingRun, TenthLoadedFileSavesBothDocumentsThoughNothingChanged) {
    FolderRun fixture;
    project::SourceFileSet files;
    for (int i = 0; i < 10; ++i) {
        files.emplace(fixture.Source("f" + std::to_string(i) + ".c"), i + 1);
    }
    LoadingRun run(fixture.program.Path(), fixture.parser.Function(), 0);
    run.SetOpenPath(fixture.root);
    run.SetSourceFiles(files);
    Receiver receiver(run);
    receiver.RunToEnd(run);
    EXPECT_TRUE(platform::IsRegularFile(fixture.program.Below("proj/proj.prj")));
    EXPECT_TRUE(platform::IsRegularFile(fixture.program.Below("proj/proj.abs")));
    EXPECT_TRUE(run.Documents()->FailedSaves().empty());
}

// Saved at every tenth file, the whole documents would cost the square of the file count:
// after the tenth the gap doubles, and the end of the run saves them once more.
TEST(LoadingRun, DocumentsAreSavedAtDoublingFileCountsAndAtTheEnd) {
    FolderRun fixture;
    project::SourceFileSet files;
    for (int i = 0; i < 45; ++i) {
        files.emplace(fixture.Source("f" + std::to_string(i) + ".c"), i + 1);
    }
    LoadingRun run(fixture.program.Path(), fixture.parser.Function(), 0);
    run.SetOpenPath(fixture.root);
    run.SetSourceFiles(files);
    std::vector<int> projectSaves;
    run.SetSaveObserver([&run, &projectSaves](const std::string& path) {
        if (path.ends_with(".prj")) projectSaves.push_back(run.FilesLoaded());
    });
    Receiver receiver(run);
    receiver.RunToEnd(run);
    EXPECT_EQ(projectSaves, (std::vector<int>{10, 20, 40, 45}));
    EXPECT_TRUE(run.Documents()->FailedSaves().empty());
}

TEST(LoadingRun, SingleFileProjectShowsTheFullPathFirstAndMakesNoAuxFolders) {
    TestFolder program;
    TestFolder sources;
    const std::string source = sources.Write("x/a.c", "int x;\n");
    StandInParser parser;
    LoadingRun run(program.Path(), parser.Function(), 0);
    run.SetSourceFiles({{source, 0}});
    Receiver receiver(run);
    receiver.RunToEnd(run);
    EXPECT_EQ(receiver.FirstCurrentFile(), source) << "the whole path until the first message";
    EXPECT_EQ(run.Log().CurrentFileText(), "a.c");
    EXPECT_EQ(run.Outcomes().at(source).kind, Kind::Parsed);
    EXPECT_EQ(run.GetProjectFilePath(), program.Below("auxfiles/a.prj"));
    EXPECT_FALSE(receiver.Saw(platform::WM_ANLY_PROGRESS, 8, 0));
    EXPECT_FALSE(platform::IsDirectory(program.Below("a"))) << "no project folder";
}

// Single-file projects keep their results by the source's stem: /x/a.c and /y/a.c share
// auxfiles/a.*. The results are reused only when the .qk is the file's own.
TEST(LoadingRun, SingleFileResultsOfAnotherSourceOfTheSameStemAreNotReused) {
    TestFolder program;
    TestFolder sources;
    const std::string x = sources.Write("x/a.c", "int x;\n");
    const std::string y = sources.Write("y/a.c", "int y;\n");
    const std::string auxBase = GetAuxFilePath("", x, program.Path());
    ASSERT_EQ(auxBase, GetAuxFilePath("", y, program.Path()));
    // An earlier run of /y/a.c left its .qk; the shared abstract names /x/a.c from before.
    program.Write("auxfiles/a.qk", QkNaming({{1, y}}));
    program.Write("auxfiles/a.abs", "<Project Name=\"a\" SrcFolder=\"\">\r\n<File WholePath=\"" + x + "\"/>\r\n</Project>\r\n");
    {
        StandInParser parser;
        LoadingRun run(program.Path(), parser.Function(), 0);
        run.SetSourceFiles({{x, 0}});
        Receiver receiver(run);
        receiver.RunToEnd(run);
        EXPECT_EQ(run.Outcomes().at(x).kind, Kind::Parsed) << "y's results must not stand for x";
        EXPECT_EQ(parser.calls, std::vector<std::string>{x});
    }
    // Now the .qk is x's own: reused, nothing parsed or counted.
    StandInParser parser;
    LoadingRun run(program.Path(), parser.Function(), 0);
    run.SetSourceFiles({{x, 0}});
    Receiver receiver(run);
    receiver.RunToEnd(run);
    EXPECT_EQ(run.Outcomes().at(x).kind, Kind::Reused);
    EXPECT_TRUE(parser.calls.empty());
    EXPECT_EQ(run.FilesLoaded(), 0);
    EXPECT_NE(run.Log().LogText().find("文件《a.c》装载完成"), std::string::npos);
    // With reparse the file is parsed again whatever lies there.
    StandInParser again;
    LoadingRun reparse(program.Path(), again.Function(), 0);
    reparse.SetSourceFiles({{x, 0}});
    reparse.SetReparse(1);
    Receiver third(reparse);
    third.RunToEnd(reparse);
    EXPECT_EQ(reparse.Outcomes().at(x).kind, Kind::Parsed);
}

// Every source loads as a C file whatever its extension: a C++ source and a header handed
// to the run enter the database like a C source.
TEST(LoadingRun, HeaderAndCppSourceLoadLikeACFile) {
    FolderRun fixture;
    const std::string a = fixture.Source("a.c");
    const std::string b = fixture.Source("b.cpp");
    const std::string c = fixture.Source("c.h");
    LoadingRun run(fixture.program.Path(), fixture.parser.Function(), 0);
    run.SetOpenPath(fixture.root);
    run.SetSourceFiles({{a, 1}, {b, 2}, {c, 3}});
    Receiver receiver(run);
    receiver.RunToEnd(run);
    for (const std::string& source : {a, b, c}) {
        EXPECT_EQ(run.Outcomes().at(source).unitNumber, 1) << source;
        EXPECT_TRUE(run.FindWholePath(source)) << source;
    }
    EXPECT_EQ(run.GetProjectFileTable(), (std::map<int, std::string>{{20001, a}, {20002, b}, {20003, c}}));
}

TEST(LoadingRun, RunThatChangedNothingWritesNoDocument) {
    TestFolder program;
    TestFolder sources;
    const std::string source = sources.Write("x/a.c", "int x;\n");
    StandInParser parser;
    parser.failing = {source};
    LoadingRun run(program.Path(), parser.Function(), 0);
    run.SetSourceFiles({{source, 0}});
    Receiver receiver(run);
    receiver.RunToEnd(run);
    EXPECT_EQ(run.Documents()->ProjectSaveState(), project::SaveState::Unchanged);
    EXPECT_FALSE(platform::IsRegularFile(run.GetProjectFilePath()));
}

// The file-use tree over runs of one folder project.
struct TreeRuns {
    FolderRun fixture;

    std::unique_ptr<LoadingRun> Run(const project::SourceFileSet& files, int reparse, int limit = 50) {
        auto run = std::make_unique<LoadingRun>(fixture.program.Path(), fixture.parser.Function(), 0);
        run->SetOpenPath(fixture.root);
        run->SetSourceFiles(files);
        run->SetReparse(reparse);
        run->SetMaxFileCount(limit);
        run->SetLimitConfirmation([](const std::string&) {});
        Receiver receiver(*run);
        receiver.RunToEnd(*run);
        return run;
    }
    std::string ProjectText() { return platform::ReadFile(fixture.program.Below("proj/proj.prj")).value_or(""); }
    // The tree's part of the saved project file; empty when it has none.
    std::string Tree() {
        const std::string text = ProjectText();
        const std::size_t start = text.find("<FileUseTree");
        if (start == std::string::npos) return {};
        return text.substr(start, text.find("</FileUseTree>") - start);
    }
    static int Count(const std::string& text, const std::string& what) {
        int count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
        return count;
    }
};

TEST(LoadingRunTree, ReusedRunKeepsTheTreeAndReparseReplacesIt) {
    TreeRuns runs;
    const std::string a = runs.fixture.Source("a.c");
    const std::string b = runs.fixture.Source("b.c");
    runs.Run({{a, 1}, {b, 2}}, 0);
    const std::string tree = runs.Tree();
    EXPECT_NE(tree.find("Path=\"" + b + "\""), std::string::npos);
    EXPECT_NE(runs.ProjectText().find("IfComplete=\"1\""), std::string::npos);
    const std::string before = runs.ProjectText();
    auto reused = runs.Run({{a, 1}, {b, 2}}, 0);
    EXPECT_EQ(reused->Outcomes().at(a).kind, Kind::Reused);
    EXPECT_EQ(reused->Outcomes().at(b).kind, Kind::Reused);
    EXPECT_EQ(runs.ProjectText(), before) << "nothing changed: nothing written";
    runs.Run({{a, 1}, {b, 2}}, 1);
    EXPECT_EQ(TreeRuns::Count(runs.ProjectText(), "<FileUseTree"), 1);
    EXPECT_EQ(runs.Tree(), tree);
}

// A stop asked while a file loads ends the run before the next one: the documents keep the
// files loaded, but the project is not complete and has no file-use tree, so its next run
// computes them again.
TEST(LoadingRunTree, StopEndsBetweenFilesAndLeavesTheProjectIncomplete) {
    TreeRuns runs;
    const std::string a = runs.fixture.Source("a.c");
    const std::string b = runs.fixture.Source("b.c");
    const std::string c = runs.fixture.Source("c.c");
    runs.Run({{a, 1}, {b, 2}, {c, 3}}, 0);
    ASSERT_NE(runs.ProjectText().find("IfComplete=\"1\""), std::string::npos);

    LoadingRun run(runs.fixture.program.Path(), runs.fixture.parser.Function(), 0);
    run.SetOpenPath(runs.fixture.root);
    run.SetSourceFiles({{a, 1}, {b, 2}, {c, 3}});
    run.SetReparse(1);
    run.SetFileStarted([&run](int place, int, const std::string&) {
        if (place == 1) run.RequestStop();  // while the first file loads
    });
    runs.fixture.parser.calls.clear();
    Receiver receiver(run);
    receiver.RunToEnd(run);

    EXPECT_TRUE(run.Stopped());
    EXPECT_EQ(runs.fixture.parser.calls, (std::vector<std::string>{a})) << "the file under way is finished";
    EXPECT_EQ(run.Outcomes().at(a).kind, Kind::Parsed);
    EXPECT_EQ(run.Outcomes().at(b).kind, Kind::Skipped);
    EXPECT_FALSE(receiver.Saw(platform::WM_ANLY_PROGRESS, 8, 0)) << "no file-use tree after a stop";
    EXPECT_TRUE(receiver.Saw(platform::WM_ANLY_DONE, 0, 0));
    // Parsing again starts the documents afresh: they hold the one file loaded.
    EXPECT_EQ(run.GetProjectFileTable(), (std::map<int, std::string>{{20001, a}}));
    EXPECT_EQ(runs.ProjectText().find("IfComplete=\"1\""), std::string::npos);
    EXPECT_EQ(runs.Tree(), "");
}

// A damaged .prj is set aside and written anew: the files whose results are reused must enter
// the new one, or the tree and the project run would see an empty project.
TEST(LoadingRunTree, DamagedProjectFileIsRebuiltWithEveryReusedFile) {
    TreeRuns runs;
    const std::string a = runs.fixture.Source("a.c");
    const std::string b = runs.fixture.Source("sub/b.c");
    runs.Run({{a, 1}, {b, 2}}, 0);
    const std::string prj = runs.fixture.program.Below("proj/proj.prj");
    platform::WriteFile(prj, "<Project Name=\"p1\"><FileInfo>");
    runs.fixture.parser.calls.clear();
    auto again = runs.Run({{a, 1}, {b, 2}}, 0);

    EXPECT_TRUE(runs.fixture.parser.calls.empty()) << "the earlier results serve";
    EXPECT_EQ(again->Outcomes().at(a).kind, Kind::Reentered);
    EXPECT_EQ(again->Outcomes().at(b).kind, Kind::Reentered);
    EXPECT_EQ(platform::ReadFile(prj + ".damaged").value_or(""), "<Project Name=\"p1\"><FileInfo>");
    EXPECT_EQ(again->GetProjectFileTable().size(), 2u);
    EXPECT_NE(runs.ProjectText().find("IfComplete=\"1\""), std::string::npos);
    EXPECT_NE(runs.Tree().find("Path=\"" + b + "\""), std::string::npos);
}

TEST(LoadingRunTree, FileAddedToTheProjectEntersTheTree) {
    TreeRuns runs;
    const std::string a = runs.fixture.Source("a.c");
    runs.Run({{a, 1}}, 0);
    const std::string b = runs.fixture.Source("b.c");
    runs.Run({{a, 1}, {b, 2}}, 0);
    EXPECT_NE(runs.Tree().find("Path=\"" + b + "\""), std::string::npos);
    EXPECT_EQ(TreeRuns::Count(runs.ProjectText(), "<FileUseTree"), 1);
}

// A run stopped at the limit builds no tree; the next run, which reuses every file, builds
// the first one, and it is saved with the mark.
TEST(LoadingRunTree, TreeFirstBuiltByAReusingRunIsSaved) {
    TreeRuns runs;
    const std::string a = runs.fixture.Source("a.c");
    auto stopped = runs.Run({{a, 1}}, 0, 1);
    EXPECT_TRUE(stopped->LimitReached());
    EXPECT_EQ(runs.Tree(), "");
    auto reused = runs.Run({{a, 1}}, 0);
    EXPECT_EQ(reused->Outcomes().at(a).kind, Kind::Reused);
    EXPECT_NE(runs.Tree().find("Path=\"" + a + "\""), std::string::npos);
    EXPECT_NE(runs.ProjectText().find("IfComplete=\"1\""), std::string::npos);
}

// A file of an earlier run that has to be parsed again and fails leaves both documents, as
// a load of the folder afresh would not list it; the tree and the mark follow.
TEST(LoadingRunTree, FileThatFailsNowLeavesTheDocuments) {
    TreeRuns runs;
    const std::string a = runs.fixture.Source("a.c");
    const std::string b = runs.fixture.Source("b.c");
    auto first = runs.Run({{a, 1}, {b, 2}}, 0);
    platform::RemoveFile(first->Outcomes().at(b).auxBasePath + ".qk");
    runs.fixture.parser.failing = {b};
    auto second = runs.Run({{a, 1}, {b, 2}}, 0);
    EXPECT_EQ(second->Outcomes().at(b).kind, Kind::Failed);
    EXPECT_EQ(second->RemovedFiles(), (std::set<std::string>{b}));
    EXPECT_TRUE(second->ProjectChanged());
    EXPECT_EQ(second->GetProjectFileTable(), (std::map<int, std::string>{{20001, a}}));
    EXPECT_FALSE(second->FindWholePath(b));
    EXPECT_EQ(runs.Tree().find("Path=\"" + b + "\""), std::string::npos);
    EXPECT_NE(runs.ProjectText().find("IfComplete=\"1\""), std::string::npos);
}

TEST(LoadingRunTree, SingleFileProjectHasNone) {
    TestFolder program;
    TestFolder sources;
    const std::string source = sources.Write("x/a.c", "int x;\n");
    StandInParser parser;
    LoadingRun run(program.Path(), parser.Function(), 0);
    run.SetSourceFiles({{source, 0}});
    Receiver receiver(run);
    receiver.RunToEnd(run);
    const std::string text = platform::ReadFile(run.GetProjectFilePath()).value_or("");
    EXPECT_NE(text.find("WholePath=\"" + source + "\""), std::string::npos);
    EXPECT_EQ(text.find("FileUseTree"), std::string::npos);
    EXPECT_EQ(text.find("IfComplete=\"1\""), std::string::npos);
}

TEST(LoadingRun, RootWithoutANameIsRefusedBeforeAnythingIsWritten) {
    TestFolder program;
    StandInParser parser;
    LoadingRun run(program.Path(), parser.Function(), 0);
    run.SetOpenPath("/");
    EXPECT_NE(run.Start(), "");
    EXPECT_TRUE(std::filesystem::is_empty(program.Path()));
}

// A single file is taken by its extension: a source's, a header's or a Java source's; any
// other (a README.md) is refused before anything is written, naming the extensions taken.
TEST(LoadingRun, SingleFileWithoutASourcesExtensionIsRefused) {
    const std::string taken = " (a single file is taken with the extension .c, .C, .cpp, .CPP, .cc, .cxx, .c++, .h or .java)";
    const std::pair<const char*, std::string> cases[] = {
        {"README.md", "not a source file: README.md" + taken},
        {"notes", "not a source file: notes" + taken},
        {".c", "not a source file: .c" + taken},
        {"a.c", ""},
        {"a.c++", ""},
        {"a.h", ""},
        {"A.java", ""},
    };
    for (const auto& [name, expected] : cases) {
        TestFolder program;
        TestFolder sources;
        const std::string source = sources.Write(name, "int x;\n");
        StandInParser parser;
        LoadingRun run(program.Path(), parser.Function(), 0);
        run.SetSourceFiles({{source, 0}});
        Receiver receiver(run);
        const std::string refusal = run.Start();
        EXPECT_EQ(refusal, expected) << name;
        if (refusal.empty()) {
            EXPECT_TRUE(receiver.WaitForEnd(std::chrono::seconds(60))) << name;
            run.Finish();
        } else {
            EXPECT_TRUE(std::filesystem::is_empty(program.Path())) << name;
        }
    }
}

TEST(UnitFileNumber, FirstNumberWhoseFullPathIsTheSource) {
    struct Case {
        std::map<int, std::string> table;
        int number;
    };
    const Case cases[] = {
        {{{3, "/src/a.c"}, {7, "/src/a.c"}}, 3},
        {{{0, "/src/a.h"}, {1, "/src/./sub/../a.c"}}, 1},
        {{{1, "a.c"}}, -1},
        {{{1, "/src/A.c"}}, -1},
        {{}, -1},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(LoadingRun::GetFileIndex("/src/a.c", one.table), one.number);
    }
}

// A source that includes itself has an entry per reading of its text.
TEST(UnitFileNumber, EveryNumberWhoseFullPathIsTheSource) {
    struct Case {
        std::map<int, std::string> table;
        std::set<int> numbers;
    };
    const Case cases[] = {
        {{{3, "/src/a.c"}, {5, "/src/a.h"}, {7, "/src/a.c"}}, {3, 7}},
        {{{0, "/src/a.h"}, {1, "/src/./sub/../a.c"}, {2, "/src/a.c"}}, {1, 2}},
        {{{1, "/src/A.c"}, {2, "a.c"}}, {}},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(LoadingRun::GetFileNumbers("/src/a.c", one.table), one.numbers);
    }
}

// Documents of an earlier run whose files are reused as they stand.
TEST(ProjectQueries, FileTableAndWholePathFromTheDocuments) {
    FolderRun fixture;
    const std::string a = fixture.Source("a.c");
    const std::string b = fixture.Source("b.c");
    for (const std::string& source : {a, b}) {
        fixture.program.Write("proj/auxfiles/" + platform::FileName(source).substr(0, 1) + ".qk",
                              QkNaming({{1, source}}));
    }
    const std::string files = "<File WholePath=\"" + a + "\" Index=\"5\"/>\r\n<File WholePath=\"" + b +
                              "\" Index=\"x\"/>\r\n";
    fixture.program.Write("proj/proj.prj", "<Project Name=\"proj\" SrcFolder=\"" + fixture.root +
                                               "\">\r\n<FileInfo>\r\n" + files + "</FileInfo>\r\n</Project>\r\n");
    fixture.program.Write("proj/proj.abs",
                          "<Project Name=\"proj\" SrcFolder=\"" + fixture.root + "\">\r\n" + files + "</Project>\r\n");
    LoadingRun run(fixture.program.Path(), fixture.parser.Function(), 0);
    run.SetOpenPath(fixture.root);
    run.SetSourceFiles({{a, 1}, {b, 2}});
    Receiver receiver(run);
    receiver.RunToEnd(run);
    EXPECT_EQ(run.Outcomes().at(a).kind, Kind::Reused);
    EXPECT_EQ(run.GetProjectFileTable(), (std::map<int, std::string>{{20005, a}, {20000, b}}));
    EXPECT_TRUE(run.FindWholePath(a));
    EXPECT_FALSE(run.FindWholePath(fixture.root + "/A.c"));
    EXPECT_FALSE(run.FindWholePath(fixture.Source("c.c")));
}

TEST(ProjectQueries, NoFileInfoGivesAnEmptyTable) {
    FolderRun fixture;
    LoadingRun run(fixture.program.Path(), fixture.parser.Function(), 0);
    run.SetOpenPath(fixture.root);
    Receiver receiver(run);
    receiver.RunToEnd(run);
    EXPECT_TRUE(run.GetProjectFileTable().empty());
}

}  // namespace KELVO_TEST_UNIT
