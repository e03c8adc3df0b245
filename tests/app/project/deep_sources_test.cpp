// Legal code nested deeper than real code goes: conditions of 990 terms joined by one
// operator, 2,000 brackets, blocks and else-ifs. A whole load by srcparse on a worker with a
// 1 MB stack, what a desktop worker may get (and the sanitizers' frames are several times
// a release build's): no source may overflow it; one past a walk's bound fails alone, by
// name, and the load goes on. The load's own worker stack takes the 990 terms whole.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/project/loading_receiver.h"
#include "app/project/loading_run.h"
#include "parsed_project.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

using project::FileOutcome;
using project_testing::ParsedProject;
using project_testing::TestFolder;
using Kind = FileOutcome::Kind;

constexpr int kTerms = 990;
constexpr int kNesting = 2000;

std::string Joined(const std::string& format, const std::string& joint, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string term = format;
        term.replace(term.find('#'), 1, std::to_string(i));
        text += (i == 0 ? "" : joint) + term;
    }
    return text;
}

std::string Repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

struct DeepSource {
    const char* name;
    std::string text;
    bool parsedOnTheWorkersStack;  // whole on the load's own worker, not only on 1 MB
};

std::vector<DeepSource> DeepSources() {
    std::string elseIfs = "int e(int a)\n{\n    if (a == 0)\n    {\n        return 0;\n    }\n";
    for (int i = 1; i < kNesting; ++i) {
        elseIfs += "    else if (a == " + std::to_string(i) + ")\n    {\n        return " + std::to_string(i) + ";\n    }\n";
    }
    elseIfs += "    return -1;\n}\n";
    return {
        {"and990.c", "int f(int a)\n{\n    if (" + Joined("a > #", " && ", kTerms) + ")\n    {\n        return 1;\n    }\n    return 0;\n}\n",
         true},
        {"or990.c", "int g(int a)\n{\n    return " + Joined("a == #", " || ", kTerms) + ";\n}\n", true},
        {"brackets.c", "int k(int a)\n{\n    return " + Repeated("(", kNesting) + "a" + Repeated(")", kNesting) + ";\n}\n",
         false},
        {"blocks.c", "int m(int a)\n{\n" + Repeated("{\n", kNesting) + "a++;\n" + Repeated("}\n", kNesting) + "return a;\n}\n",
         false},
        {"elseif.c", elseIfs, false},
    };
}

// A whole loading run of the folder with the worker's stack of the given size.
std::unique_ptr<project::LoadingRun> LoadWithStack(const ParsedProject& project, const std::string& program,
                                                   std::size_t stackSize) {
    project::SourceFileSet files;
    int sequence = 0;
    project::CollectSourceFiles(project.Root(), {}, files, sequence);
    auto run = std::make_unique<project::LoadingRun>(program, ReformSrcFile, 1);
    run->SetOpenPath(project.Root());
    run->SetSourceFiles(files);
    run->SetMaxFileCount(1000);
    run->SetWorkerStackSize(stackSize);
    project::LoadingReceiver receiver(*run);
    EXPECT_EQ(run->Start(), "");
    EXPECT_TRUE(receiver.WaitForEnd(std::chrono::seconds(600)));
    run->Finish();
    return run;
}

TEST(DeepSources, A1MbWorkerStackLoadsTheProjectAndFailsOnlyWhatItCannotHold) {
    ParsedProject project;
    const std::string plain = project.Write("plain.c", "int plain(int a)\n{\n    return a + 1;\n}\n");
    for (const DeepSource& deep : DeepSources()) project.Write(deep.name, deep.text);

    for (const std::size_t stack : {std::size_t{1} << 20, platform::kWorkerStackSize}) {
        TestFolder program;
        ParsedProject::FillProgramFolder(program.Path());
        const auto run = LoadWithStack(project, program.Path(), stack);
        const auto& outcomes = run->Outcomes();
        EXPECT_EQ(outcomes.at(plain).kind, Kind::Parsed) << stack;
        for (const DeepSource& deep : DeepSources()) {
            const FileOutcome& outcome = outcomes.at(project.Source(deep.name));
            EXPECT_TRUE(outcome.kind == Kind::Parsed || outcome.kind == Kind::Failed) << deep.name;
            if (outcome.kind == Kind::Failed) {
                EXPECT_TRUE(run->GetFailedFiles().contains(project.Source(deep.name))) << deep.name << " failed unnamed";
            }
            if (stack == platform::kWorkerStackSize && deep.parsedOnTheWorkersStack) {
                EXPECT_EQ(outcome.kind, Kind::Parsed) << deep.name << " on the load's own worker";
            }
        }
        EXPECT_TRUE(platform::IsRegularFile(project.PrjPath(program.Path()))) << stack;
    }
}

}  // namespace KELVO_TEST_UNIT
