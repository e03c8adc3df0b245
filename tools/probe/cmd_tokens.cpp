// probe tokens FILE: the raw tokens of a file as ScanToken cuts them, one per line as
// LINE<TAB>TEXT; LINE is the line on which the token starts. Newline tokens are not
// printed; the text of a token that holds a line break is printed as it is.
#include <cstdio>
#include <string>

#include "core/stream/bren_stream.h"
#include "core/stream/scan_token.h"
#include "tools/probe/probe.h"

namespace {

int RunTokens(const probe::Args& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: probe tokens FILE\n");
        return 2;
    }
    std::FILE* file = std::fopen(args[0].c_str(), "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "probe tokens: cannot read %s\n", args[0].c_str());
        return 1;
    }
    BrenStream stream(file);
    std::fclose(file);

    long line = 1;
    std::string out;
    for (TokenRange t = ScanToken(stream.begin(), stream.end()); !(t.first == stream.end());
         t = ScanToken(t.second, stream.end())) {
        if (*t.first == '\n') {
            ++line;
            continue;
        }
        out += std::to_string(line);
        out += '\t';
        for (BrenStream::iterator it = t.first; !(it == t.second); ++it) {
            out += *it;
            if (*it == '\n') ++line;  // a line join or a literal that spans lines
        }
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("tokens", "FILE", RunTokens);
