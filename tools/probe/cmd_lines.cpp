// probe lines FILE: the logical lines of a file as the first stage's line input reads them
// (continuations joined, comment lines joined, trigraphs replaced, a block comment that
// begins a line passed), one per line as LINE<TAB>TEXT, LINE being the line on which the
// logical line starts; the line end is not printed and a line break inside the text is
// printed as \n. Then the violations recorded, as RULE<TAB>LINE<TAB>TEXT.
#include <cstdio>
#include <string>

#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/line_text.h"
#include "tools/probe/probe.h"

namespace {

std::string Printable(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

int RunLines(const probe::Args& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: probe lines FILE\n");
        return 2;
    }
    preprocess::LineSource source;
    if (!source.Open(args[0])) {
        std::fprintf(stderr, "probe lines: cannot read %s\n", args[0].c_str());
        return 1;
    }
    CFirstStageParser parser;
    parser.SetSourcePath(args[0]);
    parser.BeginGroupList();
    parser.PushIncludeState(args[0]);
    parser.SetOutputLine(0);
    std::string line;
    int extra = 0;
    std::string out;
    while (true) {
        int start = parser.GetOutputLine() + 1;
        if (!parser.ReadNextLine(source, &line, &extra)) break;
        std::string text = preprocess::TrimLeading(line);
        if (text.size() > 1 && text.compare(0, 2, "/*") == 0) {
            text = preprocess::TrimLeading(parser.PassBlockComment(text, false, source));
        }
        out += std::to_string(start) + "\t" + Printable(text) + "\n";
    }
    for (const auto& [key, v] : parser.GetViolations()) {
        out += std::to_string(v.ruleId) + "\t" + std::to_string(key) + "\t" + Printable(v.message) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("lines", "FILE", RunLines);
