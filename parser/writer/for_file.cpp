// The .for file: the three clause texts of every for header, one line per loop.
#include <cctype>

#include "parser/writer/aux_file_writer.h"
#include "parser/writer/qk_record_format.h"

namespace auxwriter {

namespace {

using model::auxformat::EscapeText;
using model::auxformat::kSeparator;
using model::auxformat::RecordBuilder;

constexpr int kClauseWidth = 50;
constexpr std::string_view kSeparatorHead = "_Q_K";

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Whether a clause leaves its field through the designed marker: written whole and
// followed by "_Q_K_". A reader tells such a field by its first byte (not white space)
// and finds its end at the next "_Q_K_"; clauses it could not find back so go to a tail.
bool TakesMarker(std::string_view clause) {
    if (clause.empty() || std::isspace(static_cast<unsigned char>(clause.front()))) return false;
    std::string escaped = EscapeText(clause);
    return escaped.size() >= static_cast<std::size_t>(kClauseWidth) && !EndsWith(escaped, kSeparatorHead);
}

void AppendClause(RecordBuilder& line, std::string_view clause, bool marker) {
    if (marker) {
        line.Text(clause).Raw(kSeparator);
    } else {
        // Fits its field, or takes the overflow mark with its text in a tail.
        line.FixedText(clause, kClauseWidth);
    }
}

}  // namespace

std::string ForClauseLine(int n, const ForData& loop) {
    bool firstMarked = TakesMarker(loop.initText);
    bool thirdMarked = TakesMarker(loop.incrText);
    RecordBuilder line;
    if (n > 1) line.Raw("\n");
    line.Int(n).Int(loop.beginLine);
    AppendClause(line, loop.initText, firstMarked);
    AppendClause(line, loop.incrText, thirdMarked);
    // Once either clause took the marker, the third field is followed by one too.
    if (firstMarked && !thirdMarked) line.Raw(kSeparator);
    line.Raw(" ").Text(loop.condText);
    return line.Finish();
}

}  // namespace auxwriter

// The for loops go to .for and, only when .for was written, to .qk with their edges; the
// while and do loops follow in any case.
bool CAuxFileWriter::WriteForFile(writer::AuxFileOutput& qk, const std::string& auxBase) {
    using namespace auxwriter;
    std::string forLines;
    std::string forRecords;
    int n = 0;
    for (const auto& entry : forTable) {
        const ForData& loop = entry.second;
        forRecords += ForRecord(loop);
        forLines += ForClauseLine(++n, loop);
    }
    bool forWritten = writer::ReplaceFileContent(auxBase + ".for", forLines);
    if (forWritten) {
        qk.Write(forRecords);
        for (const auto& entry : forTable) {
            const ForData& loop = entry.second;
            AddBranchEdges(loop.condLine, 4, loop.beginLine, loop.startLine, loop.endLine, false);
        }
    }
    for (const WhileData& loop : whileTable) {
        qk.Write(WhileRecord(loop));
        AddBranchEdges(loop.beginLine, 3, loop.beginLine, loop.startLine, loop.endLine, false);
    }
    for (const DoData& loop : doTable) {
        qk.Write(DoRecord(loop));
        AddBranchEdges(loop.condLine, 6, loop.beginLine, loop.startLine, loop.whileLine, false);
    }
    return forWritten;
}
