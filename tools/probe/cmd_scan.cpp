// probe scan [--prog DIR] HEADER_FULL_PRE: runs the declaration scanner over a header's
// _full.pre text and prints its five lists (variables, typedefs, structs, enums, unions).
// Each list starts with a line "NAME COUNT"; then one record a line, its fields in record
// order as name=value separated by blanks. Texts are quoted ("..." with \" and \\),
// lists are [a,b], members of a record are {...}. The program folder (--prog) is accepted
// like the other probes take it; the scanner reads no data file from it.
#include <cstdio>
#include <string>
#include <vector>

#include "model/records/declarations.h"
#include "parser/preprocess/declscan/decl_scanner.h"
#include "platform/files.h"
#include "tools/probe/probe.h"

namespace {

std::string Format(int value) { return std::to_string(value); }
std::string Format(bool value) { return value ? "1" : "0"; }

std::string Format(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        quoted += c;
    }
    return quoted + "\"";
}

template <class Record>
std::string FormatRecord(const Record& record);

template <class Item>
std::string Format(const std::vector<Item>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ',';
        if constexpr (std::is_class_v<Item> && !std::is_same_v<Item, std::string>) {
            text += '{';
            text += FormatRecord(items[i]);
            text += '}';
        } else {
            text += Format(items[i]);
        }
    }
    return text + "]";
}

template <class Record>
std::string FormatRecord(const Record& record) {
    std::string line;
    model::ForEachField(record, [&line](std::string_view name, const auto& value) {
        if (!line.empty()) line += ' ';
        line += std::string(name) + "=" + Format(value);
    });
    return line;
}

template <class Record>
void PrintList(const char* title, const std::vector<Record>& records) {
    std::printf("%s %zu\n", title, records.size());
    for (const Record& record : records) std::printf("%s\n", FormatRecord(record).c_str());
}

int RunScan(const probe::Args& args) {
    [[maybe_unused]] std::string programFolder;
    std::string fullPre;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--prog" && i + 1 < args.size()) {
            programFolder = args[++i];
        } else if (fullPre.empty() && args[i].rfind("--", 0) != 0) {
            fullPre = args[i];
        } else {
            fullPre.clear();
            break;
        }
    }
    if (fullPre.empty()) {
        std::fprintf(stderr, "usage: probe scan [--prog DIR] HEADER_FULL_PRE\n");
        return 2;
    }
    if (!platform::IsRegularFile(fullPre)) {
        std::fprintf(stderr, "probe scan: cannot read %s\n", fullPre.c_str());
        return 1;
    }

    CDeclScanner scanner;
    scanner.ScanFullPreFile(fullPre);
    PrintList("variants", scanner.GetVariantList());
    PrintList("typedefs", scanner.GetTypedefList());
    PrintList("structs", scanner.GetStructList());
    PrintList("enums", scanner.GetEnumList());
    PrintList("unions", scanner.GetUnionList());
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("scan", "[--prog DIR] HEADER_FULL_PRE", RunScan);
