// probe vio AUXBASE: the records of AUXBASE.vio in file order, one per line as
// RECORD<TAB>RULE<TAB>LINE<TAB>KIND<TAB>TEXT: the record code ("001", "002", "003"), the
// rule id, the formatted line, the kind and the message, read by the loader's reader. A
// line break or tab inside the message is printed as \n or \t, a backslash as \\.
#include <cstdio>
#include <string>

#include "model/loader/vio_reader.h"
#include "platform/files.h"
#include "tools/probe/probe.h"

namespace {

std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Code(int code) {
    if (code < 0) return std::to_string(code);
    std::string digits = std::to_string(code);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

int RunVio(const probe::Args& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: probe vio AUXBASE\n");
        return 2;
    }
    std::string path = args[0] + ".vio";
    if (!platform::IsRegularFile(path)) {
        std::fprintf(stderr, "probe vio: cannot read %s\n", path.c_str());
        return 1;
    }
    std::string out;
    for (const loader::VioRecord& record : loader::ReadVioFile(path)) {
        const ViolationEntry& v = record.entry;
        out += Code(record.code) + "\t" + std::to_string(v.ruleId) + "\t" + std::to_string(v.line) + "\t" +
               std::to_string(v.kind) + "\t" + Printable(v.message) + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("vio", "AUXBASE", RunVio);
