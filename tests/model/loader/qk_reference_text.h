#pragma once
// Record lines of .qk and .for laid out exactly as the intermediate file writer lays them
// out ("%6s" code, "%6d" numbers, "%30s" columns, " %s" free texts), built with the
// shared text convention, so the loader can be tested against hand-made tables.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "model/auxformat/aux_text.h"
#include "model/records/records.h"

namespace loader_testing {

using model::auxformat::RecordBuilder;

inline RecordBuilder Record(std::string_view code) {
    RecordBuilder builder;
    builder.Raw(std::string(6 - code.size(), ' ')).Raw(code);
    return builder;
}

// The caption line that heads every .qk.
inline std::string Caption() {
    std::string caption = "格式化辅助信息";
    return std::string(100 - caption.size(), ' ') + caption;
}

// A whole file: the lines joined by line ends, none after the last.
inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

inline std::string Header(int srcLines, int formattedLines, int blankLines) {
    return Record("000").Int(srcLines).Int(formattedLines).Int(blankLines).Finish();
}

inline std::string ForLine009(const ForData& r) {
    return Record("009").Int(r.ordinal).Int(r.beginLine).Int(r.initLine).Int(r.condLine).Int(r.incrLine)
        .Int(r.startLine).Int(r.endLine).Int(r.ownerLine).Int(r.funSeq).Finish();
}

inline std::string WhileLine(const WhileData& r) {
    return Record("013").Int(r.ordinal).Int(r.beginLine).Int(r.condLine).Int(r.startLine).Int(r.endLine)
        .Int(r.ownerLine).Int(r.funSeq).Raw(" ").Text(r.condText).Finish();
}

inline std::string DoLine(const DoData& r) {
    return Record("015").Int(r.ordinal).Int(r.beginLine).Int(r.startLine).Int(r.whileLine).Int(r.condLine)
        .Int(r.endLine).Int(r.ownerLine).Int(r.funSeq).Raw(" ").Text(r.condText).Finish();
}

inline std::string LabelLine(int n, const std::string& name, const LabelData& r) {
    return Record("019").Int(n).Int(r.labelLine).Int(r.ownerLine).FixedText(name, 30).Finish();
}

inline std::string ContinueLine(int n, int key, const ContinueData& r) {
    return Record("020").Int(n).Int(key).Int(r.ownerLine).Int(r.exitLine).Int(r.exitType).Finish();
}

inline std::string BreakLine(int n, const BreakData& r) {
    return Record("021").Int(n).Int(r.breakLine).Int(r.exitType).Int(r.breakArg).Int(r.exitLine)
        .Int(r.ownerLine).Int(r.ownerType).Finish();
}

inline std::string SwitchLine(const SwitchData& r) {
    return Record("022").Int(r.ordinal).Int(r.beginLine).Int(r.condLine).Int(r.startLine).Int(r.endLine)
        .Int(r.ownerLine).Int(r.funSeq).Raw(" ").Text(r.condText).Finish();
}

inline std::string CaseLine(const CaseData& r) {
    return Record("023").Int(r.ordinal).Int(r.switchBeginLine).Int(r.beginLine).Int(r.auxLine)
        .Int(r.startLine).Int(r.endLine).Int(r.caseFlag ? 1 : 0).Int(r.ownerLine).Int(r.endsWithBreak ? 1 : 0)
        .Int(r.funSeq).Raw(" ").Text(r.caseText).Finish();
}

inline std::string ElseLine(const ElseData& r) {
    return Record("024").Int(r.ordinal).Int(r.prevBeginLine).Int(r.beginLine).Int(r.startLine).Int(r.endLine)
        .Int(r.ownerLine).Int(r.funSeq).Int(r.ifBeginLine).Finish();
}

inline std::string IfLine(int n, const IfData& r) {
    return Record("029").Int(n).Int(r.beginLine).Int(r.startLine).Int(r.condLine).Int(r.endLine)
        .Int(r.ownerLine).Int(r.funSeq).Raw(" ").Text(r.condText).Finish();
}

inline std::string GotoLine(int n, const GotoData& r) {
    return Record("040").Int(n).Int(r.gotoLine).Int(r.nestLevel).Int(r.ownerLine).FixedText(r.targetLabel, 30)
        .Finish();
}

inline std::string ElseIfLine(int n, const ElseIfData& r) {
    return Record("292").Int(n).Int(r.beginLine).Int(r.startLine).Int(r.condLine).Int(r.endLine)
        .Int(r.ownerLine).Int(r.ifBeginLine).Int(r.funSeq).Int(r.prevBeginLine).Raw(" ").Text(r.condText)
        .Finish();
}

// One .for line: the first clause in 50 columns, the third in 50 columns, a blank and the
// second clause. A clause of 50 or more characters is written whole and followed by
// "_Q_K_" (after the first clause both separators appear); a clause that needs an escape
// takes the shared overflow mark instead.
inline std::string ForClauseLine(int n, const ForData& r) {
    auto plain = [](const std::string& text) {
        return text.find_first_of("\n\r\x1F") == std::string::npos &&
               text.find(model::auxformat::kSeparator) == std::string::npos;
    };
    bool firstLong = plain(r.initText) && r.initText.size() >= 50;
    bool thirdLong = plain(r.incrText) && r.incrText.size() >= 50;
    RecordBuilder line;
    line.Int(n).Int(r.beginLine);
    if (firstLong) line.Raw(r.initText).Raw("_Q_K_"); else line.FixedText(r.initText, 50);
    if (thirdLong) line.Raw(r.incrText); else line.FixedText(r.incrText, 50);
    if (firstLong || thirdLong) line.Raw("_Q_K_");
    return line.Raw(" ").Text(r.condText).Finish();
}

}  // namespace loader_testing
