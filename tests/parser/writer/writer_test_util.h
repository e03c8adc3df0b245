#pragma once
// A scratch auxfiles folder for the writer tests, and reading back what was written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace writer_testing {

// printf into a string: the expected records are built from the layouts' own formats.
inline std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, again);
    va_end(again);
    out.pop_back();
    return out;
}

// The lines of a file's bytes, split at every line break ("a\n" gives "a" and "").
inline std::vector<std::string> SplitAtLineBreaks(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = bytes.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(bytes.substr(from, at - from));
    lines.push_back(bytes.substr(from));
    return lines;
}

inline constexpr uid_t kNobody = 65534;

// Runs fn under a user whom folder permissions bind: this process, or, for the superuser
// (who writes into read-only folders anyway), a child process that gives up its rights
// first. nullopt when the child could not be run.
template <class Fn>
std::optional<bool> WithoutOverride(Fn fn) {
    if (::geteuid() != 0) return fn();
    pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        ::_exit(fn() ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
    return WEXITSTATUS(status) == 1;
}

class AuxFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() /
                 ("kelvo_writer_" + std::to_string(::getpid()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(folder / "auxfiles");
        base = (folder / "auxfiles" / "demo").string();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::permissions(folder / "auxfiles", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    // The bytes of base + suffix; nullopt when the file does not exist.
    std::optional<std::string> Read(const std::string& suffix) const { return platform::ReadFile(base + suffix); }
    bool Exists(const std::string& suffix) const { return platform::IsRegularFile(base + suffix); }
    // Every name in the auxfiles folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "auxfiles"))
            names.insert(entry.path().filename().string());
        return names;
    }
    // For the superuser: the auxfiles folder and its files pass to the user that
    // WithoutOverride runs as, so only permissions can stop that user's writes.
    void HandFolderToTestUser() const {
        if (::geteuid() != 0) return;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "auxfiles"))
            (void)::chown(entry.path().c_str(), kNobody, kNobody);
        (void)::chown((folder / "auxfiles").c_str(), kNobody, kNobody);
    }
    // Makes the auxfiles folder read-only for everyone (see HandFolderToTestUser).
    void MakeFolderReadOnly() const {
        using std::filesystem::perms;
        HandFolderToTestUser();
        std::filesystem::permissions(folder / "auxfiles", perms::owner_read | perms::owner_exec | perms::group_read |
                                                              perms::group_exec | perms::others_read |
                                                              perms::others_exec);
    }

    std::filesystem::path folder;
    std::string base;
};

}  // namespace writer_testing
