#pragma once
// One source parsed as the loading worker parses it, through ReformSrcFile, in a folder tree
// of its own: the program folder holds the build's data files, a receiver is registered as
// the loading window and the messages it got can be read back.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "../preprocess/header_test_util.h"
#include "core/paths/aux_path.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/window_registry.h"

namespace pipeline_test {

using Message = std::tuple<unsigned, std::uintptr_t, std::intptr_t>;

constexpr unsigned kProgress = platform::WM_ANLY_PROGRESS;
constexpr unsigned kError = platform::WM_ANLY_ERROR;

class LoadRun {
public:
    // The program folder gets the build's specinfo.txt, met_val.xml and sys_incl.txt; the
    // `include` environment value is empty, so no system folder is searched.
    LoadRun() : environment("") {
        programFolder = tree.Folder("prog");
        for (const char* f : {"specinfo.txt", "met_val.xml", "sys_incl.txt"}) CopyDataFile(f);
        window = platform::RegisterWindow(platform::kLoadInfoWindow,
                                           [this](unsigned msg, std::uintptr_t w, std::intptr_t l) {
                                               messages.emplace_back(msg, w, l);
                                               return 0L;
                                           });
    }
    ~LoadRun() { platform::UnregisterWindow(window); }
    LoadRun(const LoadRun&) = delete;
    LoadRun& operator=(const LoadRun&) = delete;

    void CopyDataFile(const char* name) const {
        auto bytes = platform::ReadFile(platform::JoinPath(KELVO_PROGRAM_DIR, name));
        if (bytes) platform::WriteFile(platform::JoinPath(programFolder, name), *bytes);
    }
    std::string Write(const std::string& relative, const std::string& text) const { return tree.Write(relative, text); }
    std::string WriteProg(const std::string& name, const std::string& text) const {
        const std::string path = platform::JoinPath(programFolder, name);
        platform::WriteFile(path, text);
        return path;
    }
    std::string Read(const std::string& path) const { return tree.Read(path); }
    bool Exists(const std::string& path) const { return platform::IsRegularFile(path); }
    const std::string& Prog() const { return programFolder; }
    const headerpp_test::TempTree& Tree() const { return tree; }

    // ReformSrcFile on an existing source; the messages start afresh.
    int Parse(const std::string& source, const char* root = nullptr, int policy = 1, int mode = 1) {
        messages.clear();
        return ReformSrcFile(source.c_str(), root, programFolder.c_str(), mode, policy, 0);
    }
    const std::vector<Message>& Messages() const { return messages; }
    // The pipeline's own messages: every one but the progress of the lines read.
    std::vector<Message> StageMessages() const {
        std::vector<Message> out;
        for (const Message& m : messages) {
            if (!(std::get<0>(m) == kProgress && std::get<1>(m) == 2 && std::get<2>(m) != 0)) out.push_back(m);
        }
        return out;
    }

private:
    headerpp_test::TempTree tree;
    headerpp_test::IncludeEnv environment;
    std::string programFolder;
    platform::WindowHandle window = 0;
    std::vector<Message> messages;
};

}  // namespace pipeline_test
