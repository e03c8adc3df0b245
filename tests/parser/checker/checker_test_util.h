#pragma once
// A checker run on a hand-written .ref text: a program folder of its own holds the text
// where the run looks for it (auxfiles/STEM.ref), and a receiver registered as the loading
// window collects the messages of the run.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/paths/aux_path.h"
#include "core/paths/source_unit.h"
#include "parser/checker/rule_checker.h"
#include "parser/pipeline/checker_files.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/window_registry.h"
#include "support/rule_names.h"

namespace checker_test {

using Message = std::tuple<unsigned, std::uintptr_t, std::intptr_t>;

inline std::string Fixture(const std::string& name) {
    auto bytes = platform::ReadFile(std::string(KELVO_FIXTURES_DIR) + "/checker/" + name);
    return bytes ? *bytes : std::string();
}

class CheckerRun {
public:
    CheckerRun() {
        std::random_device rd;
        prog_ = (std::filesystem::temp_directory_path() /
                 ("kelvo_checker_" + std::to_string(rd()) + std::to_string(rd())))
                    .string();
        platform::CreateFolders(platform::JoinPath(prog_, "auxfiles"));
        window_ = platform::RegisterWindow(platform::kLoadInfoWindow,
                                           [this](unsigned msg, std::uintptr_t w, std::intptr_t l) {
                                               messages_.emplace_back(msg, w, l);
                                               return 0L;
                                           });
    }
    ~CheckerRun() {
        platform::UnregisterWindow(window_);
        std::error_code error;
        std::filesystem::remove_all(prog_, error);
    }
    CheckerRun(const CheckerRun&) = delete;
    CheckerRun& operator=(const CheckerRun&) = delete;

    // Places text as the .ref of sourceName (a file of the folder /src) and runs the checker.
    int Run(const std::string& sourceName, const std::string& text, int mode = 1, int write = 1) {
        std::string source = "/src/" + sourceName;
        platform::WriteFile(GetAuxFilePath("", source, prog_) + ".ref", text);
        return RunWithoutText(sourceName, mode, write);
    }
    int RunWithoutText(const std::string& sourceName, int mode = 1, int write = 1) {
        std::string source = "/src/" + sourceName;
        checker.SetSourceFilePath(source);
        const int result = checker.AnalyzeFile(source, prog_, mode);
        // The pipeline's hand-over: the files of the program's run, written when asked for.
        if (result != 1 || mode != 1 || write != 1) return result;
        return WriteCheckerFiles(checker, MakeSourceUnit(source, checker.GetRootFolder(), prog_).auxBase) ? 1 : 0;
    }

    // Every violation of both maps, ordered by formatted line (kind 36 first on a line).
    std::vector<ViolationEntry> Violations() const {
        std::multimap<int, ViolationEntry> all = checker.GetSecondViolationMap();
        for (const auto& entry : checker.GetViolationMap()) all.insert(entry);
        std::vector<ViolationEntry> out;
        for (const auto& [line, entry] : all) out.push_back(entry);
        return out;
    }
    std::vector<ViolationEntry> ViolationsOf(rules::RuleId rule) const {
        std::vector<ViolationEntry> out;
        for (const auto& v : Violations()) {
            if (v.ruleId == rule.Number()) out.push_back(v);
        }
        return out;
    }

    const std::vector<Message>& Messages() const { return messages_; }
    const std::string& Prog() const { return prog_; }

    CRuleChecker checker;

private:
    std::string prog_;
    platform::WindowHandle window_ = 0;
    std::vector<Message> messages_;
};

}  // namespace checker_test
