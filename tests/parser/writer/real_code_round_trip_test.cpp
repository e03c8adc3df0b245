// The whole round trip on real code: binutils' C files go through the pipeline as the
// loading worker runs it; every table that each writer object was handed is kept as it
// was handed, the files are loaded back, and every table is compared with what was
// handed, field by field.
//
// The corpus comes from bench/corpus_c.sh; without it the test is skipped. A sample of
// the sorted file list runs by default; KELVO_REALCODE_SAMPLE=N widens it to N files and
// KELVO_REALCODE_SAMPLE=all runs every file. The counts of files and records compared,
// and every field that differed, are printed at the end.
//
// A few fields are not carried by the files at all (the loader cannot know them), or are
// given values by the loader itself; for those the expected record is built from the
// handed one by the files' own rule before comparing (the AsReadFrom... functions), so
// any other difference is a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "model/loader/vio_reader.h"
#include "parser/writer/aux_file_writer.h"
#include "tests/parser/pipeline/pipeline_test_util.h"

namespace KELVO_TEST_UNIT {

// What a writer was handed, under the names the comparisons use.
struct HandedTables {
    static int FileKind(const FileTables& t) { return t.fileKind; }
    static int Header1(const FileTables& t) { return t.sourceLineCount; }
    static int Header2(const FileTables& t) { return t.formattedLineCount; }
    static int Header3(const FileTables& t) { return t.sourceBlankLineCount; }
    static bool FlowFlag(const FileTables& t) { return t.definesMain; }
    static std::pair<bool, bool> CheckerFlags(const FileTables& t) { return {t.declaresBOOL, t.declaresBool}; }
    static const FileTables::CountSummary& Counts(const FileTables& t) { return t.countSummary; }
    static const auto& Functions(const FileTables& t) { return t.functionTable; }
    static const auto& Variables(const FileTables& t) { return t.varTable; }
    static const auto& Uses(const FileTables& t) { return t.varUseTable; }
    static const auto& FunctionNames(const FileTables& t) { return t.funNameTable; }
    static const auto& Declarations(const FileTables& t) { return t.funDeclTable; }
    static const auto& FilePaths(const FileTables& t) { return t.lineFileMap; }
    static const auto& Triples(const FileTables& t) { return t.addedBraceList; }
    static const auto& IncludeNames(const FileTables& t) { return t.includeNames; }
    static const auto& LineMap(const FileTables& t) { return t.lineMap; }
    static const auto& Includes(const FileTables& t) { return t.includeTable; }
    static const auto& Violations(const FileTables& t) { return t.violationMap; }
    static const auto& SecondViolations(const FileTables& t) { return t.secondViolationMap; }
    static const auto& SysStructs(const FileTables& t) { return t.sysStructTable; }
    static const auto& SysUnions(const FileTables& t) { return t.sysUnionTable; }
    static const auto& SysEnums(const FileTables& t) { return t.sysEnumTable; }
    static const auto& SysTypedefs(const FileTables& t) { return t.sysTypedefTable; }
    static const auto& SysVariables(const FileTables& t) { return t.sysVariableTable; }
    static const auto& Fors(const FileTables& t) { return t.forTable; }
    static const auto& Whiles(const FileTables& t) { return t.whileTable; }
    static const auto& Dos(const FileTables& t) { return t.doTable; }
    static const auto& Ifs(const FileTables& t) { return t.ifTable; }
    static const auto& ElseIfs(const FileTables& t) { return t.elseIfTable; }
    static const auto& Elses(const FileTables& t) { return t.elseTable; }
    static const auto& Switches(const FileTables& t) { return t.switchTable; }
    static const auto& Cases(const FileTables& t) { return t.caseTable; }
    static const auto& Breaks(const FileTables& t) { return t.breakTable; }
    static const auto& Continues(const FileTables& t) { return t.continueTable; }
    static const auto& Gotos(const FileTables& t) { return t.gotoTable; }
    static const auto& Labels(const FileTables& t) { return t.labelTable; }
    static const auto& LocalDeclarations(const FileTables& t) { return t.localDeclTable; }
    static const auto& IntPairs(const FileTables& t) { return t.intPairList; }
    static const auto& LibCallLines(const FileTables& t) { return t.exitCallTable; }
    static const auto& Namespaces(const FileTables& t) { return t.namespaceTable; }
    static const auto& Returns(const FileTables& t) { return t.returnTable; }
};

namespace {

using W = HandedTables;

// ---- What each writer was handed ------------------------------------------------------

struct HandedWrite {
    std::string operation;
    FileTables tables;
};

std::map<std::string, std::vector<HandedWrite>>& Handed() {
    static std::map<std::string, std::vector<HandedWrite>> handed;
    return handed;
}

void KeepHanded(const FileTables& tables, std::string_view operation, const std::string& auxBase) {
    Handed()[auxBase].push_back({std::string(operation), tables});
}

// The first write of an operation, or none.
const FileTables* FindWrite(const std::vector<HandedWrite>& writes, std::string_view operation) {
    for (const HandedWrite& w : writes) {
        if (w.operation == operation) return &w.tables;
    }
    return nullptr;
}

// ---- Field-by-field comparison -----------------------------------------------------------

class FieldReport {
public:
    void Compared(const std::string& table) { ++recordsByTable[table]; }
    void Differs(const std::string& field, const std::string& where) {
        Difference& d = differences[field];
        if (d.count++ == 0) d.firstAt = where;
    }
    long Records() const {
        long total = 0;
        for (const auto& [table, count] : recordsByTable) total += count;
        return total;
    }
    const std::map<std::string, long>& RecordsByTable() const { return recordsByTable; }
    bool Clean() const { return differences.empty(); }
    std::string Describe() const {
        std::ostringstream out;
        for (const auto& [field, d] : differences) out << "  " << field << ": " << d.count << " (first " << d.firstAt << ")\n";
        return out.str();
    }

private:
    struct Difference {
        long count = 0;
        std::string firstAt;
    };
    std::map<std::string, long> recordsByTable;
    std::map<std::string, Difference> differences;
};

template <class R>
concept HasFieldTable = requires { model::RecordFields<R>::kFields; };

template <class R>
void CompareEntry(const std::string& table, const std::string& where, const R& handed, const R& loaded,
                  FieldReport& report) {
    report.Compared(table);
    if constexpr (HasFieldTable<R>) {
        std::apply(
            [&](const auto&... field) {
                ((handed.*(field.member) == loaded.*(field.member) ? void()
                                                                   : report.Differs(table + "." + std::string(field.name), where)),
                 ...);
            },
            model::RecordFields<R>::kFields);
    } else {
        if (!(handed == loaded)) report.Differs(table, where);
    }
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<K, std::string>) {
        return std::string(key);
    } else {
        return "(key)";
    }
}

// A map: every key on both sides, the entries under it field by field.
template <class K, class V>
void CompareMaps(const std::string& table, const std::string& file, const std::map<K, V>& handed,
                 const std::map<K, V>& loaded, FieldReport& report) {
    for (const auto& [key, value] : handed) {
        auto found = loaded.find(key);
        if (found == loaded.end()) {
            report.Differs(table + " (entry missing)", file + " key " + KeyText(key));
            continue;
        }
        CompareEntry(table, file + " key " + KeyText(key), value, found->second, report);
    }
    for (const auto& [key, value] : loaded) {
        if (!handed.count(key)) report.Differs(table + " (entry added)", file + " key " + KeyText(key));
    }
}

// A list or multimap: entries pairwise in order.
template <class Sequence>
void CompareSequences(const std::string& table, const std::string& file, const Sequence& handed,
                      const Sequence& loaded, FieldReport& report) {
    if (handed.size() != loaded.size()) {
        report.Differs(table + " (count)", file + ": " + std::to_string(handed.size()) + " handed, " +
                                               std::to_string(loaded.size()) + " loaded");
    }
    auto h = handed.begin();
    auto l = loaded.begin();
    for (std::size_t i = 0; h != handed.end() && l != loaded.end(); ++h, ++l, ++i) {
        if constexpr (requires { h->second; }) {
            if (!(h->first == l->first)) report.Differs(table + " (key)", file + " #" + std::to_string(i));
            CompareEntry(table, file + " #" + std::to_string(i), h->second, l->second, report);
        } else {
            CompareEntry(table, file + " #" + std::to_string(i), *h, *l, report);
        }
    }
}

template <class V>
void CompareValue(const std::string& table, const std::string& file, const V& handed, const V& loaded,
                  FieldReport& report) {
    CompareEntry(table, file, handed, loaded, report);
}

// ---- What the files carry --------------------------------------------------------------

// A header member or variable of .sys holds its prefix, type, name and dimensions only.
VariantData AsHeaderVariable(const VariantData& given) {
    VariantData v;
    v.prefix = given.prefix;
    v.typeText = given.typeText;
    v.name = given.name;
    v.dimList = given.dimList;
    return v;
}

// .sys numbers structs and unions by their position in name order and marks them as
// header records with begin line -1.
template <class Aggregate>
std::map<std::string, Aggregate> AsReadFromHeaders(const std::map<std::string, Aggregate>& given) {
    std::map<std::string, Aggregate> expected;
    int number = 0;
    for (const auto& [name, a] : given) {
        Aggregate e;
        e.typeName = a.typeName;
        e.typeNumber = ++number;
        e.beginLine = -1;
        for (const VariantData& m : a.members) e.members.push_back(AsHeaderVariable(m));
        expected.emplace(name, e);
    }
    return expected;
}

// .fnm carries the number, the three counts, the name, the return type and the parameter
// types; the loader attaches each function's parameters from the variable map.
std::vector<FunNameData> AsReadFromFnm(const std::vector<FunNameData>& given, const std::map<int, VariantData>& variables) {
    std::vector<FunNameData> expected;
    for (const FunNameData& n : given) {
        FunNameData e;
        e.ordinal = n.ordinal;
        e.intCol6 = n.intCol6;
        e.intCol12 = n.intCol12;
        e.intCol18 = n.intCol18;
        e.name = n.name;
        e.text2 = n.text2;
        e.paramTypes = n.paramTypes;
        for (const auto& [id, v] : variables) {
            if (v.kind == 2 && v.funSeq == n.ordinal) e.params.push_back(v);
        }
        expected.push_back(e);
    }
    return expected;
}

// .ret carries every field of a return record but its fifth, the nesting depth at the
// return, which only the function's own exit count reads.
// .fun carries the callee list as text; it reads back as the numbers beside that text.
std::map<int, FunctionInfo> AsReadFromFun(std::map<int, FunctionInfo> given) {
    for (auto& [number, f] : given) {
        for (RetData& r : f.returns) r.spare = 0;
        f.calleeIds.clear();
        std::istringstream list(f.calleeText);
        for (std::string item; std::getline(list, item, ',');) f.calleeIds.push_back(std::atoi(item.c_str()));
    }
    return given;
}

// .fde carries eleven numbers, three texts and the extern flag of a declaration: the scope
// key, the scope's closing line, the third text, the parameters and the template parameters
// stay behind, and the return type loses its leading blanks.
std::multimap<std::string, FunDeclData> AsReadFromFde(std::multimap<std::string, FunDeclData> given) {
    for (auto& [name, d] : given) {
        d.spareInt1 = d.spareInt2 = 0;
        d.spareText.clear();
        d.params.clear();
        d.spareMapB.clear();
        const std::size_t kept = d.text2.find_first_not_of(" \t\r\v\f");
        d.text2.erase(0, kept == std::string::npos ? d.text2.size() : kept);
    }
    return given;
}

// .vus carries ten numbers and three texts of a use; the checker's working fields (the read
// operator, the type text, the assignment line) stay behind, the assignment line reads back
// as the statement line, and a value text only with a write.
std::multimap<int, VarUseData> AsReadFromVus(std::multimap<int, VarUseData> given) {
    for (auto& [function, u] : given) {
        const VarUseData handed = u;
        u = VarUseData{};
        u.id = handed.id;
        u.varId = handed.varId;
        u.varKind = handed.varKind;
        u.useLine = handed.useLine;
        u.intCol30 = handed.intCol30;
        u.intCol12 = handed.intCol12;
        u.intCol12Copy = handed.intCol12;
        u.ptToFunSeq = handed.ptToFunSeq;
        u.useType = handed.useType;
        u.intCol36 = handed.intCol36;
        u.funSeq = handed.funSeq;
        u.text2 = handed.text2;
        u.intList = handed.intList;
        if (handed.useType == 0 || handed.useType == 10) u.valueText = handed.valueText;
    }
    return given;
}

// The if and else-if records carry their own running number in place of the spare first
// field, and not whether a branch follows.
template <class Branch>
std::vector<Branch> AsReadFromBranches(const std::vector<Branch>& given) {
    std::vector<Branch> expected = given;
    int ordinal = 0;
    for (Branch& branch : expected) {
        branch.ordinal = ++ordinal;
        branch.hasElse = false;
    }
    return expected;
}

// .inc carries the include state's numbers and texts and, in place of the first stage's
// spans, the formatted lines that the file's text occupies in the line map (0 and 0
// without any): the first of its lowest source line, the last of its highest.
std::map<int, IncludeStateData> AsReadFromInc(const std::map<int, IncludeStateData>& given,
                                              const CAuxFileWriter::LineMap& lineMap) {
    std::map<int, IncludeStateData> expected;
    for (const auto& [number, include] : given) {
        IncludeStateData e = include;
        e.fileSpan = SpanRecord{};
        e.spareMap.clear();
        e.lineSpans.clear();
        e.spareSpan = SpanRecord{};
        e.spareSpan.start = 0;
        e.spareSpan.end = 0;
        auto lines = lineMap.find(number);
        if (lines != lineMap.end() && !lines->second.empty()) {
            e.spareSpan.start = lines->second.begin()->second.start;
            e.spareSpan.end = lines->second.rbegin()->second.end;
        }
        expected.emplace(number, e);
    }
    return expected;
}

// ---- One file ------------------------------------------------------------------------

struct FileCounts {
    long files = 0;
    long skipped = 0;
};

// Reads every file of the run back, as the analysis runs do; a problem other than a file
// the run had no reason to write is a difference.
void LoadRun(CFlowDataLoader& loader, const FileTables& checker, const std::string& source, const std::string& auxBase,
             const std::string& prog, const std::string& file, FieldReport& report) {
    loader.SetAppFolder(prog + "/");
    loader.SetSourcePath(source);
    loader.SetAuxBasePath(auxBase);
    loader.SetFileKind(W::FileKind(checker));
    loader.LoadAll(auxBase);
    loader.LoadLinFile(auxBase);
    loader.LoadIncFile(auxBase);
    loader.LoadVioFile(auxBase);
    for (const auto& problem : loader.GetLoadResult().Problems()) {
        using Kind = model::loader::LoadProblem::Kind;
        if (problem.kind != Kind::MissingFile && problem.kind != Kind::EmptyFile) {
            report.Differs("load problem", file + ": " + Describe(problem));
        }
    }
}

// .qk: header, flags, counts and the tables of the checker's run.
void CompareQkFile(const FileTables& checker, const CFlowDataLoader& loader, const std::string& file,
                   FieldReport& report) {
    CompareValue(".qk 000 source lines", file, W::Header1(checker), loader.GetSrcLineCount(), report);
    CompareValue(".qk 000 formatted lines", file, W::Header2(checker), loader.GetFileBaseInfo().formattedLineCount,
                 report);
    CompareValue(".qk 000 blank lines", file, W::Header3(checker), loader.GetSrcBlankLineCount(), report);
    CompareValue(".qk 011", file, W::FlowFlag(checker), loader.GetKind11Flag(), report);
    const FlowTables& qk = loader.InspectTables();
    CompareValue(".qk 061", file, W::CheckerFlags(checker), std::pair{qk.declaresBOOL, qk.declaresBool}, report);
    if (W::Counts(checker)[0] > 0) {
        std::array<int, 7> loaded{};
        loader.GetHalsteadCounts(loaded.data());
        CompareValue(".qk 205", file, W::Counts(checker), loaded, report);
    }
    CompareMaps(".qk 295", file, W::FilePaths(checker), loader.GetFilePathMap(), report);
    std::vector<MarkerRecord> triples;
    for (const auto& t : W::Triples(checker)) triples.push_back(MarkerRecord{t[0], t[1], t[2]});
    CompareSequences(".qk 018", file, triples, loader.GetKind18List(), report);
    std::vector<std::string> includeNames(W::IncludeNames(checker).begin(), W::IncludeNames(checker).end());
    CompareSequences(".qk 060", file, includeNames, qk.includeNames, report);
    CompareMaps(".qk 009", file, W::Fors(checker), loader.GetForMap(), report);
    CompareSequences(".qk 013", file, W::Whiles(checker), loader.GetWhileList(), report);
    CompareSequences(".qk 015", file, W::Dos(checker), loader.GetDoList(), report);
    CompareSequences(".qk 019", file, W::Labels(checker), loader.GetLabelMap(), report);
    CompareMaps(".qk 020", file, W::Continues(checker), loader.GetContinueMap(), report);
    CompareSequences(".qk 021", file, W::Breaks(checker), loader.GetBreakList(), report);
    CompareSequences(".qk 022", file, W::Switches(checker), loader.GetSwitchList(), report);
    CompareSequences(".qk 023", file, W::Cases(checker), loader.GetCaseList(), report);
    CompareSequences(".qk 024", file, W::Elses(checker), loader.GetElseList(), report);
    CompareSequences(".qk 029", file, AsReadFromBranches(W::Ifs(checker)), loader.GetIfList(), report);
    CompareSequences(".qk 031", file, W::IntPairs(checker), loader.GetKind31List(), report);
    CompareSequences(".qk 039", file, W::LocalDeclarations(checker), loader.GetKind39Map(), report);
    CompareSequences(".qk 040", file, W::Gotos(checker), loader.GetGotoList(), report);
    CompareSequences(".qk 041", file, W::LibCallLines(checker), loader.GetKind41Map(), report);
    CompareMaps(".qk 056", file, W::Namespaces(checker), loader.GetNamespaceMap(), report);
    CompareMaps(".qk 107", file, W::Returns(checker), loader.GetKind107Map(), report);
    CompareSequences(".qk 292", file, AsReadFromBranches(W::ElseIfs(checker)), loader.GetElseIfList(), report);
}

// The entity files of the checker's run.
void CompareEntityFiles(const FileTables& checker, const CFlowDataLoader& loader, const std::string& file,
                        FieldReport& report) {
    CompareMaps(".fun", file, AsReadFromFun(W::Functions(checker)), loader.GetFunctionMap(), report);
    CompareMaps(".var", file, W::Variables(checker), loader.GetVariantMap(), report);
    CompareSequences(".vus", file, AsReadFromVus(W::Uses(checker)), loader.GetVarUseMap(), report);
    CompareSequences(".fde", file, AsReadFromFde(W::Declarations(checker)), loader.GetFdeMap(), report);
}

// .sys: the declarations of the included headers.
void CompareSysFile(const FileTables& checker, const CFlowDataLoader& loader, const std::string& file,
                    FieldReport& report) {
    const RecordTables& records = loader.InspectRecordTables();
    CompareMaps(".sys 001", file, AsReadFromHeaders(W::SysStructs(checker)), records.headerStructMap, report);
    CompareMaps(".sys 002", file, AsReadFromHeaders(W::SysUnions(checker)), records.headerUnionMap, report);
    std::map<std::string, EnumData> enums;
    for (const auto& [name, e] : W::SysEnums(checker)) {
        EnumData expected;
        expected.ordinal = -1;
        expected.name = e.name;
        expected.enumNames = e.enumNames;
        expected.enumValues = e.enumValues;
        enums.emplace(name, expected);
    }
    CompareMaps(".sys 004", file, enums, records.headerEnumMap, report);
    std::multimap<std::string, TypedefData> typedefs;
    for (const auto& [name, t] : W::SysTypedefs(checker)) {
        TypedefData expected;
        expected.intCol6 = -1;
        expected.fixedText = t.fixedText;
        expected.name = t.name;
        expected.secondText = t.secondText;
        expected.firstList = t.firstList;
        typedefs.emplace(name, expected);
    }
    CompareSequences(".sys 003", file, typedefs, records.headerTypedefMap, report);
    std::map<std::string, VariantData> variables;
    for (const auto& [name, v] : W::SysVariables(checker)) {
        VariantData expected = AsHeaderVariable(v);
        expected.id = v.id;
        expected.intCol18 = -1;
        variables.emplace(name, expected);
    }
    CompareMaps(".sys 005", file, variables, records.headerVariableMap, report);
}

// .vio: the records of every write in the order of the writes, against the file read
// record by record; then every record must have reached one of the loader's tables.
void CompareVioFile(const std::vector<HandedWrite>& writes, const std::string& auxBase, const CFlowDataLoader& loader,
                    const std::string& file, FieldReport& report) {
    std::vector<loader::VioRecord> handedVio;
    for (const HandedWrite& w : writes) {
        if (w.operation == "CreateVioFile") {
            int ordinal = 0;
            for (const auto& [line, v] : W::SecondViolations(w.tables)) {
                ViolationEntry e = v;
                e.scopeId = 0;
                handedVio.push_back({3, ++ordinal, e});
            }
        } else if (w.operation == "AppendVioFile") {
            int ordinal = 0;
            for (const auto& [line, v] : W::Violations(w.tables)) handedVio.push_back({1, ++ordinal, v});
            for (const auto& [line, v] : W::SecondViolations(w.tables)) {
                ViolationEntry e = v;
                e.scopeId = 0;
                handedVio.push_back({2, ++ordinal, e});
            }
        }
    }
    std::vector<loader::VioRecord> readVio = loader::ReadVioFile(auxBase + ".vio");
    std::vector<ViolationEntry> handedEntries;
    std::vector<ViolationEntry> readEntries;
    for (auto& r : handedVio) {
        r.entry.extraText.clear();  // not written
        handedEntries.push_back(r.entry);
    }
    for (const auto& r : readVio) readEntries.push_back(r.entry);
    CompareSequences(".vio", file, handedEntries, readEntries, report);
    CompareValue(".vio records filed", file, readVio.size(), loader.GetVioMap().size() + loader.GetVioMap2().size(),
                 report);
}

void CompareFile(const std::string& source, const std::string& auxBase, const std::string& prog,
                 const std::vector<HandedWrite>& writes, FieldReport& report) {
    const FileTables* checker = FindWrite(writes, "WriteAllAuxFiles");
    const FileTables* linInc = FindWrite(writes, "WriteLinIncFiles");
    const FileTables* fnm = FindWrite(writes, "WriteFnmFile");
    ASSERT_NE(checker, nullptr) << source << ": the checker wrote nothing";
    ASSERT_NE(linInc, nullptr) << source;
    ASSERT_NE(fnm, nullptr) << source;
    const std::string file = std::filesystem::path(source).filename().string();

    CFlowDataLoader loader;
    LoadRun(loader, *checker, source, auxBase, prog, file, report);
    CompareQkFile(*checker, loader, file, report);
    CompareEntityFiles(*checker, loader, file, report);
    CompareSysFile(*checker, loader, file, report);
    // The reformatter's files.
    CompareMaps(".lin", file, W::LineMap(*linInc), loader.InspectLineTables().lineMapByFile, report);
    CompareMaps(".inc", file, AsReadFromInc(W::Includes(*linInc), W::LineMap(*linInc)), loader.GetIncludeMap(), report);
    CompareSequences(".fnm", file, AsReadFromFnm(W::FunctionNames(*fnm), W::Variables(*checker)), loader.GetFnmList(),
                     report);
    CompareVioFile(writes, auxBase, loader, file, report);

    // The tables nothing fills stay empty on a real file.
    EXPECT_TRUE(loader.GetEmptyIntMap().empty() && loader.GetEmptyRecordList().empty() &&
                loader.GetEmptyStringMapA().empty() && loader.GetEmptyStringMapB().empty());
}

std::vector<std::string> SampleFiles(const std::string& corpus) {
    std::vector<std::string> all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (entry.is_regular_file() && entry.path().extension() == ".c") all.push_back(entry.path().string());
    }
    std::sort(all.begin(), all.end());
    const char* wanted = std::getenv("KELVO_REALCODE_SAMPLE");
    std::size_t sample = 6;
    if (wanted && std::string(wanted) == "all") return all;
    if (wanted && std::atoi(wanted) > 0) sample = static_cast<std::size_t>(std::atoi(wanted));
    if (sample >= all.size()) return all;
    std::vector<std::string> picked;
    const std::size_t step = all.size() / sample;
    for (std::size_t i = 0; i < all.size() && picked.size() < sample; i += step) picked.push_back(all[i]);
    return picked;
}

