// probe expand [--define NAME=TEXT | --define 'F(a)=TEXT' ...] TEXT: defines the macros as
// #define lines would ("NAME" alone defines a macro without replacement text), expands TEXT
// as a text line of a main file and prints the result.
#include <cstdio>
#include <string>

#include "parser/preprocess/first_stage_parser.h"
#include "tools/probe/probe.h"

namespace {

int ExpandUsage() {
    std::fprintf(stderr, "usage: probe expand [--define NAME=TEXT ...] TEXT\n");
    return 2;
}

int RunExpand(const probe::Args& args) {
    CFirstStageParser parser;
    parser.SetSourcePath("main.c");
    parser.BeginGroupList();
    parser.PushIncludeState("main.c");
    parser.SetOutputLine(1);
    parser.AdvanceLine(false);
    std::string text;
    bool haveText = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--define") {
            if (i + 1 >= args.size()) return ExpandUsage();
            const std::string& definition = args[++i];
            std::size_t eq = definition.find('=');
            std::string name = definition.substr(0, eq);
            std::string body = eq == std::string::npos ? std::string() : " " + definition.substr(eq + 1);
            parser.DefineMacro("define " + name + body + "\n");
        } else if (!haveText) {
            text = args[i];
            haveText = true;
        } else {
            return ExpandUsage();
        }
    }
    if (!haveText) return ExpandUsage();
    std::string result = parser.ExpandMacros(text + "\n", nullptr, 0, 1);
    if (result.empty() || result.back() != '\n') result += '\n';
    std::fwrite(result.data(), 1, result.size(), stdout);
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("expand", "[--define NAME=TEXT ...] TEXT", RunExpand);
