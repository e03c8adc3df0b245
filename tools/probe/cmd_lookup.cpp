// probe lookup AUXBASE NAME ARG [FUNSEQ]: loads AUXBASE through CControlFlow's load step and
// calls one record lookup by its name: on the slice of function FUNSEQ when given, else on
// the object's tables of the whole file. ARG is the int argument (the label name for
// GetLabelByName; "LINE,BOUND" for GetElseIfListByIfBeginLine). Prints
// NAME<TAB>ARG<TAB>FIELD... for each returned record (one line per record of a collection,
// none when it is empty; an int result is one field). Exit 1 when AUXBASE holds no parse
// results, 2 on bad usage or an unknown lookup name.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/slice/base_data.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace lookup_command {

// One lookup's printed lines, given the argument text; the prefix is NAME<TAB>ARG.
using FileLookup = std::function<std::string(CControlFlow&, const std::string& arg, const std::string& prefix)>;
using SliceLookup = std::function<std::string(const CBaseData&, const std::string& arg, const std::string& prefix)>;

// Conversion goes through atoi, so text without a leading number gives 0 and trailing text is
// dropped: "12x" is looked up as 12 and "abc" as 0, with no error message.
int Int(const std::string& text) { return std::atoi(text.c_str()); }

// The result type picks the output shape at compile time, so lookups with different return types
// can share one table signature. Branches that don't apply are discarded for that type, which is
// why the range-for below need not compile for an int or a single record. A type that is neither
// of these must be iterable, with elements TableValue accepts.
template <class Result>
std::string Lines(const std::string& prefix, const Result& result) {
    if constexpr (std::is_same_v<Result, int>) {
        // With prefix "NAME<TAB>12" and result 30 the line is "NAME<TAB>12<TAB>30"; an int yields
        // a line even when it is 0.
        return prefix + "\t" + std::to_string(result) + "\n";
    } else if constexpr (probe::TableRecord<Result>) {
        return prefix + "\t" + probe::TableValue(result, false) + "\n";
    } else {
        // An empty collection leaves this string empty, so the command prints nothing and still
        // ends with status 0.
        std::string out;
        for (const auto& record : result) out += prefix + "\t" + probe::TableValue(record, false) + "\n";
        return out;
    }
}

// The one macro argument becomes both the map key and the function called, so the name typed on
// the command line can't drift from the lookup it runs. It fits only lookups that take a single
// int besides the flow object.
#define FILE_LOOKUP(name)                                                                        \
    {                                                                                            \
        #name, [](CControlFlow& flow, const std::string& arg, const std::string& prefix) {       \
            return Lines(prefix, CControlFlowAccess::name(flow, Int(arg)));                     \
        }                                                                                        \
    }

// The map is built on the first call and shared afterwards. RunLookup relies on that: it compares
// find() from one call with end() from another, which is valid only because both refer to the same
// map.
const std::map<std::string, FileLookup>& FileLookups() {
    static const std::map<std::string, FileLookup> lookups = {
        FILE_LOOKUP(GetElseByIfBeginLine),  FILE_LOOKUP(GetCatchByTryBeginLine),
        FILE_LOOKUP(GetCaseBySwitchBeginLine), FILE_LOOKUP(GetFirstElseIfByIfBeginLine),
        FILE_LOOKUP(GetNextElseIf),         FILE_LOOKUP(GetElseIfByStartLine),
        FILE_LOOKUP(GetCaseByStartLine),    FILE_LOOKUP(GetSwitchByBeginLine),
        FILE_LOOKUP(GetSwitchByStartLine),  FILE_LOOKUP(GetForByBeginLine),
        FILE_LOOKUP(GetForByStartLine),     FILE_LOOKUP(GetForByEndLine),
        FILE_LOOKUP(GetWhileByBeginLine),   FILE_LOOKUP(GetWhileByStartLine),
        FILE_LOOKUP(GetDoByBeginLine),      FILE_LOOKUP(GetDoByStartLine),
        FILE_LOOKUP(GetGotoByBeginLine),    FILE_LOOKUP(GetBreakByBeginLine),
        FILE_LOOKUP(GetLastCatchEndLine),   FILE_LOOKUP(GetFunInfoByLine),
        FILE_LOOKUP(GetFunInfoBySeq),
    };
    return lookups;
}
#undef FILE_LOOKUP

// Unlike the file-wide macro, this calls the member on the slice itself, and through a const
// reference, so a lookup must be a const member to be listed here.
#define SLICE_LOOKUP(name)                                                                       \
    {                                                                                            \
        #name, [](const CBaseData& slice, const std::string& arg, const std::string& prefix) {  \
            return Lines(prefix, slice.name(Int(arg)));                                         \
        }                                                                                        \
    }

