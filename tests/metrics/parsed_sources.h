#pragma once
// Small sources parsed as a loading run parses them (ReformSrcFile), into a program folder
// of their own, so that CAnlySta reads real intermediate files.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/paths/aux_path.h"
#include "parser/pipeline/reform_src_file.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace metrics_test {

class ParsedSources {
public:
    ParsedSources() {
        static int count = 0;
        root = (std::filesystem::temp_directory_path() /
                ("kelvo_metrics_" + std::to_string(::getpid()) + "_" + std::to_string(++count)))
                   .string();
        std::filesystem::remove_all(root);
        prog = platform::JoinPath(root, "prog");
        platform::CreateFolders(prog);
        for (const char* name : {"specinfo.txt", "met_val.xml", "sys_incl.txt"}) {
            auto bytes = platform::ReadFile(platform::JoinPath(KELVO_PROGRAM_DIR, name));
            if (bytes) platform::WriteFile(platform::JoinPath(prog, name), *bytes);
        }
    }
    ~ParsedSources() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ParsedSources(const ParsedSources&) = delete;
    ParsedSources& operator=(const ParsedSources&) = delete;

    // Writes the source below src/ and parses it as a single file; its path, or "" when the
    // parse failed.
    std::string Parse(const std::string& name, const std::string& text) const {
        const std::string source = Write(name, text);
        return ReformSrcFile(source.c_str(), nullptr, prog.c_str(), 1, 1, 0) > 0 ? source : "";
    }
    // Writes the source below src/ without parsing it.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string source = platform::JoinPath(platform::JoinPath(root, "src"), name);
        platform::CreateFolders(platform::ParentFolder(source));
        platform::WriteFile(source, text);
        return source;
    }
    std::string AuxBase(const std::string& source) const { return GetAuxFilePath("", source, prog); }
    const std::string& Prog() const { return prog; }
    const std::string& Root() const { return root; }

private:
    std::string root;
    std::string prog;
};

}  // namespace metrics_test
