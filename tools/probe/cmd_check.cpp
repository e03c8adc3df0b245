// probe check [--prog DIR] [--root DIR] [--precision] SOURCE: runs the whole pipeline of one source in
// this process (mode 1, missing includes passed over, the program folder the probe's own
// unless --prog is given) and prints every violation that the run recorded, of the first
// stage, the reformatter and the rule checker, as RULE<TAB>FILE<TAB>SOURCELINE<TAB>KIND<TAB>TEXT
// ordered by source line (the stages' order within one line), then result<TAB>N with the
// pipeline's result. FILE is the file that holds the line: relative to the root when it
// lies below it, else as the run opened it. Exit status 0 when N is above 0, 1 otherwise,
// 2 on bad usage. With --precision each line ends in <TAB>VERDICT: whether the source line
// shows the construct of its layout rule (probe layout-judge names the verdicts).
#include <algorithm>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "parser/pipeline/pipeline.h"
#include "platform/paths.h"
#include "tools/probe/first_stage_setup.h"
#include "tools/probe/layout_verdict.h"
#include "tools/probe/probe.h"

namespace {

// The violation's file as shown: below the root, relative to it.
std::string ShownFile(const std::string& file, const std::string& root) {
    if (root.empty()) return file;
    std::optional<std::string> below = platform::RelativeToRoot(root, file);
    return below && !below->empty() ? *below : file;
}

int CheckUsage() {
    std::fprintf(stderr, "usage: probe check [--prog DIR] [--root DIR] [--precision] SOURCE\n");
    return 2;
}

int RunCheck(const probe::Args& args) {
    std::string program = probe::ProbeFolder();
    std::string root;
    std::string source;
    bool precision = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--precision") {
            precision = true;
        } else if (args[i] == "--prog" || args[i] == "--root") {
            if (i + 1 >= args.size()) return CheckUsage();
            (args[i] == "--prog" ? program : root) = args[i + 1];
            ++i;
        } else if (source.empty()) {
            source = args[i];
        } else {
            return CheckUsage();
        }
    }
    if (source.empty()) return CheckUsage();
    source = probe::AbsolutePath(source);
    root = probe::AbsolutePath(root);
    probe::IsReadableFile("check", source);  // the run goes on and fails as the pipeline fails it

    Pipeline pipeline;
    pipeline.SetMissingIncludePolicy(1);
    const int result = pipeline.Run(source.c_str(), root.empty() ? nullptr : root.c_str(), program.c_str(), 1, 0);

    std::vector<ViolationEntry> all;
    for (const auto& [line, entry] : pipeline.GetFirstStage().GetViolations()) all.push_back(entry);
    const std::vector<ViolationEntry>& later = pipeline.GetLaterStageViolations();
    all.insert(all.end(), later.begin(), later.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const ViolationEntry& a, const ViolationEntry& b) { return a.sourceLine < b.sourceLine; });

    const std::string folders = root + ":" + source.substr(0, source.rfind('/'));
    const int lineLimit = pipeline.GetFirstStage().GetLimits().lineLength;
    SourceTextLines sources;
    std::string out;
    for (const ViolationEntry& v : all) {
        out += std::to_string(v.ruleId) + "\t" + ShownFile(v.fileName, root) + "\t" + std::to_string(v.sourceLine) +
               "\t" + std::to_string(v.kind) + "\t" + probe::ShownText(v.message);
        if (precision) {
            const probe::LayoutPlace place{v.ruleId, v.fileName, v.sourceLine, v.message};
            out += "\t" + probe::LayoutVerdict(place, folders, lineLimit, sources);
        }
        out += "\n";
    }
    out += "result\t" + std::to_string(result) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return result > 0 ? 0 : 1;
}

}  // namespace

KELVO_PROBE_COMMAND("check", "[--prog DIR] [--root DIR] [--precision] SOURCE", RunCheck);
