// The control-statement records of .qk and the clause texts of .for, read through their
// layouts (model/auxformat/layouts/qk_statement_layouts.h).
#include <vector>

#include "model/auxformat/layouts/layouts.h"
#include "model/loader/aux_file_lines.h"
#include "model/loader/flow_data_loader.h"
#include "model/loader/layout_reading.h"

using model::loader::FreeFields;
using model::loader::ReadInto;
using model::loader::ReadIntoList;
using model::loader::RecordLine;
namespace layouts = model::auxformat::layouts;

// Tells whether the kind is one of the statement kinds handled here, not whether the line was
// good: ReadInto returns true even when line.Finish() fails and nothing is filed, so the caller
// still has to look at the line for damage.
bool CFlowDataLoader::ReadStatementRecord(int kind, RecordLine& line) {
    switch (kind) {
        case 9:
            // The clause texts come from .for, by begin line.
            return ReadInto(line, layouts::kFor, [this](ForData& loop, const FreeFields&) {
                // The .for lines must be in forClauseMap before the 009 records are read, since
                // the two are joined only here; a loop without an entry is filed all the same. The
                // texts are copied, so the map keeps its own.
                if (auto clauses = flowTables.forClauseMap.find(loop.beginLine); clauses != flowTables.forClauseMap.end()) {
                    loop.initText = clauses->second.initText;
                    loop.condText = clauses->second.condText;
                    loop.incrText = clauses->second.incrText;
                }
                // emplace keeps the first loop of an incrLine; a later one with the same key is
                // dropped.
                flowTables.forMap.emplace(loop.incrLine, std::move(loop));
            });
        case 13: return ReadIntoList(line, layouts::kWhile, flowTables.whileList);
        case 15: return ReadIntoList(line, layouts::kDo, flowTables.doList);
        case 17:
            // The layout has free fields only, so no record is built. Equal names each add their
            // own line to the multimap.
            return ReadInto(line, layouts::kGotoLabel, [this](const FreeFields& free) {
                flowTables.gotoLabelMap.emplace(free.Text("name"), free.Number("line"));
            });
        case 19:
            return ReadInto(line, layouts::kLabel, [this](LabelData& label, const FreeFields& free) {
                label.labelName = free.Text("labelName");
                // The key is copied from labelName before the label is moved from, because a pair
                // builds its first member before its second.
                flowTables.labelMap.emplace(label.labelName, std::move(label));
            });
        case 20:
            return ReadInto(line, layouts::kContinue, [this](ContinueData& jump, const FreeFields& free) {
                // The number arrives as a free field, so it must be set in the record before it
                // serves as the key.
                jump.continueLine = free.Number("continueLine");
                flowTables.continueMap.emplace(jump.continueLine, jump);
            });
        case 21: return ReadIntoList(line, layouts::kBreak, flowTables.breakList);
        case 22: return ReadIntoList(line, layouts::kSwitch, flowTables.switchList);
        case 23: return ReadIntoList(line, layouts::kCase, flowTables.caseList);
        case 24: return ReadIntoList(line, layouts::kElse, flowTables.elseList);
        case 29:
            // The running number is kept as the ordinal.
            return ReadInto(line, layouts::kIf, [this](IfData& branch, const FreeFields& free) {
                branch.ordinal = free.Number("ordinal");
                flowTables.ifList.push_back(std::move(branch));
            });
        case 40: return ReadIntoList(line, layouts::kGoto, flowTables.gotoList);
        case 292:
            return ReadInto(line, layouts::kElseIf, [this](ElseIfData& branch, const FreeFields& free) {
                branch.ordinal = free.Number("ordinal");
                flowTables.elseIfList.push_back(std::move(branch));
            });
        // Nothing has been read from the line here, so another reader can still take it.
        default: return false;
    }
}

// .for: one line per for statement. A damaged line is noted and leaves its loop without
// clause texts.
void CFlowDataLoader::LoadForFile(std::string auxBase) {
    std::string path = auxBase + ".for";
    model::loader::AuxFileLines lines;
    if (!model::loader::ReadAuxLines(path, loadResult, lines)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RecordLine line(lines[i]);
        // A ForData serves as scratch: only beginLine and the three texts are carried over.
        ForData loop;
        model::loader::ReadRecord(layouts::kForClauses, line, loop);
        if (!line.Finish()) {
            loadResult.Note({model::loader::LoadProblem::Kind::BadRecord, path, static_cast<int>(i) + 1, "",
                          line.Failure()});
            continue;
        }
        // Of several lines with one beginLine the first is kept.
        flowTables.forClauseMap.emplace(loop.beginLine,
                                     ForClauseTexts{std::move(loop.initText), std::move(loop.condText),
                                                    std::move(loop.incrText)});
    }
}
