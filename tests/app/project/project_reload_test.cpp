// Loading runs over a folder that changed between them, or whose documents were damaged,
// lost or cut off by a killed run: the project check and metrics afterwards are those of
// one load of the folder as it stands. Every project here is parsed by srcparse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/project/loading_run.h"
#include "model/xml/xml_doc.h"
#include "parsed_project.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

using project::FileOutcome;
using project_testing::ParsedProject;
using project_testing::ProjectResults;
using Kind = FileOutcome::Kind;
using RunOutcome = project::ProjectAnalyzer::RunOutcome;

// Three files that use each other a little, so the project has violations of several rules.
void WriteThreeFiles(const ParsedProject& project) {
    project.Write("a.c", "int a_global = 1;\nint b_func(void);\nint a_func(void) { return b_func() + a_global; }\n");
    project.Write("b.c", "extern int a_global;\nint b_func(void) { return a_global; }\n");
    project.Write("c.c", "int c_func(void) { return 3; }\nint main(void) { return c_func(); }\n");
}

constexpr const char* kAddedFile = "int d_func(void){return 8;} int d_global=9;\n";

bool IsWellFormedDocument(const std::string& path) {
    CXmlDoc document;
    return document.LoadFromFile(path) && document.IsWellFormed();
}

std::string Text(const std::string& path) { return platform::ReadFile(path).value_or(""); }

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Checked and counted once, then the folder changes and is loaded again without reparse:
// the next project run checks and counts again and agrees with a load of the new folder.
TEST(ProjectReload, ResultsFollowAFileAddedOrRemoved) {
    struct Case {
        const char* name;
        std::function<void(const ParsedProject&)> change;
        std::function<void(const ParsedProject&, const project::LoadingRun&, const ProjectResults&)> verify;
    };
    const std::vector<Case> cases{
        {"added", [](const ParsedProject& p) { p.Write("d.c", kAddedFile); },
         [](const ParsedProject& p, const project::LoadingRun& run, const ProjectResults& after) {
             EXPECT_EQ(run.Outcomes().at(p.Source("d.c")).kind, Kind::Parsed);
             EXPECT_EQ(run.Outcomes().at(p.Source("a.c")).kind, Kind::Reused);
             for (int rule : {1374, 1378, 1381}) EXPECT_TRUE(after.HasRule(rule, p.Source("d.c"))) << rule;
             EXPECT_EQ(after.counts.at(0), 4) << "SrcFileCount";
         }},
        {"removed", [](const ParsedProject& p) { p.Remove("c.c"); },
         [](const ParsedProject& p, const project::LoadingRun& run, const ProjectResults& after) {
             EXPECT_EQ(run.RemovedFiles(), (std::set<std::string>{p.Source("c.c")}));
             EXPECT_FALSE(after.HasRule(1378, p.Source("c.c")));
             EXPECT_EQ(after.counts.at(0), 2) << "SrcFileCount";
             EXPECT_EQ(Text(p.PrjPath()).find(p.Source("c.c")), std::string::npos);
             EXPECT_EQ(Text(p.AbsPath()).find(p.Source("c.c")), std::string::npos);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParsedProject project;
        WriteThreeFiles(project);
        project.Load();
        const ProjectResults before = project.RunProject();
        ASSERT_EQ(before.checkRun, RunOutcome::Checked);
        ASSERT_FALSE(before.violations.empty());
        ASSERT_EQ(project.RunProject().checkRun, RunOutcome::Loaded) << "stored once checked";

        c.change(project);
        const auto run = project.Load();
        EXPECT_TRUE(run->ProjectChanged());
        const ProjectResults after = project.RunProject();
        EXPECT_EQ(after.checkRun, RunOutcome::Checked);
        EXPECT_EQ(after.metricRun, RunOutcome::Checked) << "counted";
        c.verify(project, *run, after);
        const ProjectResults fresh = project.FreshResults();
        EXPECT_EQ(after.violations, fresh.violations);
        EXPECT_EQ(after.counts, fresh.counts);
        EXPECT_NE(Text(project.PrjPath()).find("IfComplete=\"1\""), std::string::npos);
    }
}

// A load that finds nothing changed keeps what the project runs stored.
TEST(ProjectReload, UnchangedFolderKeepsTheStoredResults) {
    ParsedProject project;
    WriteThreeFiles(project);
    project.Load();
    const ProjectResults first = project.RunProject();
    const auto run = project.Load();
    EXPECT_FALSE(run->ProjectChanged());
    const ProjectResults second = project.RunProject();
    EXPECT_EQ(second.checkRun, RunOutcome::Loaded);
    EXPECT_EQ(second.metricRun, RunOutcome::Loaded);
    EXPECT_EQ(second.violations, first.violations);
    EXPECT_EQ(second.counts, first.counts);
}

// A document that is damaged or lost while the other survives: every file enters the new
// one again from its intermediate files, and nothing stored for the old set of files stays.
TEST(ProjectReload, DamagedOrLostDocumentIsRebuiltWhole) {
    struct Case {
        const char* name;
        bool projectFile;  // the .prj, else the .abs
        bool damaged;      // replaced by a cut-off text, else removed
    };
    const std::vector<Case> cases{
        {"damaged .prj", true, true},
        {"lost .prj", true, false},
        {"damaged .abs", false, true},
        {"lost .abs", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParsedProject project;
        WriteThreeFiles(project);
        project.Load();
        const ProjectResults checked = project.RunProject();
        const std::string target = c.projectFile ? project.PrjPath() : project.AbsPath();
        if (c.damaged) {
            platform::WriteFile(target, "<Project Name=\"p1\"><FileInfo>");
        } else {
            platform::RemoveFile(target);
        }

        const auto run = project.Load();
        for (const auto& [source, outcome] : run->Outcomes()) {
            EXPECT_EQ(outcome.kind, Kind::Reentered) << source;
        }
        EXPECT_EQ(run->Documents()->DamagedCopies().size(), c.damaged ? 1u : 0u);
        const std::string prj = Text(project.PrjPath());
        const std::string abs = Text(project.AbsPath());
        for (const char* file : {"a.c", "b.c", "c.c"}) {
            EXPECT_EQ(Count(prj, "WholePath=\"" + project.Source(file) + "\""), 1) << file;
            EXPECT_EQ(Count(abs, "WholePath=\"" + project.Source(file) + "\""), 1) << file;
        }
        EXPECT_NE(prj.find("IfComplete=\"1\""), std::string::npos);
        const ProjectResults after = project.RunProject();
        EXPECT_EQ(after.checkRun, RunOutcome::Checked);
        EXPECT_EQ(after.violations, checked.violations);
        EXPECT_EQ(after.counts, checked.counts);
    }
}

// A run killed while it saves (here at the moment the new text of one document is complete
// beside it) leaves whole documents, and the next load makes them agree with the folder.
TEST(ProjectReloadDeathTest, LoadKilledAtItsSaveLeavesWholeDocuments) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const char* killedAt : {".prj", ".abs"}) {
        SCOPED_TRACE(killedAt);
        ParsedProject project;
        WriteThreeFiles(project);
        project.Load();
        project.RunProject();
        const std::string oldPrj = Text(project.PrjPath());
        const std::string oldAbs = Text(project.AbsPath());
        project.Write("d.c", kAddedFile);

        const std::string suffix = killedAt;
        EXPECT_EXIT(project.Load(project.Program(), 0,
                                 [&suffix](const std::string& path) {
                                     if (path.size() >= suffix.size() &&
                                         path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                                         std::_Exit(9);
                                     }
                                 }),
                    testing::ExitedWithCode(9), "");
        EXPECT_TRUE(IsWellFormedDocument(project.PrjPath()));
        EXPECT_TRUE(IsWellFormedDocument(project.AbsPath()));
        EXPECT_EQ(Text(project.AbsPath()), oldAbs) << "the .abs is saved after the .prj";
        if (suffix == ".prj") {
            EXPECT_EQ(Text(project.PrjPath()), oldPrj);
        }

        const auto next = project.Load();
        EXPECT_TRUE(next->Documents()->DamagedCopies().empty());
        const ProjectResults after = project.RunProject();
        EXPECT_EQ(after.checkRun, RunOutcome::Checked);
        const ProjectResults fresh = project.FreshResults();
        EXPECT_EQ(after.violations, fresh.violations);
        EXPECT_EQ(after.counts, fresh.counts);
    }
}

}  // namespace KELVO_TEST_UNIT
