// Statement records of .qk: loops, branches, jumps and labels.
//
// The numbers are written in the order the readers of the file expect, which is not
// always the order of the record's fields; a field that no check fills is not written.
#include "parser/writer/aux_file_writer.h"
#include "parser/writer/qk_record_format.h"

namespace auxwriter {

namespace {

constexpr int kLabelWidth = 30;

int Bit(bool flag) { return flag ? 1 : 0; }

}  // namespace

std::string ForRecord(const ForData& loop) {
    return StartRecord("009")
        .Int(loop.ordinal)
        .Int(loop.beginLine)
        .Int(loop.initLine)
        .Int(loop.condLine)
        .Int(loop.incrLine)
        .Int(loop.startLine)
        .Int(loop.endLine)
        .Int(loop.ownerLine)
        .Int(loop.funSeq)
        .Finish();
}

std::string WhileRecord(const WhileData& loop) {
    return StartRecord("013")
        .Int(loop.ordinal)
        .Int(loop.beginLine)
        .Int(loop.condLine)
        .Int(loop.startLine)
        .Int(loop.endLine)
        .Int(loop.ownerLine)
        .Int(loop.funSeq)
        .Raw(" ")
        .Text(loop.condText)
        .Finish();
}

std::string DoRecord(const DoData& loop) {
    return StartRecord("015")
        .Int(loop.ordinal)
        .Int(loop.beginLine)
        .Int(loop.startLine)
        .Int(loop.whileLine)
        .Int(loop.condLine)
        .Int(loop.endLine)
        .Int(loop.ownerLine)
        .Int(loop.funSeq)
        .Raw(" ")
        .Text(loop.condText)
        .Finish();
}

std::string GotoLabelRecord(int ordinal, int value, std::string_view name) {
    return StartRecord("017").Int(ordinal).Int(value).FixedText(name, kLabelWidth).Finish();
}

std::string LabelRecord(int ordinal, const LabelData& label, std::string_view name) {
    return StartRecord("019")
        .Int(ordinal)
        .Int(label.labelLine)
        .Int(label.ownerLine)
        .FixedText(name, kLabelWidth)
        .Finish();
}

std::string ContinueRecord(int ordinal, int line, const ContinueData& jump) {
    return StartRecord("020")
        .Int(ordinal)
        .Int(line)
        .Int(jump.ownerLine)
        .Int(jump.exitLine)
        .Int(jump.exitType)
        .Finish();
}

std::string BreakRecord(int ordinal, const BreakData& jump) {
    return StartRecord("021")
        .Int(ordinal)
        .Int(jump.breakLine)
        .Int(jump.exitType)
        .Int(jump.breakArg)
        .Int(jump.exitLine)
        .Int(jump.ownerLine)
        .Int(jump.ownerType)
        .Finish();
}

std::string SwitchRecord(const SwitchData& branch) {
    return StartRecord("022")
        .Int(branch.ordinal)
        .Int(branch.beginLine)
        .Int(branch.condLine)
        .Int(branch.startLine)
        .Int(branch.endLine)
        .Int(branch.ownerLine)
        .Int(branch.funSeq)
        .Raw(" ")
        .Text(branch.condText)
        .Finish();
}

std::string CaseRecord(const CaseData& label) {
    return StartRecord("023")
        .Int(label.ordinal)
        .Int(label.switchBeginLine)
        .Int(label.beginLine)
        .Int(label.auxLine)
        .Int(label.startLine)
        .Int(label.endLine)
        .Int(Bit(label.caseFlag))
        .Int(label.ownerLine)
        .Int(Bit(label.endsWithBreak))
        .Int(label.funSeq)
        .Raw(" ")
        .Text(label.caseText)
        .Finish();
}

std::string ElseRecord(const ElseData& branch) {
    return StartRecord("024")
        .Int(branch.ordinal)
        .Int(branch.prevBeginLine)
        .Int(branch.beginLine)
        .Int(branch.startLine)
        .Int(branch.endLine)
        .Int(branch.ownerLine)
        .Int(branch.funSeq)
        .Int(branch.ifBeginLine)
        .Finish();
}

// The body's start line comes before the condition line here (fields 2, 3, 5, 4).
std::string IfRecord(int ordinal, const IfData& branch) {
    return StartRecord("029")
        .Int(ordinal)
        .Int(branch.beginLine)
        .Int(branch.startLine)
        .Int(branch.condLine)
        .Int(branch.endLine)
        .Int(branch.ownerLine)
        .Int(branch.funSeq)
        .Raw(" ")
        .Text(branch.condText)
        .Finish();
}

std::string GotoRecord(int ordinal, const GotoData& jump) {
    return StartRecord("040")
        .Int(ordinal)
        .Int(jump.gotoLine)
        .Int(jump.nestLevel)
        .Int(jump.ownerLine)
        .FixedText(jump.targetLabel, kLabelWidth)
        .Finish();
}

// As the if record: start line before condition line.
std::string ElseIfRecord(int ordinal, const ElseIfData& branch) {
    return StartRecord("292")
        .Int(ordinal)
        .Int(branch.beginLine)
        .Int(branch.startLine)
        .Int(branch.condLine)
        .Int(branch.endLine)
        .Int(branch.ownerLine)
        .Int(branch.ifBeginLine)
        .Int(branch.funSeq)
        .Int(branch.prevBeginLine)
        .Raw(" ")
        .Text(branch.condText)
        .Finish();
}

}  // namespace auxwriter

