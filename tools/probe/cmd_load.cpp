// probe load [--app FOLDER] AUXBASE [TABLE...]: loads one source file's intermediate
// files through the loader and prints every table (or the named ones) in one canonical
// form, one record per line, TABLE<TAB>FIELD<TAB>FIELD..., tables in a fixed order; a
// map's key comes first. Tables are named by the suffix of their file and, for .qk, by
// record code (qk.029); a table that two files fill names both (enm+sys), a table derived
// from a file adds a word (var.params). Besides LoadAll the line map, include, violation,
// metric and flow-graph files are read; the rule table only with --app (the program
// folder). What could not be read goes to standard error; the exit code is 0 when the
// load succeeded, 1 when a file was damaged or .qk was missing or empty, 2 on bad usage.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "tools/probe/probe.h"
#include "tools/probe/table_text.h"

namespace {

using Printer = std::function<void(CFlowDataLoader&, const std::string& name, std::string& out)>;

// Ties the name given on the command line to the function that appends that table's lines. The
// name is passed to the printer at the call, so one printer factory can serve many tables.
struct Table {
    const char* name;
    Printer print;
};

// Writes no tab after the name when there are no fields, so a record with empty text still shows
// up as a line holding the bare name.
void AddLine(std::string& out, const std::string& name, const std::string& fields) {
    out += name;
    if (!fields.empty()) out += "\t" + fields;
    out += "\n";
}

// One line per element: a list's record, a set's value, a map's key and record.
template <class Container>
Printer Each(Container (CFlowDataLoader::*getter)() const) {
    // Container is whatever the getter returns, by value or by reference; the range-for keeps a
    // returned value alive until the loop ends. The lambda captures the member pointer by copy,
    // because it is called long after this factory has returned.
    return [getter](CFlowDataLoader& loader, const std::string& name, std::string& out) {
        for (const auto& element : (loader.*getter)()) AddLine(out, name, probe::TableValue(element, false));
    };
}

// The same one-line-per-element form for a field of FlowTables, reached through a pointer to data
// member instead of a getter. An empty container prints nothing at all, not even the table's name.
template <class Container>
Printer EachOf(Container FlowTables::*member) {
    return [member](CFlowDataLoader& loader, const std::string& name, std::string& out) {
        for (const auto& element : loader.InspectTables().*member) {
            AddLine(out, name, probe::TableValue(element, false));
        }
    };
}

// Like EachOf, but the member pointer belongs to LineTables, so the loader has to be asked for
// that structure instead.
template <class Container>
Printer EachOfLines(Container LineTables::*member) {
    return [member](CFlowDataLoader& loader, const std::string& name, std::string& out) {
        for (const auto& element : loader.InspectLineTables().*member) {
            AddLine(out, name, probe::TableValue(element, false));
        }
    };
}

// The RecordTables counterpart of EachOf.
template <class Container>
Printer EachRecord(Container RecordTables::*member) {
    return [member](CFlowDataLoader& loader, const std::string& name, std::string& out) {
        for (const auto& element : loader.InspectRecordTables().*member) {
            AddLine(out, name, probe::TableValue(element, false));
        }
    };
}

// For a field that is a single value and has no elements to loop over. It gives exactly one line
// whatever the value is, unlike the container printers, which may give none.
template <class Value>
Printer One(Value FlowTables::*member) {
    return [member](CFlowDataLoader& loader, const std::string& name, std::string& out) {
        AddLine(out, name, probe::TableValue(loader.InspectTables().*member, false));
    };
}

// The list is built on the first call and the same vector is returned afterwards, so an index into
// it stays valid between calls; RunLoad relies on this for its selection flags. The order of the
// entries is the order of the output, so moving an entry changes what a comparison of two dumps
// sees.
const std::vector<Table>& Tables() {
    static const std::vector<Table> tables = {
        {"qk.000",
         [](CFlowDataLoader& loader, const std::string& name, std::string& out) {
             // Three counts share the one line, in this order: source lines, formatted lines,
             // blank source lines.
             AddLine(out, name,
                     std::to_string(loader.GetSrcLineCount()) + "\t" +
                         std::to_string(loader.GetFileBaseInfo().formattedLineCount) + "\t" +
                         std::to_string(loader.GetSrcBlankLineCount()));
         }},
        {"qk.004-007",
         [](CFlowDataLoader& loader, const std::string& name, std::string& out) {
             // One map is printed under one name for the four codes, so qk.004 alone is not a
             // known table and leads to the usage text.
             for (const auto& entry : loader.GetBlockRecordMap()) AddLine(out, name, probe::TableValue(entry, false));
         }},
        {"qk.008", Each(&CFlowDataLoader::GetKind8Map)},
        {"qk.009", Each(&CFlowDataLoader::GetForMap)},
        {"qk.011", One(&FlowTables::definesMain)},
        {"qk.013", Each(&CFlowDataLoader::GetWhileList)},
        {"qk.015", Each(&CFlowDataLoader::GetDoList)},
        {"qk.016", EachOf(&FlowTables::unreachableRanges)},
        {"qk.017", Each(&CFlowDataLoader::GetKind17Map)},
        {"qk.018", Each(&CFlowDataLoader::GetKind18List)},
        {"qk.019", Each(&CFlowDataLoader::GetLabelMap)},
        {"qk.020", Each(&CFlowDataLoader::GetContinueMap)},
        {"qk.021", Each(&CFlowDataLoader::GetBreakList)},
        {"qk.022", Each(&CFlowDataLoader::GetSwitchList)},
        {"qk.023", Each(&CFlowDataLoader::GetCaseList)},
        {"qk.024", Each(&CFlowDataLoader::GetElseList)},
        {"qk.025", EachOf(&FlowTables::kind25List)},
        {"qk.026", Each(&CFlowDataLoader::GetKind26Set)},
        {"qk.028", EachOf(&FlowTables::kind28Set)},
        {"qk.029", Each(&CFlowDataLoader::GetIfList)},
        {"qk.030", Each(&CFlowDataLoader::GetUnionList)},
        {"qk.031", Each(&CFlowDataLoader::GetKind31List)},
        {"qk.033", EachOf(&FlowTables::kind33List)},
        {"qk.034", Each(&CFlowDataLoader::GetKind34List)},
        {"qk.035", EachOf(&FlowTables::kind35List)},
        {"qk.036", EachOf(&FlowTables::kind36List)},
        {"qk.037", Each(&CFlowDataLoader::GetStructList)},
        {"qk.039", Each(&CFlowDataLoader::GetKind39Map)},
        {"qk.040", Each(&CFlowDataLoader::GetGotoList)},
        {"qk.041", Each(&CFlowDataLoader::GetKind41Map)},
        {"qk.055", Each(&CFlowDataLoader::GetClassMap)},
        {"qk.056", Each(&CFlowDataLoader::GetNamespaceMap)},
        {"qk.057", EachOf(&FlowTables::tryMap)},
        {"qk.058", EachOf(&FlowTables::throwMap)},
        {"qk.059", EachOf(&FlowTables::catchMap)},
        {"qk.060", EachOf(&FlowTables::includeNames)},
        {"qk.061",
         [](CFlowDataLoader& loader, const std::string& name, std::string& out) {
             const FlowTables& tables = loader.InspectTables();
             // The two flags differ only in the case of their names; BOOL is printed first, then
             // bool, each as 1 or 0.
             AddLine(out, name, std::string(tables.declaresBOOL ? "1" : "0") + "\t" + (tables.declaresBool ? "1" : "0"));
         }},
        {"qk.073", Each(&CFlowDataLoader::GetKind73Map)},
        {"qk.107", Each(&CFlowDataLoader::GetKind107Map)},
        {"qk.205",
         [](CFlowDataLoader& loader, const std::string& name, std::string& out) {
             // The getter writes into this array, so its size and the bound of the loop below have
             // to stay equal.
             int counts[7];
             loader.GetHalsteadCounts(counts);
             std::string fields;
             // The tab goes before every count but the first, because AddLine already puts one
             // between the name and the fields.
             for (int i = 0; i < 7; ++i) fields += (i ? "\t" : "") + std::to_string(counts[i]);
             AddLine(out, name, fields);
         }},
        {"qk.290", EachOf(&FlowTables::finallyMap)},
        {"qk.291", Each(&CFlowDataLoader::GetKind291Map)},
        {"qk.292", Each(&CFlowDataLoader::GetElseIfList)},
        {"qk.293", Each(&CFlowDataLoader::GetKind293Map)},
        {"qk.294", Each(&CFlowDataLoader::GetKind294Map)},
        {"qk.295", Each(&CFlowDataLoader::GetFilePathMap)},
        {"qk.296", EachOf(&FlowTables::storageMap)},
        {"for", EachOf(&FlowTables::forClauseMap)},
        // Line, comment and include records, the rule table and the result files.
        {"ano", Each(&CFlowDataLoader::GetAnotateList)},
        {"bla", Each(&CFlowDataLoader::GetBlankLineSet)},
        {"con", Each(&CFlowDataLoader::GetConList)},
        {"lge", Each(&CFlowDataLoader::GetLgeList)},
        {"ins", EachOfLines(&LineTables::insSet)},
        {"lin",
         [](CFlowDataLoader& loader, const std::string& name, std::string& out) {
             for (const auto& [fileNumber, sourceLines] : loader.InspectLineTables().lineMapByFile) {
                 for (const auto& [sourceLine, range] : sourceLines) {
                     AddLine(out, name,
                             std::to_string(fileNumber) + "\t" + std::to_string(sourceLine) + "\t" +
                                 std::to_string(range.start) + "\t" + std::to_string(range.end));
                 }
             }
         }},
        {"lin.formatted",
         [](CFlowDataLoader& loader, const std::string& name, std::string& out) {
             // The elements are plain records without a map key, so the formatted line number is
             // put in front by hand to lead the line as a key would.
             for (const FormattedLineInfo& info : loader.InspectLineTables().formattedLineTable) {
                 AddLine(out, name, std::to_string(info.formattedLine) + "\t" + probe::TableValue(info, false));
             }
         }},
        {"inc", Each(&CFlowDataLoader::GetIncludeMap)},
        {"inc.names", Each(&CFlowDataLoader::GetIncludeNameMap)},
        {"rul",
         [](CFlowDataLoader& loader, const std::string& name, std::string& out) {
             for (const auto& entry : loader.InspectRuleTable()) AddLine(out, name, probe::TableValue(entry, false));
         }},
        {"vio", Each(&CFlowDataLoader::GetVioMap)},
        {"vio.2", Each(&CFlowDataLoader::GetVioMap2)},
        {"fun.met", Each(&CFlowDataLoader::GetFunMetMap)},
        {"flo",
         [](CFlowDataLoader& loader, const std::string& name, std::string& out) {
             // The outer key is added here because TableValue is given only the inner value and
             // could not tell which function the edges belong to.
             for (const auto& [function, nodes] : loader.GetFloMap()) {
                 for (const auto& [fromLine, edges] : nodes) {
                     AddLine(out, name, std::to_string(function) + "\t" + probe::TableValue(edges, false));
                 }
             }
         }},
        {"fun", Each(&CFlowDataLoader::GetFunctionMap)},
        {"fnm", Each(&CFlowDataLoader::GetFnmList)},
        {"fui", Each(&CFlowDataLoader::GetFuiMap)},
        {"fui.by-caller", Each(&CFlowDataLoader::GetCallsByCallerMap)},
        {"ofu", EachRecord(&RecordTables::libCallMap)},
        {"var", Each(&CFlowDataLoader::GetVariantMap)},
        {"var.globals", Each(&CFlowDataLoader::GetVariantList)},
        {"var.params", Each(&CFlowDataLoader::GetFunParamMap)},
        {"vus", Each(&CFlowDataLoader::GetVarUseMap)},
        {"vus.targets", Each(&CFlowDataLoader::GetVarUseMap2)},
        {"vus.globals", Each(&CFlowDataLoader::GetVarUseIndexMap)},
        {"fde", Each(&CFlowDataLoader::GetFdeMap)},
        {"enm+sys", Each(&CFlowDataLoader::GetEnumList)},
        {"typ+sys", Each(&CFlowDataLoader::GetTypedefList)},
        {"sys.struct", EachRecord(&RecordTables::headerStructMap)},
        {"sys.union", EachRecord(&RecordTables::headerUnionMap)},
        {"sys.enum", EachRecord(&RecordTables::headerEnumMap)},
        {"sys.typedef", EachRecord(&RecordTables::headerTypedefMap)},
        {"sys.variable", EachRecord(&RecordTables::headerVariableMap)},
    };
    return tables;
}

// The names come from Tables(), so a new entry shows up in the usage text by itself. Each name
// brings its own leading space, which is why the format has none after "tables:". The return value
// is the exit code, so callers can return the call directly.
int LoadUsage() {
    std::string names;
    for (const Table& table : Tables()) names += std::string(" ") + table.name;
    std::fprintf(stderr, "usage: probe load [--app FOLDER] AUXBASE [TABLE...]\ntables:%s\n", names.c_str());
    return 2;
}

// Checks every table name before anything is loaded, so a misspelt name ends in the usage text
// without partial output. After that it loads, prints the tables, reports the problems and derives
// the exit code, in that order.
int RunLoad(const probe::Args& allArgs) {
    probe::Args args = allArgs;
    std::string appFolder;
    // The option is recognised only in front of AUXBASE. Both words are removed, so that args[0]
    // is the base path from here on; with nothing after the folder the list is empty and the usage
    // text follows.
    if (args.size() >= 2 && args[0] == "--app") {
        appFolder = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return LoadUsage();
    // One flag for each entry of Tables(), at the same index. With AUXBASE alone all start true;
    // once a table is named all start false and the loop below sets the named ones.
    std::vector<bool> wanted(Tables().size(), args.size() == 1);
    for (std::size_t i = 1; i < args.size(); ++i) {
        bool known = false;
        for (std::size_t t = 0; t < Tables().size(); ++t) {
            // Naming a table twice sets the same flag again, so it is still printed once.
            if (args[i] == Tables()[t].name) wanted[t] = known = true;
        }
        if (!known) return LoadUsage();
    }
    CFlowDataLoader loader;
    loader.SetAuxBasePath(args[0]);
    loader.SetAppFolder(appFolder);
    // All files are loaded even when only a few tables are wanted, so the reported problems and
    // the exit code do not depend on the tables named.
    loader.LoadAll(args[0]);
    loader.LoadLinFile(args[0]);
    loader.LoadIncFile(args[0]);
    loader.LoadVioFile(args[0]);
    loader.LoadFunMetFile(args[0]);
    loader.LoadFloFile(args[0]);
    std::string out;
    // Walks the table list, not the arguments: asking for "fun bla" prints bla first, because it
    // stands earlier in the list.
    for (std::size_t t = 0; t < Tables().size(); ++t) {
        if (wanted[t]) Tables()[t].print(loader, Tables()[t].name, out);
    }
    // Written before the result is looked at, so the tables of a load with problems are still
    // printed. fwrite takes the length, so a zero byte in a record does not cut the output short.
    std::fwrite(out.data(), 1, out.size(), stdout);
    const model::loader::LoadResult& result = loader.GetLoadResult();
    for (const model::loader::LoadProblem& problem : result.Problems()) {
        std::fprintf(stderr, "%s\n", model::loader::Describe(problem).c_str());
    }
    // The .qk file is asked about by name in addition to Ok(): for the base "out/a" a skipped
    // "out/a.qk" gives 1 even if Ok() is true. No such question is put for the other files.
    return result.Ok() && !result.Skipped(args[0] + ".qk") ? 0 : 1;
}

}  // namespace

KELVO_PROBE_COMMAND("load", "[--app FOLDER] AUXBASE [TABLE...]", RunLoad);
