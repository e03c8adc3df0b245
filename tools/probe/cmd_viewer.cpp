// probe viewer (report|source) PATH: the text the report viewer or the source viewer shows
// for the file at PATH, one line per shown line (the text split at "\r\n"),
// line<TAB>TEXT, the text escaped as probe load escapes texts; nothing for an empty text.
// The file is only read. Exit status 0; 1 when the file cannot be read (nothing is created);
// 2 on bad usage.
#include <cstdio>
#include <optional>
#include <string>

#include "app/ui/shell/viewer_texts.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace {

int ViewerUsage() {
    std::fprintf(stderr, "usage: probe viewer (report|source) PATH\n");
    return 2;
}

int RunViewer(const probe::Args& args) {
    if (args.size() != 2 || (args[0] != "report" && args[0] != "source")) return ViewerUsage();
    const std::string& path = args[1];
    const std::optional<std::string> text =
        args[0] == "report" ? ui::ReportViewText(path) : ui::SourceViewText(path);
    if (!text) {
        std::fprintf(stderr, "probe viewer: cannot read %s\n", path.c_str());
        return 1;
    }
    std::string out;
    for (const std::string& line : ui::ViewerTextLines(*text)) out += "line\t" + probe::EscapeTableText(line, false) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("viewer", "(report|source) PATH", RunViewer);
