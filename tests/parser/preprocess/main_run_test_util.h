#pragma once
// A first-stage main-file run as the pipeline sets it up, in a folder tree of its own: the
// program folder holds the build's data files, a receiver is registered as the loading
// window, and the outputs and messages can be read back.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/paths/aux_path.h"
#include "header_test_util.h"
#include "parser/preprocess/first_stage_parser.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/window_registry.h"

namespace mainrun_test {

using Message = std::tuple<unsigned, std::uintptr_t, std::intptr_t>;

class MainRun {
public:
    // include: the `include` environment value for the run (no folders by default).
    explicit MainRun(const std::string& include = "") : environment(include) {
        programFolder = tree.Folder("prog");
        for (const char* f : {"specinfo.txt", "met_val.xml", "sys_incl.txt"}) {
            auto bytes = platform::ReadFile(platform::JoinPath(KELVO_PROGRAM_DIR, f));
            if (bytes) platform::WriteFile(platform::JoinPath(programFolder, f), *bytes);
        }
        window = platform::RegisterWindow(platform::kLoadInfoWindow,
                                           [this](unsigned msg, std::uintptr_t w, std::intptr_t l) {
                                               messages.emplace_back(msg, w, l);
                                               return 0L;
                                           });
    }
    ~MainRun() { platform::UnregisterWindow(window); }
    MainRun(const MainRun&) = delete;
    MainRun& operator=(const MainRun&) = delete;

    const headerpp_test::TempTree& Tree() const { return tree; }
    std::string Write(const std::string& relative, const std::string& text) const { return tree.Write(relative, text); }
    const std::string& Prog() const { return programFolder; }

    // Runs the main file at src/<name> (written with text) with the policy and the root.
    int Run(const std::string& name, const std::string& text, int policy = 1, const std::string& root = "",
            int fileKind = 100) {
        return RunFile(Write("src/" + name, text), policy, root, fileKind);
    }
    int RunFile(const std::string& source, int policy = 1, const std::string& root = "", int fileKind = 100) {
        return RunWith(p, source, policy, root, fileKind);
    }
    // The same run by a parser of the caller's (a parser runs one source), in this tree.
    int RunWith(CFirstStageParser& parser, const std::string& source, int policy = 1, const std::string& root = "",
                int fileKind = 100) {
        sourcePath = source;
        rootFolder = root;
        parser.SetSourcePath(source);
        parser.SetRootFolder(root);
        parser.SetProgramFolder(programFolder);
        parser.SetModeFlag(1);
        parser.SetMissingIncludePolicy(policy);
        parser.SetFileKind(fileKind);
        parser.ReadSpecInfo(platform::JoinPath(programFolder, "specinfo.txt"));
        parser.ReadMetricThresholds(platform::JoinPath(programFolder, "met_val.xml"));
        parser.PrepareIncludeResolver();
        parser.SetSink(preprocess::StageSink::ToLoadWindow());
        return parser.PreprocessMainFile(source.c_str(), programFolder.c_str(), 0);
    }

    std::string AuxBase() const { return GetAuxFilePath(rootFolder, sourcePath, programFolder); }
    std::string Pre() const { return tree.Read(AuxBase() + ".pre"); }
    std::string FullPre() const { return tree.Read(AuxBase() + "_full.pre"); }
    const std::vector<Message>& Messages() const { return messages; }
    void ClearMessages() { messages.clear(); }

    // "rule:text" of every violation, in key order.
    std::vector<std::string> Violations() const {
        std::vector<std::string> out;
        for (const auto& [line, v] : p.GetViolations()) out.push_back(std::to_string(v.ruleId) + ":" + v.message);
        return out;
    }
    // "rule@key:file" of every violation, in key order.
    std::vector<std::string> Places() const {
        std::vector<std::string> out;
        for (const auto& [line, v] : p.GetViolations()) {
            out.push_back(std::to_string(v.ruleId) + "@" + std::to_string(line) + ":" + v.fileName);
        }
        return out;
    }

    CFirstStageParser p;

private:
    headerpp_test::TempTree tree;
    headerpp_test::IncludeEnv environment;
    std::string programFolder;
    std::string sourcePath;
    std::string rootFolder;
    platform::WindowHandle window = 0;
    std::vector<Message> messages;
};

// Lines of a text: its line ends, and a last line without one.
inline int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n' ? 1 : 0;
    return n + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// The lines of a text that hold more than a line end, without their line ends.
inline std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& line : platform::SplitLines(text)) {
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

}  // namespace mainrun_test
