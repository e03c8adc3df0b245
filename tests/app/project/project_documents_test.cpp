/*
 * Checks how ProjectDocuments finds, creates, empties, sets aside and saves the two XML documents
 * of a project, the .prj and the .abs. The folder tests go through FolderProject::Open, which
 * makes the project folder before it opens both documents, and then compare the documents in
 * memory with the files on disk. Edits reach the disk through MarkModified followed by
 * SaveIfModified, so a test that leaves out the first expects no file. The last tests cover
 * single-file projects, refused roots and the static helpers for intermediate files.
 */
#include "app/project/project_documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/paths/aux_path.h"
#include "platform/files.h"
#include "project_test_folder.h"

namespace KELVO_TEST_UNIT {

using project::ProjectDocuments;
using project::SaveState;
using project_testing::TestFolder;

// The root element's attribute of a document, and its number of children.
std::string RootAttribute(CXmlDoc& document, const char* name) {
    // The cursor goes back to the start first, so the answer does not depend on where an earlier
    // call left it. "<no root>" keeps a missing root apart from a missing or empty attribute,
    // which both read as "".
    document.SetCursor(0, 0, 0);
    return document.SeekElement("Project") ? document.GetAttribute(name) : "<no root>";
}

int RootChildren(CXmlDoc& document) {
    document.SetCursor(0, 0, 0);
    // -1 sets a missing root apart from a root without children, which gives 0.
    if (!document.SeekElement("Project")) return -1;
    int count = 0;
    while (document.SeekChildElement()) ++count;
    return count;
}

void AddChild(CXmlDoc& document, const char* name) {
    document.SetCursor(0, 0, 0);
    document.SeekElement("Project");
    // Walks past the last child, so that the new element is appended behind the existing ones. The
    // change stays in memory until the test marks the documents modified and saves them.
    while (document.SeekChildElement()) {
    }
    document.AppendChildElement(name);
}

// Output and sources live in two separate folders. Members are initialised in the order they are
// declared, so sources must stay above root, which is built from it.
struct FolderProject {
    TestFolder program;
    TestFolder sources;
    std::string root = sources.Below("proj");
    std::string projectFolder;

