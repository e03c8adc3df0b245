/*
 * Checks that the application keeps numbers in C form although its environment asks for German,
 * and that its parse results do not depend on that environment. The first test shows that the
 * German locale really writes a comma, then that the process does not. The second parses a fixture
 * in this process, sets the output aside, has the separate probe program produce the same files
 * and compares the two sets byte for byte.
 */
#include "app/ui/shell/c_locale.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/project/loading_run.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "ui/loading_behind_dialog.h"
#include "ui/ui_test_folder.h"

namespace KELVO_TEST_UNIT {

constexpr const char* kGerman = "de_DE.UTF-8";

// Formats through snprintf, whose decimal mark follows the calling thread's current locale, so the
// text shows which locale is in force: "1.5" or "1,5".
std::string OneAndAHalf() {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return text;
}

// ctest starts the UI tests with LC_ALL=de_DE.UTF-8, where a number is written "1,5": the
// application object, made before the tests, took that locale and put the numbers back.
TEST(Locale, AfterTheStartNumbersAreWrittenAndReadInTheCLocaleUnderAGermanEnvironment) {
    const char* environment = std::getenv("LC_ALL");
    // Without this environment the checks below would pass even if the application never reset its
    // locale.
    ASSERT_TRUE(environment != nullptr && std::string(environment) == kGerman)
        << "run the UI tests through ctest, which sets LC_ALL=" << kGerman;
    locale_t german = newlocale(LC_ALL_MASK, kGerman, nullptr);
    ASSERT_NE(german, nullptr) << "the locale " << kGerman << " is missing: run scripts/setup.sh";
    // Switches this thread only, leaving the process-wide locale under test untouched. The check
    // before the restore is an EXPECT, since a failing ASSERT would return with the German locale
    // still in use.
    const locale_t previous = uselocale(german);
    EXPECT_EQ(OneAndAHalf(), "1,5") << "the environment's locale writes a comma";
    // Must come before freelocale(): a locale still in use may not be freed.
    uselocale(previous);
    freelocale(german);

    // A null locale name only queries the setting and changes nothing.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    EXPECT_EQ(OneAndAHalf(), "1.5");
    // With a comma as decimal mark, strtod would stop at the point and return 2, and atof would
    // give 0.
    EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
    EXPECT_EQ(std::atof("0.5"), 0.5);
    EXPECT_FALSE(std::isalpha(0xe4)) << "a byte above 127 is no letter";
}

// Every file below folder, by its path relative to it.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    return files;
}

// The probe's standard output; status gets its exit status.
std::string RunProbe(const std::vector<std::string>& arguments, int& status) {
    std::string command = platform::JoinPath(KELVO_PROGRAM_DIR, "probe");
    // The quotes keep a path with spaces one argument when the shell splits the command.
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // status is left as the caller set it. Both callers start from -1, so a probe that could not
    // be started fails their check for 0.
    if (pipe == nullptr) return output;
    char buffer[4096];
    // Reads to the end before pclose(), so a probe with much output is not held up by a full pipe.
    for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    const int result = pclose(pipe);
    // pclose() returns a wait status, not the exit code: a normal exit with 3 gives 3, an end by
    // signal gives -1.
    status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

// The program parses a source and writes its metric file as probe check and probe metrics
// do in a process that never left the C locale: the same files, byte for byte, among them
// _fun.met with its averages written with "%.1f".
TEST(Locale, AFixtureParsedAfterTheStartGivesTheFilesOfProbeCheckByteForByte) {
    ui_testing::TestFolder program;
    ui_testing::CopyParseData(program);
    const std::string source = platform::JoinPath(KELVO_FIXTURES_DIR, "ui/progress.c");
    {
        project::LoadingRun loading(program.Path(), ReformSrcFile, 1);
        loading.SetSourceFiles({{source, 0}});
        const ui_testing::LoadingOutcome outcome = ui_testing::RunLoadingBehindDialog(loading);
        ASSERT_FALSE(outcome.timedOut);
        ASSERT_EQ(loading.FilesLoaded(), 1);
    }
    const std::string inProcess = program.Below("in_process");
    // Moves the results out of the way, so the probe, given the same program folder, writes a
    // fresh auxfiles without overwriting them.
    std::filesystem::rename(program.Below("auxfiles"), inProcess);

    int checkStatus = -1;
    const std::string listing = RunProbe({"check", "--prog", program.Path(), source}, checkStatus);
    EXPECT_EQ(checkStatus, 0) << listing;
    EXPECT_NE(listing.find("result\t1\n"), std::string::npos) << listing;
    int metricsStatus = -1;
    RunProbe({"metrics", "--prog", program.Path(), source}, metricsStatus);
    EXPECT_EQ(metricsStatus, 0);

    const std::string probed = program.Below("auxfiles");
    const auto average = platform::ReadFile(platform::JoinPath(probed, "progress_fun.met"));
    ASSERT_TRUE(average.has_value());
    // Without a decimal point in the file, the comparison would say nothing about the locale.
    EXPECT_NE(average->find('.'), std::string::npos) << "the fixture has an average to write";
    std::vector<std::string> compared;
    for (const std::string& file : FilesBelow(probed)) {
        const auto expected = platform::ReadFile(platform::JoinPath(probed, file));
        const auto actual = platform::ReadFile(platform::JoinPath(inProcess, file));
        // Files that only the probe wrote are skipped. The list of required names below keeps this
        // from hiding a missing result.
        if (!actual) continue;
        compared.push_back(file);
        EXPECT_TRUE(expected == actual) << file << " differs";
    }
    for (const char* required : {"progress.pre", "progress.ref", "progress.vio", "progress.qk", "progress_fun.met"}) {
        EXPECT_NE(std::find(compared.begin(), compared.end(), required), compared.end()) << required;
    }
}

}  // namespace KELVO_TEST_UNIT