TEST(RealCodeRoundTrip, EveryTableReadsBackAsHanded) {
    const std::string sourceDir = KELVO_SOURCE_DIR;
    if (std::system(("bash '" + sourceDir + "/bench/corpus_c.sh' > /dev/null 2>&1").c_str()) != 0) {
        GTEST_SKIP() << "the binutils-source corpus cannot be installed";
    }
    const std::vector<std::string> files = SampleFiles(sourceDir + "/bench/corpus/binutils");
    ASSERT_FALSE(files.empty());

    pipeline_test::LoadRun pipeline;
    pipeline.WriteProg("kelvo.ini", "_max_file_len=100000\n");
    CAuxFileWriter::SetWriteObserver(&KeepHanded);
    FieldReport report;
    long compared = 0;
    long notChecked = 0;
    for (const std::string& source : files) {
        Handed().clear();
        pipeline.Parse(source);
        // The checker's run is the last write; a file the pipeline gave up on has none.
        auto written = std::find_if(Handed().begin(), Handed().end(), [](const auto& entry) {
            return FindWrite(entry.second, "WriteAllAuxFiles") != nullptr;
        });
        if (written == Handed().end()) {
            ++notChecked;
            continue;
        }
        CompareFile(source, written->first, pipeline.Prog(), written->second, report);
        ++compared;
    }
    CAuxFileWriter::SetWriteObserver(nullptr);
    Handed().clear();

    std::ostringstream summary;
    summary << "files compared: " << compared << " of " << files.size() << " (" << notChecked
            << " not checked by the pipeline); records compared: " << report.Records() << "\n";
    for (const auto& [table, count] : report.RecordsByTable()) summary << "  " << table << ": " << count << "\n";
    std::printf("%s", summary.str().c_str());
    EXPECT_GT(compared, 0);
    EXPECT_TRUE(report.Clean()) << "fields that differ:\n" << report.Describe();
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
