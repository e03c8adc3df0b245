// probe header [--prog DIR] [--include DIR ...] HEADER: preprocesses HEADER as an included
// header of itself with the header preprocessor, and prints the path of the _full.pre it
// wrote, then "macros:" and the macro table (NAME<TAB>SIGNATURE<TAB>TEXT), then "headers:"
// and the map of handled headers (NAME<TAB>LINE). --prog is the program folder (the
// probe's own by default); each --include folder joins the `include` environment value.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "parser/preprocess/header_preprocessor.h"
#include "platform/files.h"
#include "tools/probe/probe.h"

namespace {

int HeaderUsage() {
    std::fprintf(stderr, "usage: probe header [--prog DIR] [--include DIR ...] HEADER\n");
    return 2;
}

int RunHeader(const probe::Args& args) {
    std::string program = probe::ProbeFolder();
    std::string includePath;
    std::string header;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--prog" || args[i] == "--include") {
            if (i + 1 >= args.size()) return HeaderUsage();
            const std::string& value = args[++i];
            if (args[i - 1] == "--prog") {
                program = value;
            } else {
                includePath += (includePath.empty() ? "" : ";") + value;
            }
        } else if (header.empty()) {
            header = args[i];
        } else {
            return HeaderUsage();
        }
    }
    if (header.empty()) return HeaderUsage();
    if (!probe::IsReadableFile("header", header)) return 1;
    if (!includePath.empty()) {
        setenv("include", includePath.c_str(), 1);
    }

    CPreprocessor preprocessor;
    preprocessor.SetMode(1);
    preprocessor.SetProgramFolder(program);
    preprocessor.SetPaths(header, "", program);
    if (preprocessor.PreprocessFile(header) != 1) {
        if (!platform::WriteRefusal(preprocessor.GetOutputPath()).empty()) {
            probe::SayCannotWrite("header", preprocessor.GetOutputPath());
        } else {
            std::fprintf(stderr, "probe header: the preprocessing of %s failed\n", header.c_str());
        }
        return 1;
    }
    std::printf("%s\nmacros:\n", preprocessor.GetOutputPath().c_str());
    for (const auto& [name, macro] : preprocessor.GetMacroMap()) {
        std::printf("%s\t%s\t%s\n", name.c_str(), macro.signature.c_str(), macro.text.c_str());
    }
    std::printf("headers:\n");
    for (const auto& [name, line] : preprocessor.GetIncludeGuardMap()) {
        std::printf("%s\t%d\n", name.c_str(), line);
    }
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("header", "[--prog DIR] [--include DIR ...] HEADER", RunHeader);