// Some names, such as GetFunInfoBySeq, are in both tables, while others are in one only:
// GetIfByBeginLine needs a slice, GetFunInfoByLine the whole file. The last two entries are
// written out because their arguments don't fit the macro's single int.
const std::map<std::string, SliceLookup>& SliceLookups() {
    static const std::map<std::string, SliceLookup> lookups = {
        SLICE_LOOKUP(GetFunInfoBySeq),        SLICE_LOOKUP(GetIfByBeginLine),
        SLICE_LOOKUP(GetElseByBeginLine),     SLICE_LOOKUP(GetElseIfByStartLine),
        SLICE_LOOKUP(GetElseIfByBeginLine),   SLICE_LOOKUP(GetNextElseIf),
        SLICE_LOOKUP(GetSwitchByStartLine),   SLICE_LOOKUP(GetSwitchByBeginLine),
        SLICE_LOOKUP(GetCaseByBeginLine),     SLICE_LOOKUP(GetCaseByStartLine),
        SLICE_LOOKUP(GetForByStartLine),      SLICE_LOOKUP(GetForByBeginLine),
        SLICE_LOOKUP(GetWhileByStartLine),    SLICE_LOOKUP(GetWhileByBeginLine),
        SLICE_LOOKUP(GetDoByStartLine),       SLICE_LOOKUP(GetDoByBeginLine),
        SLICE_LOOKUP(GetBreakByBeginLine),    SLICE_LOOKUP(GetGotoByBeginLine),
        SLICE_LOOKUP(GetContinueByBeginLine), SLICE_LOOKUP(GetTryByBeginLine),
        SLICE_LOOKUP(GetCatchByBeginLine),    SLICE_LOOKUP(GetThrowByBeginLine),
        SLICE_LOOKUP(GetFinallyByBeginLine),  SLICE_LOOKUP(GetSyncByBeginLine),
        SLICE_LOOKUP(GetCaseListBySwitchBeginLine), SLICE_LOOKUP(GetCatchListByTryBeginLine),
        SLICE_LOOKUP(GetSonIfList),           SLICE_LOOKUP(GetSonElseList),
        SLICE_LOOKUP(GetSonElseIfList),       SLICE_LOOKUP(GetSonWhileList),
        SLICE_LOOKUP(GetSonForList),          SLICE_LOOKUP(GetSonDoList),
        SLICE_LOOKUP(GetSonSwitchList),       SLICE_LOOKUP(GetSonCaseList),
        SLICE_LOOKUP(GetSonTryList),          SLICE_LOOKUP(GetSonCatchList),
        SLICE_LOOKUP(GetSonFinallyList),      SLICE_LOOKUP(GetSonReturnList),
        SLICE_LOOKUP(GetSonBreakList),        SLICE_LOOKUP(GetSonGotoList),
        SLICE_LOOKUP(GetSonContinueList),     SLICE_LOOKUP(GetSonThrowList),
        SLICE_LOOKUP(GetSonLabelList),        SLICE_LOOKUP(GetSonSyncList),
        SLICE_LOOKUP(GetSonExitList),         SLICE_LOOKUP(GetSonCondExpList),
        SLICE_LOOKUP(GetSonCallList),         SLICE_LOOKUP(GetChainElseIf),
        SLICE_LOOKUP(GetChainElse),           SLICE_LOOKUP(GetLastCatchEndLine),
        SLICE_LOOKUP(GetFinallyByTryBeginLine),
        {"GetLabelByName",
         [](const CBaseData& slice, const std::string& arg, const std::string& prefix) {
             // The label name is passed as text, without the Int conversion the other entries use.
             return Lines(prefix, slice.GetLabelByName(arg));
         }},
        {"GetElseIfListByIfBeginLine",
         [](const CBaseData& slice, const std::string& arg, const std::string& prefix) {
             const std::size_t comma = arg.find(',');
             const int bound = comma == std::string::npos ? 0 : Int(arg.substr(comma + 1));
             return Lines(prefix, slice.GetElseIfListByIfBeginLine(Int(arg.substr(0, comma)), bound));
         }},
    };
    return lookups;
}
#undef SLICE_LOOKUP

// The checks run in a fixed order that decides the exit status: argument count, parse results,
// then lookup name. An unknown name together with an AUXBASE without results therefore gives 1,
// not 2. The name is resolved before the tables are loaded, so a mistyped one costs no load.
int RunLookup(const probe::Args& args) {
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "usage: probe lookup AUXBASE NAME ARG [FUNSEQ]\n");
        return 2;
    }
    const std::string& name = args[1];
    const std::string& arg = args[2];
    // Only the printed copy of the argument goes through TableValue, like the result fields; the
    // lookup gets the raw text.
    const std::string prefix = name + "\t" + probe::TableValue(arg, false);
    if (!probe::HasParseResults("lookup", args[0])) return 1;
    CControlFlow flow;
    std::string out;
    if (args.size() == 4) {
        auto found = SliceLookups().find(name);
        if (found == SliceLookups().end()) {
            std::fprintf(stderr, "probe lookup: no slice lookup named %s\n", name.c_str());
            return 2;
        }
        CControlFlowAccess::LoadStatementTables(flow, args[0]);
        // The slice is made from the flow object, so the tables must be loaded first. It is
        // declared after flow and thus destroyed before it.
        std::unique_ptr<CBaseData> slice = CControlFlowAccess::AddOneDataObject(flow, Int(args[3]));
        out = found->second(*slice, arg, prefix);
    } else {
        auto found = FileLookups().find(name);
        if (found == FileLookups().end()) {
            std::fprintf(stderr, "probe lookup: no file-wide lookup named %s\n", name.c_str());
            return 2;
        }
        CControlFlowAccess::LoadStatementTables(flow, args[0]);
        out = found->second(flow, arg, prefix);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace lookup_command

// The argument summary repeats the usage line in RunLookup; change both together.
KELVO_PROBE_COMMAND("lookup", "AUXBASE NAME ARG [FUNSEQ]", lookup_command::RunLookup);
