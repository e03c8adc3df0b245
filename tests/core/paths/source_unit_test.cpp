#include "core/paths/source_unit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/paths/aux_path.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

namespace {

// A folder of its own below the temporary folder, removed with its files at the end.
class TempFolder {
public:
    TempFolder() : path(std::filesystem::temp_directory_path() / ("kelvo_unit_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Write(const std::string& name) const {
        const std::string file = (path / name).string();
        platform::WriteFile(file, "int a;\n");
        return file;
    }

private:
    std::filesystem::path path;
};

// Every field of the unit for a table of sources: the kinds of C, C++ and header files,
// the aux base with and without a root. The stages lay out a header as C.
TEST(SourceUnit, FieldsFollowThePathsAndTheExtension) {
    struct Case {
        const char* root;
        const char* source;
        const char* auxBase;
        int kind;
        int language;
    };
    const Case cases[] = {
        {"", "/src/main.c", "/prog/auxfiles/main", FILE_KIND_C, FILE_KIND_C},
        {"", "/src/main.C", "/prog/auxfiles/main", FILE_KIND_C, FILE_KIND_C},
        {"", "/src/w.cpp", "/prog/auxfiles/w", FILE_KIND_CPP, FILE_KIND_CPP},
        {"", "/src/w.CPP", "/prog/auxfiles/w", FILE_KIND_CPP, FILE_KIND_CPP},
        {"", "/src/w.cc", "/prog/auxfiles/w", FILE_KIND_CPP, FILE_KIND_CPP},
        {"", "/src/w.cxx", "/prog/auxfiles/w", FILE_KIND_CPP, FILE_KIND_CPP},
        {"", "/src/w.c++", "/prog/auxfiles/w", FILE_KIND_CPP, FILE_KIND_CPP},
        {"", "/src/util.h", "/prog/auxfiles/util", FILE_KIND_HEADER, FILE_KIND_C},
        {"", "/src/util.H", "/prog/auxfiles/util", FILE_KIND_HEADER, FILE_KIND_C},
        {"", "/src/util.hpp", "/prog/auxfiles/util", FILE_KIND_C, FILE_KIND_C},
        {"/work/proj", "/work/proj/main.c", "/prog/proj/auxfiles/main", FILE_KIND_C, FILE_KIND_C},
        {"/work/proj", "/work/proj/sub/w.cc", "/prog/proj/auxfiles/sub/w", FILE_KIND_CPP, FILE_KIND_CPP},
        {"/work/proj", "/work/proj/a/b/w.cxx", "/prog/proj/auxfiles/a/b/w", FILE_KIND_CPP, FILE_KIND_CPP},
        {"/work/proj/", "/work/proj/inc/util.h", "/prog/proj/auxfiles/inc/util", FILE_KIND_HEADER, FILE_KIND_C},
        {"/work/proj", "/elsewhere/x.cpp", "/prog/proj/auxfiles/x", FILE_KIND_CPP, FILE_KIND_CPP},
    };
    for (const Case& c : cases) {
        const SourceUnit unit = MakeSourceUnit(c.source, c.root, "/prog");
        EXPECT_EQ(unit.sourcePath, c.source) << c.source;
        EXPECT_EQ(unit.rootFolder, c.root) << c.source;
        EXPECT_EQ(unit.programFolder, "/prog") << c.source;
        EXPECT_EQ(unit.auxBase, c.auxBase) << c.root << " | " << c.source;
        EXPECT_EQ(unit.fileKind, c.kind) << c.source;
        EXPECT_EQ(LanguageOfKind(unit.fileKind), c.language) << c.source;
    }
}

// The unit's aux base is the one that GetAuxFilePath gives for the same sources on disk:
// a source that shares its stem with an earlier-ranked sibling keeps its whole file name.
TEST(SourceUnit, AuxBaseSeesTheSourcesBesideTheFile) {
    TempFolder folder;
    const std::string c = folder.Write("a.c");
    const std::string cpp = folder.Write("a.cpp");
    const std::string h = folder.Write("a.h");
    for (const std::string& source : {c, cpp, h}) {
        const SourceUnit unit = MakeSourceUnit(source, "", "/prog");
        EXPECT_EQ(unit.auxBase, GetAuxFilePath("", source, "/prog")) << source;
    }
    EXPECT_EQ(MakeSourceUnit(c, "", "/prog").auxBase, "/prog/auxfiles/a");
    EXPECT_EQ(MakeSourceUnit(cpp, "", "/prog").auxBase, "/prog/auxfiles/a.cpp");
    EXPECT_EQ(MakeSourceUnit(h, "", "/prog").auxBase, "/prog/auxfiles/a.h");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
