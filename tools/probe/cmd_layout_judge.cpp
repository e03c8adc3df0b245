// probe layout-judge [--folders DIR:DIR...] [--line-limit N]: reads violations from standard
// input, one a line, as RULE<TAB>FILE<TAB>SOURCELINE<TAB>TEXT (the text shown as `probe load`
// and `probe check` show it), and prints each line followed by <TAB>VERDICT: "holds" when the
// source line shows the construct of its layout rule, "misses" when it does not, "unread"
// when the line could not be read, "-" for a rule without a source-text test. A relative
// FILE is looked for below each of the folders in turn. The line limit (default the shipped
// one) is the line-length rule's. Exit status 0, 1 when a folder does not exist, 2 on bad usage.
#include <cstdio>
#include <iostream>
#include <string>

#include "parser/preprocess/first_stage_limits.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "tools/probe/layout_verdict.h"
#include "tools/probe/probe.h"

namespace {

int JudgeUsage() {
    std::fprintf(stderr, "usage: probe layout-judge [--folders DIR:DIR...] [--line-limit N]\n");
    return 2;
}

// RULE, FILE, LINE and TEXT of one input line; false when it has fewer fields.
bool ReadPlace(const std::string& line, probe::LayoutPlace& place) {
    std::size_t first = line.find('\t');
    std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    std::size_t third = second == std::string::npos ? second : line.find('\t', second + 1);
    if (third == std::string::npos) return false;
    try {
        place.ruleId = std::stoi(line.substr(0, first));
        place.line = std::stoi(line.substr(second + 1, third - second - 1));
    } catch (const std::exception&) {
        return false;
    }
    place.file = line.substr(first + 1, second - first - 1);
    place.text = probe::UnshownText(line.substr(third + 1));
    return true;
}

int RunLayoutJudge(const probe::Args& args) {
    std::string folders;
    int limit = preprocess::FirstStageLimits{}.lineLength;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) return JudgeUsage();
        if (args[i] == "--folders") {
            folders = args[++i];
        } else if (args[i] == "--line-limit") {
            limit = std::atoi(args[++i].c_str());
        } else {
            return JudgeUsage();
        }
    }
    for (const std::string& folder : platform::SplitString(folders, ":")) {
        if (!folder.empty() && !platform::IsDirectory(folder)) {
            std::fprintf(stderr, "probe layout-judge: no such folder %s\n", folder.c_str());
            return 1;
        }
    }
    SourceTextLines sources;
    std::string line;
    while (std::getline(std::cin, line)) {
        probe::LayoutPlace place;
        const std::string verdict = ReadPlace(line, place) ? probe::LayoutVerdict(place, folders, limit, sources) : "-";
        std::cout << line << '\t' << verdict << '\n';
    }
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("layout-judge", "[--folders DIR:DIR...] [--line-limit N]", RunLayoutJudge);