// Block 2 of .qk. The edges of the branch statements are added on the way; when .qk
// cannot be appended to, the edge table is left as it was, so no edge stands without
// its statement records.
bool CAuxFileWriter::AppendStatementRecords(std::string auxBase) {
    using namespace auxwriter;
    writer::AuxFileOutput qk(auxBase + ".qk", writer::AuxFileOutput::Mode::kAppend);
    std::multimap<int, EdgeData> edgesBefore = edgeTable;
    bool forWritten = WriteForFile(qk, auxBase);

    int ordinal = 0;
    for (const auto& [name, value] : gotoLabelTable) qk.Write(GotoLabelRecord(++ordinal, value, name));
    ordinal = 0;
    for (const auto& [name, label] : labelTable) qk.Write(LabelRecord(++ordinal, label, name));
    ordinal = 0;
    for (const auto& [line, jump] : continueTable) qk.Write(ContinueRecord(++ordinal, line, jump));
    ordinal = 0;
    for (const BreakData& jump : breakTable) qk.Write(BreakRecord(++ordinal, jump));
    for (const SwitchData& branch : switchTable) qk.Write(SwitchRecord(branch));
    for (const CaseData& label : caseTable) {
        qk.Write(CaseRecord(label));
        AddBranchEdges(label.switchBeginLine, 5, label.beginLine, label.startLine, label.endLine, false);
    }
    for (const ElseData& branch : elseTable) qk.Write(ElseRecord(branch));
    ordinal = 0;
    for (const IfData& branch : ifTable) {
        qk.Write(IfRecord(++ordinal, branch));
        AddBranchEdges(branch.beginLine, 1, branch.beginLine, branch.startLine, branch.endLine, branch.hasElse);
    }

    for (const UnionData& type : unionTable) qk.Write(UnionRecord(type));
    for (const StructData& type : structTable) qk.Write(StructRecord(type));
    ordinal = 0;
    for (const GotoData& jump : gotoTable) qk.Write(GotoRecord(++ordinal, jump));
    ordinal = 0;
    for (const auto& [functionNumber, call] : libCallLineTable) {
        qk.Write(ExitCallRecord(++ordinal, functionNumber, call));
    }

    if (fileKind == 103) {
        WriteJavaClassRecords(qk);
        WriteJavaMethodRecords(qk);
    } else if (fileKind == 101) {
        WriteClassRecords(qk);
    }
    for (const auto& [key, space] : namespaceTable) qk.Write(NamespaceRecord(key, space));
    for (const auto& entry : tryTable) qk.Write(TryRecord(entry.second));
    for (const auto& entry : throwTable) qk.Write(ThrowRecord(entry.second));
    for (const auto& entry : catchTable) qk.Write(CatchRecord(entry.second));
    for (const auto& entry : finallyTable) qk.Write(FinallyRecord(entry.second));
    for (const auto& entry : syncTable) qk.Write(SyncRecord(entry.second));

    ordinal = 0;
    for (const ElseIfData& branch : elseIfTable) {
        qk.Write(ElseIfRecord(++ordinal, branch));
        AddBranchEdges(branch.beginLine, 1, branch.beginLine, branch.startLine, branch.endLine, branch.hasElse);
    }
    ordinal = 0;
    for (const auto& [name, entry] : kind294Table) qk.Write(Kind294Record(++ordinal, entry, name));

    if (!qk.Commit()) {
        edgeTable = std::move(edgesBefore);
        return false;
    }
    return forWritten;
}
