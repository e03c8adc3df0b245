// Real system headers of this machine, preprocessed by our header preprocessor or by the
// system compiler (gcc -E -P) into _full.pre files, scan to their end with the
// declarations one expects of them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "parser/preprocess/header_preprocessor.h"
#include "parser/preprocess/header_test_util.h"
#include "parser/preprocess/declscan/decl_scanner.h"
#include "platform/files.h"
#include "scan_helper.h"

namespace KELVO_TEST_UNIT {

namespace {

using declscan_test::FindVar;
using declscan_test::TypedefNames;
using ::testing::Contains;

// Each test gets a folder of its own under the system's temporary directory, removed again when it
// ends. Preprocess fills it with compiler output and ScanFile reads that back.
class SystemHeaders : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers go into the name, so that test processes running side by side do not
        // write into each other's folder.
        folder = std::filesystem::temp_directory_path() / ("declscan_sys_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The overload with an error code does not throw on a file system error, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Writes the preprocessed header to NAME_full.pre; empty when the compiler is missing.
    std::string Preprocess(const std::string& header, const char* language) {
        // Only the last part of the path goes into the name: /usr/include/sys/stat.h as c++
        // becomes stat_c++_full.pre. Two headers with the same stem and language would share one
        // target.
        const std::string stem = std::filesystem::path(header).stem().string();
        const std::string target = (folder / (stem + "_" + language + "_full.pre")).string();
        // -P leaves out the line markers, and -x sets the language, which the .h ending would not
        // settle for C++.
        const std::string command = std::string("gcc -E -P -x ") + language + " " + header + " > " + target + " 2>/dev/null";
        // The shell creates the target before gcc runs, so the file exists even when gcc is
        // missing. The exit status has to be checked as well.
        if (std::system(command.c_str()) != 0 || !platform::IsRegularFile(target)) return std::string();
        return target;
    }

    declscan_test::ScanResult ScanFile(const std::string& path, int fileKind) {
        CDeclScanner scanner;
        // The kind is set before the scan. The callers pass 100 for text preprocessed as C and 101
        // for C++.
        scanner.SetFileKind(fileKind);
        const int result = scanner.ScanFullPreFile(path);
        return declscan_test::Take(scanner, result);
    }

    std::filesystem::path folder;
};

TEST_F(SystemHeaders, ScanToTheirEnd) {
    struct Case {
        const char* header;
        // A typedef that must be found after the scan. It may come from a nested header, as size_t
        // does for string.h.
        const char* typedefName;
    };
    const Case cases[] = {
        {"/usr/include/stdio.h", "FILE"},       {"/usr/include/unistd.h", "pid_t"},
        {"/usr/include/stdlib.h", "div_t"},     {"/usr/include/string.h", "size_t"},
        {"/usr/include/signal.h", "sigset_t"},  {"/usr/include/time.h", "time_t"},
        {"/usr/include/pthread.h", "pthread_t"}, {"/usr/include/sys/stat.h", "mode_t"},
        {"/usr/include/wchar.h", "wint_t"},     {"/usr/include/math.h", "float_t"},
    };
    int scanned = 0;
    for (const Case& c : cases) {
        if (!platform::IsRegularFile(c.header)) continue;
        for (auto [language, kind] : {std::pair{"c", 100}, std::pair{"c++", 101}}) {
            const std::string path = Preprocess(c.header, language);
            if (path.empty()) continue;
            auto r = ScanFile(path, kind);
            // Counted before the expectations, so a scan that fails is reported as a failure and
            // cannot end in the skip below.
            ++scanned;
            EXPECT_EQ(r.result, 1) << c.header;
            EXPECT_THAT(TypedefNames(r), Contains(c.typedefName)) << c.header << " as " << language;
        }
    }
    if (scanned == 0) GTEST_SKIP() << "no system compiler or headers";
}

TEST(SystemHeadersThroughHeaderPreprocessor, ScanToTheirEnd) {
    // No sys_incl.txt in the program folder, so every nested system header is read too.
    headerpp_test::TempTree tree;
    const std::string prog = tree.Folder("prog");
    const std::string main = tree.Write("src/main.c", "int main_line;\n");
    // On Debian-like systems part of the C library's headers lies in a folder named after the
    // architecture. Listing both lets the test run on x86-64 and on ARM64.
    headerpp_test::IncludeEnv include("/usr/include:/usr/include/x86_64-linux-gnu:/usr/include/aarch64-linux-gnu");
    struct Case {
        const char* header;
        const char* typedefName;
        // nullptr for a header without a variable to look for; the check is then left out.
        const char* variable;
    };
    const Case cases[] = {
        {"/usr/include/stdio.h", "FILE", "stdin"},
        {"/usr/include/unistd.h", "pid_t", "optarg"},
        {"/usr/include/stdlib.h", "div_t", nullptr},
        {"/usr/include/string.h", "locale_t", nullptr},
    };
    int scanned = 0;
    for (const Case& c : cases) {
        if (!platform::IsRegularFile(c.header)) continue;
        CPreprocessor pre;
        pre.SetMode(1);
        pre.SetProgramFolder(prog);
        pre.SetPaths(main, "", prog);
        // The scan below works on what this step wrote, so a failure here ends the test.
        ASSERT_EQ(pre.PreprocessFile(c.header), 1) << c.header;

        CDeclScanner scanner;
        scanner.SetSourcePath(main);
        scanner.SetFileKind(100);
        // The scanner gets the header's own path and the program folder, not the path of a .pre
        // file as in ScanFile.
        auto r = declscan_test::Take(scanner, scanner.ScanDeclarations(c.header, prog.c_str(), 0));
        ++scanned;
        EXPECT_EQ(r.result, 1) << c.header;
        EXPECT_THAT(TypedefNames(r), Contains(c.typedefName)) << c.header;
        if (c.variable != nullptr) {
            EXPECT_NE(FindVar(r, c.variable), nullptr) << c.header;
        }
    }
    if (scanned == 0) GTEST_SKIP() << "no system headers";
}

TEST_F(SystemHeaders, CppLibraryHeadersScanToTheirEnd) {
    // Templates, namespaces, operators and inline member functions in bulk.
    int scanned = 0;
    for (const char* header : {"vector", "map", "string"}) {
        const std::string source = (folder / (std::string(header) + ".cpp")).string();
        const std::string target = (folder / (std::string(header) + "_full.pre")).string();
        // The library headers have no fixed path, so a one-line source includes each and leaves
        // the search to g++.
        platform::WriteFile(source, std::string("#include <") + header + ">\n");
        const std::string command = "g++ -E -P -x c++ " + source + " > " + target + " 2>/dev/null";
        if (std::system(command.c_str()) != 0) continue;
        auto r = ScanFile(target, 101);
        ++scanned;
        EXPECT_EQ(r.result, 1) << header;
        // Which names turn up depends on the installed library, so the test only asks that there
        // are some.
        EXPECT_FALSE(r.structs.empty()) << header;
        EXPECT_FALSE(r.typedefs.empty()) << header;
    }
    if (scanned == 0) GTEST_SKIP() << "no system C++ compiler";
}

// The names expected here, _IO_FILE, _flags and __format, are those of glibc's stdio.h.
TEST_F(SystemHeaders, StdioDeclarations) {
    const std::string path = Preprocess("/usr/include/stdio.h", "c");
    if (path.empty()) GTEST_SKIP() << "no system compiler";
    auto r = ScanFile(path, 100);
    const VariantData* in = FindVar(r, "stdin");
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(in->isExtern);
    // The star of "extern FILE *stdin" is kept in the prefix, apart from the name.
    EXPECT_EQ(in->prefix, "*");
    EXPECT_EQ(in->kind, 1);
    bool ioFile = false;
    for (const StructData& s : r.structs) ioFile = ioFile || s.typeName == "_IO_FILE";
    EXPECT_TRUE(ioFile);
    const VariantData* flags = FindVar(r, "_flags");
    ASSERT_NE(flags, nullptr);
    // _flags is a member of _IO_FILE, and its kind 11 tells it from a variable at file scope such
    // as stdin with kind 1.
    EXPECT_EQ(flags->kind, 11);
    // Prototypes give no records, and nothing of a prototype leaks into one.
    EXPECT_EQ(FindVar(r, "printf"), nullptr);
    // __format is the parameter name in glibc's printf prototype; a record for it would mean that
    // parameters are taken for variables.
    EXPECT_EQ(FindVar(r, "__format"), nullptr);
    EXPECT_EQ(FindVar(r, "__attribute__"), nullptr);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
