// The reader of the main intermediate file (.qk): the file frame, the record-code test,
// the dispatch over every record kind, the setting records and the block records.
#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/layout_reading.h"

using model::loader::FreeFields;
using model::loader::LoadProblem;
using model::loader::ReadInto;
using model::loader::ReadIntoList;
using model::loader::RecordLine;
namespace layouts = model::auxformat::layouts;

namespace {

// The code field is columns 0 to 5, right-aligned, as in "   004". LoadBlockRecords compares it
// with literals of exactly this width, so the two must change together.
constexpr std::size_t kCodeWidth = 6;

// The record code of a line: blanks or '-' until the first digit, then only digits.
// Returns false for a field that breaks this form; a field without a digit is code 0,
// with `hasDigit` false.
bool ReadRecordCode(std::string_view line, int& code, bool& hasDigit) {
    // A line shorter than six characters just gives a shorter field; an empty one ends as code 0
    // with hasDigit false.
    std::string_view field = line.substr(0, kCodeWidth);
    code = 0;
    hasDigit = false;
    bool negative = false;
    for (char c : field) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            hasDigit = true;
            code = code * 10 + (c - '0');  // at most six digits: no overflow
        } else if (hasDigit || (c != ' ' && c != '-')) {
            // Once a digit is seen, anything but a digit breaks the form: "   055" gives 55, while
            // "  5 5 " and "  12- " are refused.
            return false;
        } else if (c == '-') {
            // Signs toggle, so "  -012" gives -12 and "  --12" gives 12.
            negative = !negative;
        }
    }
    if (negative) code = -code;
    return true;
}

// Pads to the three digits the file's codes are written with: 8 becomes "008", 291 stays as it is.
// A negative number is left unpadded, as the zeros would land before its sign.
std::string CodeText(int kind) {
    std::string text = std::to_string(kind);
    if (kind >= 0 && text.size() < 3) text.insert(0, 3 - text.size(), '0');
    return text;
}

}  // namespace

void CFlowDataLoader::NoteBadRecord(const std::string& path, int lineNumber, int kind, const std::string& what) {
    // A negative kind marks a line whose code could not be read; its problem carries an empty code
    // text.
    loadResult.Note({LoadProblem::Kind::BadRecord, path, lineNumber, kind < 0 ? std::string{} : CodeText(kind), what});
}

// Runs before any record of a new read is filed, so lists that are only appended to do not hold
// rows twice. It empties these tables even when the read asks for a few other kinds.
void CFlowDataLoader::ClearFlowTables() {
    flowTables.ifList.clear();
    flowTables.elseList.clear();
    flowTables.whileList.clear();
    flowTables.doList.clear();
    flowTables.switchList.clear();
    flowTables.caseList.clear();
    flowTables.breakList.clear();
    flowTables.gotoList.clear();
    flowTables.forMap.clear();
    flowTables.continueMap.clear();
    flowTables.labelMap.clear();
    flowTables.condOpMap.clear();
    flowTables.gotoLabelMap.clear();
    flowTables.localDeclMap.clear();
    flowTables.exitCallMap.clear();
    flowTables.tryMap.clear();
    flowTables.throwMap.clear();
    flowTables.catchMap.clear();
    flowTables.kind34List.clear();
    flowTables.kind35List.clear();
    flowTables.kind36List.clear();
    flowTables.structList.clear();
}

void CFlowDataLoader::LoadFlowFile(std::string auxBase, int mode) {
    if (mode != 0) {
        // The lines are thrown away: in this mode no table is cleared or filled, and only a
        // problem noted by ReadAuxLines remains.
        model::loader::AuxFileLines lines;
        model::loader::ReadAuxLines(auxBase + ".qk", loadResult, lines);
        return;
    }
    ReadFlowFile(auxBase, {});
}

void CFlowDataLoader::LoadFlowFileKinds(std::string auxBase, std::span<const int> kinds) {
    // ReadFlowFile takes an empty list to mean every kind, so the empty case has to stop here.
    if (kinds.empty()) return;
    ReadFlowFile(auxBase, kinds);
}

