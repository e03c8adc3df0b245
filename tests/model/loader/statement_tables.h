#pragma once
// Control-statement tables for loader tests, with a distinct value in every field that
// the files carry.
#include <map>
#include <string>
#include <vector>

#include "model/records/records.h"
#include "support/record_samples.h"

namespace loader_testing {

// Statement tables with a distinct value in every field the file carries: a column read
// from the wrong place, or two fields exchanged, shows as a difference. Texts hold the
// separator, a line break and a backslash, so the escapes are exercised too.
struct StatementTables {
    std::vector<IfData> ifs;
    std::vector<ElseIfData> elseIfs;
    std::vector<ElseData> elses;
    std::vector<WhileData> whiles;
    std::vector<DoData> dos;
    std::map<int, ForData> fors;
    std::vector<SwitchData> switches;
    std::vector<CaseData> cases;
    std::vector<BreakData> breaks;
    std::map<int, ContinueData> continues;
    std::vector<GotoData> gotos;
    std::multimap<std::string, LabelData> labels;
};

inline StatementTables MakeStatementTables() {
    using records_testing::MakeDistinct;
    StatementTables t;
    int start = 0;
    for (int i = 1; i <= 2; ++i) {
        IfData ifRecord = MakeDistinct<IfData>(start += 40);
        ifRecord.ordinal = i;  // the writer numbers if records itself
        ifRecord.spare = 0;
        ifRecord.hasElse = false;
        t.ifs.push_back(ifRecord);

        ElseIfData elseIf = MakeDistinct<ElseIfData>(start += 40);
        elseIf.ordinal = i;
        elseIf.spare = 0;
        elseIf.hasElse = false;
        t.elseIfs.push_back(elseIf);

        t.elses.push_back(MakeDistinct<ElseData>(start += 40));

        WhileData whileRecord = MakeDistinct<WhileData>(start += 40);
        whileRecord.spare = 0;
        t.whiles.push_back(whileRecord);

        DoData doRecord = MakeDistinct<DoData>(start += 40);
        doRecord.spare = 0;
        t.dos.push_back(doRecord);

        ForData forRecord = MakeDistinct<ForData>(start += 40);
        forRecord.spare = 0;
        t.fors.emplace(forRecord.incrLine, forRecord);

        t.switches.push_back(MakeDistinct<SwitchData>(start += 40));

        CaseData caseRecord = MakeDistinct<CaseData>(start += 40);
        caseRecord.spare = 0;
        caseRecord.caseFlag = i == 1;  // both flag values
        caseRecord.endsWithBreak = i == 2;
        t.cases.push_back(caseRecord);

        t.breaks.push_back(MakeDistinct<BreakData>(start += 40));

        ContinueData continueRecord = MakeDistinct<ContinueData>(start += 40);
        t.continues.emplace(continueRecord.continueLine, continueRecord);

        t.gotos.push_back(MakeDistinct<GotoData>(start += 40));

        LabelData label = MakeDistinct<LabelData>(start += 40);
        t.labels.emplace(label.labelName, label);
    }
    t.gotos[1].targetLabel = "plain_label";                        // fits its column
    t.gotos[0].targetLabel = std::string(45, 'g');                 // longer than its column
    t.labels.emplace("   lead", LabelData{7, 8, "   lead"});        // a leading blank
    t.labels.emplace("", LabelData{9, 10, ""});                     // empty
    t.fors.begin()->second.initText = std::string(50, 'i');        // exactly the column
    t.fors.begin()->second.condText = std::string(200, 'c');       // a long last text
    t.fors.rbegin()->second.incrText = std::string(60, 'x');       // overruns the third column
    return t;
}

}  // namespace loader_testing