    // May be called again on the same object to play a later run over the same folders. The checks
    // are EXPECT and not ASSERT because the ASSERT macros return without a value and do not
    // compile in a function that returns one.
    ProjectDocuments Open(bool reparse) {
        platform::CreateFolders(root);
        ProjectDocuments documents(program.Path(), root, reparse);
        projectFolder = documents.CreateProjectFolder();
        EXPECT_TRUE(documents.OpenProjectFile(projectFolder, ""));
        EXPECT_TRUE(documents.OpenAbstractFile(projectFolder, ""));
        return documents;
    }
};

TEST(ProjectDocuments, FolderProjectCreatesItsFolderAndFreshDocuments) {
    FolderProject project;
    ProjectDocuments documents = project.Open(false);
    // The last part of the root names everything: a root ending in "/proj" gives the folder "proj"
    // below the program folder, with proj.prj and proj.abs in it.
    EXPECT_EQ(project.projectFolder, project.program.Below("proj"));
    EXPECT_TRUE(platform::IsRegularFile(project.program.Below("proj/proj_prj_aux_incl.h")));
    EXPECT_TRUE(platform::IsDirectory(project.program.Below("proj/auxfiles")));
    EXPECT_EQ(documents.ProjectFilePath(), project.program.Below("proj/proj.prj"));
    EXPECT_EQ(documents.AbstractFilePath(), project.program.Below("proj/proj.abs"));
    EXPECT_EQ(RootAttribute(documents.ProjectDocument(), "Name"), "proj");
    EXPECT_EQ(RootAttribute(documents.ProjectDocument(), "SrcFolder"), project.root);
    EXPECT_EQ(RootAttribute(documents.ProjectDocument(), "IfComplate"), "") << "folder projects have none";
    EXPECT_EQ(RootAttribute(documents.AbstractDocument(), "Name"), "proj");
    // Nothing is written until a save.
    EXPECT_FALSE(platform::IsRegularFile(documents.ProjectFilePath()));
    documents.SaveIfModified();
    EXPECT_FALSE(platform::IsRegularFile(documents.ProjectFilePath())) << "nothing changed, nothing written";
    EXPECT_EQ(documents.ProjectSaveState(), SaveState::Unchanged);
}

TEST(ProjectDocuments, SecondOpenKeepsTheContentAndReparseStartsAfresh) {
    FolderProject project;
    {
        ProjectDocuments documents = project.Open(false);
        AddChild(documents.ProjectDocument(), "FileInfo");
        AddChild(documents.AbstractDocument(), "File");
        // AddChild edits the documents directly; this call is what makes the next save write them.
        documents.MarkModified();
        documents.SaveIfModified();
        EXPECT_EQ(documents.ProjectSaveState(), SaveState::Saved);
    }
    {
        // The first ProjectDocuments is gone by now, so the one child in each document can only
        // come from the saved files.
        ProjectDocuments again = project.Open(false);
        EXPECT_EQ(RootChildren(again.ProjectDocument()), 1);
        EXPECT_EQ(RootChildren(again.AbstractDocument()), 1);
    }
    ProjectDocuments rebuilt = project.Open(true);
    // The deletion happens while opening, not at the next save, so no project file exists on disk
    // at this point.
    EXPECT_FALSE(platform::IsRegularFile(rebuilt.ProjectFilePath())) << "reparse deletes the old documents";
    EXPECT_FALSE(platform::IsRegularFile(rebuilt.AbstractFilePath()));
    EXPECT_EQ(RootChildren(rebuilt.ProjectDocument()), 0);
}

TEST(ProjectDocuments, DocumentsOfAnotherSourceFolderOfTheSameNameAreEmptied) {
    FolderProject project;
    const std::string prj = project.program.Below("proj/proj.prj");
    // The stored SrcFolder differs from the root being opened, which makes the content foreign.
    // Both children go and SrcFolder is replaced, while the surviving Name "kept" shows that the
    // root element itself is reused.
    project.program.Write("proj/proj.prj",
                          "<Project Name=\"kept\" SrcFolder=\"/elsewhere/proj\">\r\n<FileInfo/>\r\n<FileUseTree/>\r\n</Project>\r\n");
    ProjectDocuments documents = project.Open(false);
    EXPECT_EQ(RootAttribute(documents.ProjectDocument(), "SrcFolder"), project.root);
    EXPECT_EQ(RootAttribute(documents.ProjectDocument(), "Name"), "kept");
    EXPECT_EQ(RootChildren(documents.ProjectDocument()), 0);
}

TEST(ProjectDocuments, ExistingProjectFolderIsNotRepaired) {
    FolderProject project;
    // With the folder already there, CreateProjectFolder adds neither the header nor auxfiles, yet
    // both documents still open.
    platform::CreateFolders(project.program.Below("proj"));
    ProjectDocuments documents = project.Open(false);
    EXPECT_FALSE(platform::IsRegularFile(project.program.Below("proj/proj_prj_aux_incl.h")));
    EXPECT_FALSE(platform::IsDirectory(project.program.Below("proj/auxfiles")));
}

TEST(ProjectDocuments, DamagedDocumentIsKeptAsideAndAFreshOneTakesItsPlace) {
    FolderProject project;
    // FileInfo is never closed and the last tag lacks its bracket, so the text does not parse.
    const std::string damaged = "<Project Name=\"proj\"><FileInfo></Project";
    project.program.Write("proj/proj.abs", damaged);
    project.program.Write("proj/proj.abs.damaged", "an earlier one");
    ProjectDocuments documents = project.Open(false);
    // The name ending in ".damaged" is taken by the earlier copy, so this one gets ".2" and the
    // earlier copy stays as it was.
    const std::string copy = project.program.Below("proj/proj.abs.damaged.2");
    ASSERT_EQ(documents.DamagedCopies(), std::vector<std::string>{copy});
    EXPECT_EQ(platform::ReadFile(copy).value_or(""), damaged);
    EXPECT_EQ(platform::ReadFile(project.program.Below("proj/proj.abs.damaged")).value_or(""), "an earlier one");
    EXPECT_EQ(RootAttribute(documents.AbstractDocument(), "Name"), "proj");
    EXPECT_EQ(RootChildren(documents.AbstractDocument()), 0);
}

TEST(ProjectDocuments, FailedSavesAreNamedAndTheOtherDocumentIsStillWritten) {
    FolderProject project;
    ProjectDocuments documents = project.Open(false);
    // A folder where the project file should be: its save fails.
    platform::CreateFolders(documents.ProjectFilePath());
    // One call marks both documents, so both saves are attempted and each reports its own state.
    documents.MarkModified();
    documents.SaveIfModified();
    EXPECT_EQ(documents.FailedSaves(), std::vector<std::string>{documents.ProjectFilePath()});
    EXPECT_EQ(documents.ProjectSaveState(), SaveState::Failed);
    EXPECT_EQ(documents.AbstractSaveState(), SaveState::Saved);
    EXPECT_TRUE(platform::IsRegularFile(documents.AbstractFilePath()));
}

TEST(ProjectDocuments, SingleFileProjectLivesBesideItsIntermediateFiles) {
    TestFolder program;
    TestFolder sources;
    const std::string source = sources.Write("x/a.c", "int main(void) { return 0; }\n");
    // An empty root means a single-file project: "x/a.c" gives the name "a", and both documents go
    // to the shared auxfiles folder without the "x".
    ProjectDocuments documents(program.Path(), "", false);
    EXPECT_FALSE(documents.OpenProjectFile("", "")) << "no source, nothing to open";
    ASSERT_TRUE(documents.OpenProjectFile("", source));
    ASSERT_TRUE(documents.OpenAbstractFile("", source));
    EXPECT_EQ(documents.ProjectFilePath(), program.Below("auxfiles/a.prj"));
    EXPECT_EQ(documents.AbstractFilePath(), program.Below("auxfiles/a.abs"));
    EXPECT_EQ(RootAttribute(documents.ProjectDocument(), "Name"), "a");
    EXPECT_EQ(RootAttribute(documents.ProjectDocument(), "SrcFolder"), "");
    EXPECT_EQ(RootAttribute(documents.ProjectDocument(), "IfComplate"), "0");
    EXPECT_EQ(RootAttribute(documents.AbstractDocument(), "IfComplate"), "");
}

TEST(ProjectDocuments, RootWithoutANameIsRefused) {
    // RootRefusal returns the reason as text, and an empty string for a root that is accepted. "/"
    // and "//" have no last part to name a project after.
    EXPECT_NE(ProjectDocuments::RootRefusal("/"), "");
    EXPECT_NE(ProjectDocuments::RootRefusal("//"), "");
    EXPECT_EQ(ProjectDocuments::RootRefusal("/src"), "");
    EXPECT_EQ(ProjectDocuments::RootRefusal(""), "") << "a single-file project has no root";
    TestFolder program;
    ProjectDocuments documents(program.Path(), "/", false);
    EXPECT_EQ(documents.CreateProjectFolder(), "");
    EXPECT_FALSE(documents.OpenProjectFile("", ""));
    EXPECT_TRUE(std::filesystem::is_empty(program.Path())) << "nothing written";
}

TEST(ProjectDocuments, AuxFolderAndHeaderAreMadeWhenMissing) {
    TestFolder program;
    // This is a path prefix, not a folder: the final "a" starts file names, so folders are made
    // only down to "deeper".
    const std::string auxBase = program.Below("proj/auxfiles/sub/deeper/a");
    ProjectDocuments::CreateAuxFolder(auxBase);
    EXPECT_TRUE(platform::IsDirectory(program.Below("proj/auxfiles/sub/deeper")));
    ProjectDocuments::CreateFileAuxHeader(auxBase);
    // The fallback "missing" tells a header that could not be read from one that exists and is
    // empty.
    EXPECT_EQ(platform::ReadFile(auxBase + "_file_aux_incl.h").value_or("missing"), "");
    platform::WriteFile(auxBase + "_file_aux_incl.h", "kept");
    ProjectDocuments::CreateFileAuxHeader(auxBase);
    EXPECT_EQ(platform::ReadFile(auxBase + "_file_aux_incl.h").value_or(""), "kept");
}

}  // namespace KELVO_TEST_UNIT