void CFlowDataLoader::ReadFlowFile(const std::string& auxBase, std::span<const int> onlyKinds) {
    std::string path = auxBase + ".qk";
    model::loader::AuxFileLines lines;
    // Returning before ClearFlowTables means that a file that cannot be read leaves the tables as
    // they stood.
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    ClearFlowTables();
    // Has to follow ClearFlowTables, which empties forMap and would wipe clause texts read
    // earlier.
    if (onlyKinds.empty()) LoadForFile(auxBase);
    flowTables.fileBaseInfo.auxBasePath = auxBase;
    const auto wanted = [onlyKinds](int kind) {
        return onlyKinds.empty() || std::find(onlyKinds.begin(), onlyKinds.end(), kind) != onlyKinds.end();
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Problems count lines from 1, the loop from 0.
        int lineNumber = static_cast<int>(i) + 1;
        RecordLine line(lines[i]);
        int kind = 0;
        bool hasDigit = false;
        if (!ReadRecordCode(line.Body(), kind, hasDigit)) {
            NoteBadRecord(path, lineNumber, -1, "no record code in columns 0-5");
            continue;
        }
        if (!hasDigit) {
            // The caption that heads the file carries no code; anywhere else a line
            // without one is damage.
            if (i != 0) NoteBadRecord(path, lineNumber, -1, "no record code in columns 0-5");
            continue;
        }
        // Tested before the dispatch, so a record of an unwanted kind is neither parsed nor noted
        // when damaged.
        if (!wanted(kind)) continue;
        // The dispatch must run first, since it does the reading that decides line.Ok(). A kind
        // that no reader takes gives false and is skipped silently; a note needs both a known kind
        // and a failed line.
        if (DispatchFlowRecord(kind, line) && !line.Ok()) NoteBadRecord(path, lineNumber, kind, line.Failure());
    }
    // The list this counts is filled by nothing.
    flowTables.fileBaseInfo.spareRecordCount = 0;
}

bool CFlowDataLoader::DispatchFlowRecord(int kind, RecordLine& line) {
    // 004 to 007 are read by their own pass, 283 by nothing; other codes, negative ones
    // included, are no records of this file.
    return ReadSettingRecord(kind, line) || ReadStatementRecord(kind, line) || ReadDeclarationRecord(kind, line);
}

// The header, the setting records and the single tables of block 1, and the include
// records.
bool CFlowDataLoader::ReadSettingRecord(int kind, RecordLine& line) {
    switch (kind) {
        case 0:
            // The counts are set from inside the callback, so a damaged header leaves the earlier
            // values in place. The source line count is kept twice, for GetSrcLineCount and for
            // the copy in FileBaseInfo.
            return ReadInto(line, layouts::kQkHeader, [this](const FreeFields& free) {
                flowTables.srcLineCount = free.Number("sourceLines");
                flowTables.fileBaseInfo.srcLineCount = flowTables.srcLineCount;
                flowTables.fileBaseInfo.formattedLineCount = free.Number("formattedLines");
                flowTables.srcBlankLineCount = free.Number("sourceBlankLines");
            });
        case 8:
            // Filed under (operator line, number), as the writer keys them, so that two on
            // one line keep a record each.
            return ReadInto(line, layouts::kCondOp, [this](CondOpData& op, const FreeFields&) {
                // The key pair copies its two numbers before op is moved from. A second record
                // with the same line and number is dropped.
                flowTables.condOpMap.emplace(std::pair{op.opLine, op.number}, std::move(op));
            });
        case 11:
            return ReadInto(line, layouts::kMainFlag,
                            [this](const FreeFields& free) { flowTables.definesMain = free.Flag("definesMain"); });
        case 16: return ReadIntoList(line, layouts::kUnreachableRange, flowTables.unreachableRanges);
        case 18:
            return ReadInto(line, layouts::kAddedBrace, [this](const FreeFields& free) {
                flowTables.addedBraceList.push_back(MarkerRecord{free.Number("blockKind"), free.Number("statementNumber"),
                                                              free.Number("keywordLine")});
            });
        case 25:
        case 26:
        case 28:
        case 33:
        case 35:
        case 36:
            // These six kinds share one layout with a single value; the captured kind tells
            // StoreNumber which container gets it.
            return ReadInto(line, layouts::kIntSet,
                            [this, kind](const FreeFields& free) { StoreNumber(kind, free.Number("value")); });
        case 31:
            return ReadInto(line, layouts::kIntPair, [this](const FreeFields& free) {
                flowTables.intPairList.emplace_back(free.Number("first"), free.Number("second"));
            });
        case 34:
            return ReadInto(line, layouts::kNumbersText, [this](const FreeFields& free) {
                flowTables.kind34List.push_back({free.Number("first"), free.Number("second"), free.Text("text")});
            });
        case 39:
            // A multimap, so a function with declarations on several lines has an entry for each.
            return ReadInto(line, layouts::kLocalDecl, [this](const FreeFields& free) {
                flowTables.localDeclMap.emplace(free.Number("functionNumber"), free.Number("line"));
            });
        // Kinds handled above never reach ReadTableRecord; a new case belongs in just one of the
        // two switches.
        default: return ReadTableRecord(kind, line);
    }
}

