// probe stdheader NAME: builds a built-in standard header on an empty macro
// table and prints what it adds, one item a line.
#include <cstdio>
#include <string>
#include <vector>

#include "parser/stdheaders/std_header_id.h"
#include "parser/stdheaders/std_header_lib.h"
#include "tools/probe/probe.h"

namespace {

// Each dimension gets its own brackets, so {"4", "8"} gives "[4][8]"; an empty list gives an empty
// string, and a plain name prints unchanged.
std::string JoinDims(const std::vector<std::string>& dims) {
    std::string out;
    for (const std::string& dim : dims) out += "[" + dim + "]";
    return out;
}

// Places each macro in slot seq - 1 instead of sorting: of three macros, the one with seq 2 lands
// in slot 1. The slots point into the caller's map, which must stay unchanged until the printing
// ends.
void PrintMacros(const CStdHeaderLib::MacroMap& macros) {
    // In the order of addition, which the sequence numbers give.
    std::vector<const MacroData*> ordered(macros.size(), nullptr);
    for (const auto& entry : macros) {
        const int seq = entry.second.seq;
        // Keeps the index inside the vector; a macro numbered outside 1..size is not printed. If
        // two share a number, the later one in map order takes the slot.
        if (seq >= 1 && seq <= static_cast<int>(ordered.size())) ordered[seq - 1] = &entry.second;
    }
    for (const MacroData* macro : ordered) {
        // A slot stays null when no macro carries its number.
        if (macro == nullptr) continue;
        std::printf("macro %d #define %s %s\n", macro->seq, macro->signature.c_str(), macro->text.c_str());
    }
}

// The label brings its own indent, which sets struct members apart from top-level variables.
void PrintVariant(const char* label, const VariantData& variant) {
    std::printf("%s %s%s %s%s\n", label, variant.typeText.c_str(), variant.prefix.c_str(),
                variant.name.c_str(), JoinDims(variant.dimList).c_str());
}

int RunStdHeader(const probe::Args& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: probe stdheader NAME\n");
        return 2;
    }
    const int id = GetStdHeaderId(args[0]);
    // An unknown name ends here with status 2, before anything is built.
    if (id < 1) {
        std::fprintf(stderr, "not a built-in standard header: %s\n", args[0].c_str());
        return 2;
    }
    CStdHeaderLib lib;
    // Must precede BuildHeader, so that the macros printed afterwards come from this build.
    lib.SetMacroMap({});
    lib.BuildHeader(id);
    std::printf("header %s %d\n", args[0].c_str(), id);
    PrintMacros(lib.GetMacroMap());
    for (const TypedefData& record : lib.GetTypedefList()) {
        // The record keeps the target type in `name` and the new name in `secondText`.
        std::printf("typedef %d %s%s %s%s\n", record.intCol12, record.name.c_str(), record.fixedText.c_str(),
                    record.secondText.c_str(), JoinDims(record.firstList).c_str());
    }
    for (const StructData& record : lib.GetStructList()) {
        std::printf("struct %s\n", record.typeName.c_str());
        for (const VariantData& member : record.members) PrintVariant("  member", member);
    }
    for (const UnionData& record : lib.GetUnionList()) std::printf("union %s\n", record.typeName.c_str());
    for (const EnumData& record : lib.GetEnumList()) {
        std::printf("enum %s\n", record.name.c_str());
        for (size_t i = 0; i < record.enumNames.size(); ++i) {
            // Guards against fewer values than names: with three names and values {5, 6}, the
            // third prints 0.
            const int value = i < record.enumValues.size() ? record.enumValues[i] : 0;
            std::printf("  %s = %d\n", record.enumNames[i].c_str(), value);
        }
    }
    for (const VariantData& variable : lib.GetVariantList()) PrintVariant("variable", variable);
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("stdheader", "NAME", RunStdHeader);
