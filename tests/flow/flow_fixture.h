#pragma once
// Test fixtures for the control-flow library: small C sources parsed by the pipeline into a
// folder tree of their own (removed with the object), and hand-made statement tables.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/paths/aux_path.h"
#include "parser/pipeline/pipeline.h"

namespace flow_testing {

class ParsedSources {
public:
    // The program folder gets the build's data files; no system include folder is searched.
    ParsedSources() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo_flow_XXXXXX").string();
        root = mkdtemp(pattern.data());
        prog = root / "prog";
        std::filesystem::create_directories(prog);
        for (const char* name : {"specinfo.txt", "met_val.xml", "sys_incl.txt"}) {
            const std::filesystem::path data = std::filesystem::path(KELVO_PROGRAM_DIR) / name;
            if (std::filesystem::exists(data)) std::filesystem::copy_file(data, prog / name);
        }
        SaveEnv("include", savedInclude, hadInclude);
        SaveEnv("INCLUDE", savedUpper, hadUpper);
        ::setenv("include", "", 1);
        ::setenv("INCLUDE", "", 1);
    }
    ~ParsedSources() {
        RestoreEnv("include", savedInclude, hadInclude);
        RestoreEnv("INCLUDE", savedUpper, hadUpper);
        std::filesystem::remove_all(root);
    }
    ParsedSources(const ParsedSources&) = delete;
    ParsedSources& operator=(const ParsedSources&) = delete;

    // Writes the source below the tree and parses it as the probe does (a missing include
    // does not stop the parse); the aux base path of its files, or the empty text when the
    // pipeline failed.
    std::string Parse(const std::string& relative, const std::string& text) {
        const std::string source = Write(relative, text);
        Pipeline pipeline;
        pipeline.SetMissingIncludePolicy(1);
        if (pipeline.Run(source.c_str(), nullptr, Prog().c_str(), 1, 0) <= 0) return "";
        return GetAuxFilePath("", source, Prog());
    }
    std::string Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string Source(const std::string& relative) const { return (root / relative).string(); }
    std::string Prog() const { return prog.string(); }

private:
    static void SaveEnv(const char* name, std::string& saved, bool& had) {
        const char* value = std::getenv(name);
        had = value != nullptr;
        if (had) saved = value;
    }
    static void RestoreEnv(const char* name, const std::string& saved, bool had) {
        if (had) {
            ::setenv(name, saved.c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::filesystem::path root;
    std::filesystem::path prog;
    std::string savedInclude, savedUpper;
    bool hadInclude = false, hadUpper = false;
};

// Reads a whole file; empty when it is missing.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace flow_testing