bool CFlowDataLoader::ReadTableRecord(int kind, RecordLine& line) {
    // Shared by the kinds that map a number to a text; a repeated number keeps its first text.
    auto textByNumber = [&line](const auto& layout, std::map<int, std::string>& table) {
        return ReadInto(line, layout,
                        [&table](const FreeFields& free) { table.emplace(free.Number("key"), free.Text("text")); });
    };
    switch (kind) {
        case 60:
            return ReadInto(line, layouts::kInclude,
                            [this](const FreeFields& free) { flowTables.includeNames.push_back(free.Text("name")); });
        case 61:
            return ReadInto(line, layouts::kBoolTypeFlags, [this](const FreeFields& free) {
                flowTables.declaresBOOL = free.Flag("declaresBOOL");
                flowTables.declaresBool = free.Flag("declaresBool");
            });
        case 73:
            // Written for Java sources only; another file kind ignores it.
            if (fileKind != kFileKindJava) return false;
            return textByNumber(layouts::kJavaText, flowTables.javaTextMap);
        case 107: return textByNumber(layouts::kReturnText, flowTables.returnTextMap);
        case 205:
            return ReadInto(line, layouts::kCountSummary, [this](const FreeFields& free) {
                constexpr const char* kCounts[] = {"totalOperators",     "totalOperands",   "distinctOperators",
                                                   "distinctOperands",   "distinctVocabulary", "totalVocabulary",
                                                   "operationFactors"};
                // The names above stand in slot order, so slot 0 gets totalOperators and slot 6
                // operationFactors. The loop is bounded by the table and not by the names, so the
                // table must not grow past these seven without a name for the new slot.
                for (std::size_t i = 0; i < flowTables.halsteadCounts.size(); ++i) {
                    flowTables.halsteadCounts[i] = free.Number(kCounts[i]);
                }
            });
        case 295: return textByNumber(layouts::kLineFile, flowTables.filePathMap);
        case 296:
            return ReadInto(line, layouts::kStorage, [this](StorageData& tag, const FreeFields& free) {
                tag.name = free.Text("name");
                flowTables.storageMap.emplace(tag.name, tag);
            });
        default: return false;
    }
}

void CFlowDataLoader::StoreNumber(int kind, int value) {
    // Lists keep file order and repeats, sets do not: the values 7, 3, 7 stay 7, 3, 7 for kind 25
    // and become 3, 7 for kind 26. The default branch takes 36, so a kind added to the shared case
    // in ReadSettingRecord needs its own case here or it lands in kind36List.
    switch (kind) {
        case 25: flowTables.kind25List.push_back(value); break;
        case 26: flowTables.kind26Set.insert(value); break;
        case 28: flowTables.kind28Set.insert(value); break;
        case 33: flowTables.kind33List.push_back(value); break;
        case 35: flowTables.kind35List.push_back(value); break;
        default: flowTables.kind36List.push_back(value); break;
    }
}

void CFlowDataLoader::LoadBlockRecords(std::string auxBase) {
    // Cleared before the file is opened, so a failed read leaves the map empty and
    // GetBlockRecordMap tries again on its next call.
    flowTables.blockRecordMap.clear();
    std::string path = auxBase + ".qk";
    model::loader::AuxFileLines lines;
    // The first pass already noted a missing or empty file.
    model::loader::LoadResult fileResult;
    if (!model::loader::ReadAuxLines(path, fileResult, lines)) {
        // Only the first problem of this pass is handed on, and only when there is one for front()
        // to return.
        if (!fileResult.Ok()) loadResult.Note(fileResult.Problems().front());
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordLine line(lines[i]);
        std::string_view code = line.Body().substr(0, kCodeWidth);
        // The raw text is compared, blanks included, so other records are skipped before any
        // layout is applied to them.
        if (code != "   004" && code != "   005" && code != "   006" && code != "   007") continue;
        EdgeData edge;
        model::loader::ReadRecord(layouts::kBranchEdge, line, edge);  // the four share one layout
        if (!line.Finish()) {
            // The code is one of the four literals here, so its last character is a digit: "
            // 005" ends in '5', which gives 5 and is noted as "005".
            NoteBadRecord(path, static_cast<int>(i) + 1, code.back() - '0', line.Failure());
            continue;
        }
        // Records that start from the same line are all kept, as the map allows repeated keys.
        flowTables.blockRecordMap.emplace(edge.fromLine, edge);
    }
}
