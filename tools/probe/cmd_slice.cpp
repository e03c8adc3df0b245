// probe slice AUXBASE [FUNSEQ]: loads AUXBASE through CControlFlow's load step and prints
// the per-function slice of function FUNSEQ, or of every function of the function table in
// ascending id:
//   fun<TAB>ID<TAB>DECLSTART<TAB>BODYSTART<TAB>ENDLINE<TAB>NAME
//   TABLE<TAB>KEY<TAB>FIELD...        one line per record, tables in the order the slice
//                                     is filled, records in key order
// Without FUNSEQ it closes with one line per table, untaken<TAB>TABLE<TAB>COUNT: the loaded
// records that no function's slice holds (a funSeq that names no function, a line inside
// no function's range, or a record that lost its key to an earlier one). Fields print as
// probe load prints them. Exit 0 when the load succeeded, 1 when AUXBASE holds no parse
// results, 2 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/slice/base_data.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace slice_command {

// Texts of records, counted: what a table holds and what the slices took of it.
using RecordCounts = std::map<std::string, int>;

struct SliceTable {
    const char* name;
    // Prints the slice's records of this table and counts them in `taken`.
    void (*print)(const CBaseData& slice, const char* name, std::string& out, RecordCounts& taken);
    // Counts the loaded file's records of this table.
    void (*count)(const CControlFlow& flow, RecordCounts& all);
};

template <class Map>
void PrintMap(const Map& table, const char* name, std::string& out, RecordCounts& taken) {
    for (const auto& [key, record] : table) {
        const std::string fields = probe::TableValue(record, false);
        out += std::string(name) + "\t" + probe::TableValue(key, false) + "\t" + fields + "\n";
        ++taken[fields];
    }
}

template <class Range>
void CountRecords(const Range& records, RecordCounts& all) {
    for (const auto& record : records) ++all[probe::TableValue(record, false)];
}

template <class Map>
void CountValues(const Map& table, RecordCounts& all) {
    for (const auto& [key, record] : table) ++all[probe::TableValue(record, false)];
}

// A slice's returns carry the function's id, as the loaded records do.
void CountReturns(const pathwork::FileTables& tables, RecordCounts& all) {
    for (const auto& entry : tables.Functions()) CountRecords(entry.second.returns, all);
}

#define KELVO_SLICE_TABLE(name, member, countExpr)                                                         \
    SliceTable {                                                                                           \
        name,                                                                                              \
            [](const CBaseData& slice, const char* n, std::string& out, RecordCounts& taken) {             \
                PrintMap(slice.InspectTables().member, n, out, taken);                                     \
            },                                                                                             \
            [](const CControlFlow& flow, RecordCounts& all) {                                              \
                const pathwork::FileTables& t = CControlFlowAccess::Tables(flow);                          \
                countExpr;                                                                                 \
            }                                                                                              \
    }

const std::vector<SliceTable>& Tables() {
    static const std::vector<SliceTable> tables = {
        KELVO_SLICE_TABLE("if", ifs, CountRecords(t.ifList, all)),
        KELVO_SLICE_TABLE("elseif", elseIfs, CountRecords(t.elseIfList, all)),
        KELVO_SLICE_TABLE("else", elses, CountRecords(t.elseList, all)),
        KELVO_SLICE_TABLE("switch", switches, CountRecords(t.switchList, all)),
        KELVO_SLICE_TABLE("case", cases, CountRecords(t.caseList, all)),
        KELVO_SLICE_TABLE("for", fors, CountValues(t.forMap, all)),
        KELVO_SLICE_TABLE("while", whiles, CountRecords(t.whileList, all)),
        KELVO_SLICE_TABLE("do", dos, CountRecords(t.doList, all)),
        KELVO_SLICE_TABLE("break", breaks, CountRecords(t.breakList, all)),
        KELVO_SLICE_TABLE("return", returns, CountReturns(t, all)),
        KELVO_SLICE_TABLE("exit", exits, CountValues(t.exitCallMap, all)),
        KELVO_SLICE_TABLE("goto", gotos, CountRecords(t.gotoList, all)),
        KELVO_SLICE_TABLE("label", labels, CountValues(t.labelMap, all)),
        KELVO_SLICE_TABLE("continue", continues, CountValues(t.continueMap, all)),
        KELVO_SLICE_TABLE("try", tries, CountValues(t.tryMap, all)),
        KELVO_SLICE_TABLE("catch", catches, CountValues(t.catchMap, all)),
        KELVO_SLICE_TABLE("throw", throws, CountValues(t.throwMap, all)),
        KELVO_SLICE_TABLE("finally", finallies, CountValues(t.finallyMap, all)),
        KELVO_SLICE_TABLE("sync", syncs, CountValues(t.syncMap, all)),
    };
    return tables;
}
#undef KELVO_SLICE_TABLE

void PrintSlice(CControlFlow& flow, int id, std::string& out, std::vector<RecordCounts>& taken) {
    const FunctionInfo function = CControlFlowAccess::GetFunInfoBySeq(flow, id);
    out += "fun\t" + std::to_string(id) + "\t" + std::to_string(function.declStartLine) + "\t" +
           std::to_string(function.bodyStartLine) + "\t" + std::to_string(function.endLine) + "\t" +
           probe::TableValue(function.name, false) + "\n";
    std::unique_ptr<CBaseData> slice = CControlFlowAccess::AddOneDataObject(flow, id);
    for (std::size_t i = 0; i < Tables().size(); ++i) Tables()[i].print(*slice, Tables()[i].name, out, taken[i]);
}

// Records of `all` beyond what `taken` holds of them.
int Untaken(const RecordCounts& all, const RecordCounts& taken) {
    int count = 0;
    for (const auto& [text, n] : all) {
        auto found = taken.find(text);
        const int held = found == taken.end() ? 0 : found->second;
        if (n > held) count += n - held;
    }
    return count;
}

int RunSlice(const probe::Args& args) {
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "usage: probe slice AUXBASE [FUNSEQ]\n");
        return 2;
    }
    if (!probe::HasParseResults("slice", args[0])) return 1;
    CControlFlow flow;
    CControlFlowAccess::LoadStatementTables(flow, args[0]);
    std::vector<RecordCounts> taken(Tables().size());
    std::string out;
    if (args.size() == 2) {
        PrintSlice(flow, std::atoi(args[1].c_str()), out, taken);
    } else {
        for (const auto& [id, function] : CControlFlowAccess::Tables(flow).Functions()) {
            PrintSlice(flow, id, out, taken);
        }
        for (std::size_t i = 0; i < Tables().size(); ++i) {
            RecordCounts all;
            Tables()[i].count(flow, all);
            out += std::string("untaken\t") + Tables()[i].name + "\t" + std::to_string(Untaken(all, taken[i])) + "\n";
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace slice_command

KELVO_PROBE_COMMAND("slice", "AUXBASE [FUNSEQ]", slice_command::RunSlice);
