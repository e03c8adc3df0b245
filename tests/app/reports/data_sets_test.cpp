/*
 * Pins down helpers the report steps rely on: the kind of a file by its extension, the base path
 * of its auxiliary files, loading without input, project violation entries and the switches in the
 * settings file. Expected values are literals, so a changed code or path rule shows up as a
 * failing row. The tests share no state; those that need files on disk make their own TestFolder,
 * the others pass paths that need not exist.
 */
#include "app/reports/data_sets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/reports/step_switches.h"
#include "app/rules/rules_test_folder.h"

namespace KELVO_TEST_UNIT {

TEST(DataSetFileKind, ByExtension) {
    // Spellings are matched as listed, without folding case: .cpp and .CPP give 101 but .Cpp falls
    // back to 100, while .h and .H both give 102. A bare ".cpp" and a dot in a folder name count
    // as no extension.
    const std::vector<std::pair<std::string, int>> cases{
        {"/s/a.CPP", 101}, {"/s/a.cpp", 101}, {"/s/a.Cpp", 100}, {"/s/a.hpp", 100}, {"/s/A.java", 103},
        {"/s/A.JAVA", 103}, {"/s/A.Java", 100}, {".cpp", 100},    {"/s/README", 100}, {"/s/a.cc", 101},
        {"/s/a.cxx", 101},  {"/s/a.c++", 101},  {"/s/a.h", 102},  {"/s/a.H", 102},    {"/s/a.c", 100},
        {"/s.d/file", 100},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(reports::GetFileKind(path), kind) << path;
}

TEST(DataSetAuxBase, ProjectFolderIsTheRoot) {
    const reports::RunFolders single{"", "/out", "/prog"};
    EXPECT_EQ(reports::GetAuxBasePath(single, "/src/a.c"), "/out/auxfiles/a");
    // The project folder's last component, src, goes below the output folder, and the path inside
    // the project, lib/a, follows auxfiles. Without a project the source's folder is dropped.
    const reports::RunFolders project{"/src", "/out", "/prog"};
    EXPECT_EQ(reports::GetAuxBasePath(project, "/src/lib/a.c"), "/out/src/auxfiles/lib/a");
}

TEST(DataSetLoading, MissingFilesGiveAnEmptyDataSet) {
    rules_testing::TestFolder folder;
    const reports::RunFolders folders{"", folder.Path(), folder.Path()};
    const auto loader = reports::LoadFileDataSet(folders, folder.Path() + "/none.c");
    ASSERT_TRUE(loader);
    EXPECT_TRUE(loader->GetFunctionMap().empty());
    // With no line table to consult, the line comes back unchanged.
    EXPECT_EQ(reports::GetSourceLine(folders, folder.Path() + "/none.c", 17), 17);
}

TEST(ProjectViolations, EntriesAsTheProjectChecksRecordThem) {
    struct Case {
        int sourceLine;
        int formattedLine;
        int storedSourceLine;
    };
    // Without intermediate files the line table lists no formatted line.
    const std::vector<Case> cases{{5, 40, 5}, {0, 0, 0}, {0, 40, 40}, {7, 0, 7}, {0, -3, 0}};
    const reports::RunFolders folders{"", "/nonexistent/out", "/nonexistent/prog"};
    for (const Case& c : cases) {
        reports::ProjectViolations violations;
        reports::AddProjectViolation(violations, folders, "/p/a.c", c.sourceLine, c.formattedLine, 1201, "msg");
        ASSERT_EQ(violations.size(), 1u);
        const ViolationEntry& entry = violations.begin()->second;
        EXPECT_EQ(violations.begin()->first, "/p/a.c");
        EXPECT_EQ(entry.sourceLine, c.storedSourceLine) << c.sourceLine << "/" << c.formattedLine;
        EXPECT_EQ(entry.line, c.formattedLine) << "kept, as the project checks keep it";
        EXPECT_EQ(entry.scopeId, 0);
        EXPECT_EQ(entry.kind, 101);
        EXPECT_EQ(entry.ruleId, 1201);
        EXPECT_EQ(entry.reserved, 0);
        EXPECT_EQ(entry.message, "msg");
        EXPECT_EQ(entry.fileName, "/p/a.c");
        EXPECT_EQ(entry.extraText, "");
    }
}

TEST(ProjectViolations, OneFileKeepsTheOrderAdded) {
    reports::ProjectViolations violations;
    const reports::RunFolders folders;
    reports::AddProjectViolation(violations, folders, "/p/b.c", 9, 0, 2, "second file");
    reports::AddProjectViolation(violations, folders, "/p/a.c", 30, 0, 5, "first");
    reports::AddProjectViolation(violations, folders, "/p/a.c", 10, 0, 3, "then");
    // Entries under an equal key keep their insertion order. The lines go from 30 down to 10, so
    // sorting by line would fail here.
    const auto [from, to] = violations.equal_range("/p/a.c");
    std::vector<std::string> messages;
    for (auto it = from; it != to; ++it) messages.push_back(it->second.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"first", "then"}));
}

TEST(StepSwitches, ReadFromTheSettingsFile) {
    rules_testing::TestFolder folder;
    EXPECT_EQ(reports::ReadStepSwitches(folder.Path()), reports::StepSwitches{});
    // Covers both line endings, a value other than 1 that still switches on, and a key that is no
    // switch.
    folder.Write("kelvo.ini", "_check_readable=1\r\n_check_maintainable=0\n_check_testable=2\n_max_file_len=9\n");
    EXPECT_EQ(reports::ReadStepSwitches(folder.Path()), (reports::StepSwitches{true, false, true, false}));
    // This replaces the whole file, so the switches it no longer names must read as off.
    folder.Write("kelvo.ini", "_check_syn_eva=1\n");
    EXPECT_EQ(reports::ReadStepSwitches(folder.Path()), (reports::StepSwitches{false, false, false, true}));
}

}  // namespace KELVO_TEST_UNIT
