#pragma once
// Logical lines, shared by the first-stage preprocessor and the header preprocessor.
//
// Reading a logical line is split in two steps so that a line can be read ahead without
// any effect and taken over later:
//  - GatherLogicalLine takes from the source the physical lines that belong to the line:
//    backslash continuations, or the further lines of a block comment that opens on the
//    line and stays open. It only reads.
//  - AssembleLogicalLine joins them into the logical line (continuation backslashes cut,
//    leading white space removed, trigraphs replaced) and tells the caller's events, in
//    reading order, about every piece and every further physical line, so that a caller
//    can count lines and record its rules. Without events it is a pure function.
#include <string>
#include <vector>

#include "parser/preprocess/line_source.h"

namespace preprocess {

struct PhysicalLineGroup {
    std::vector<std::string> lines;  // the first line, then every line joined to it
    bool continued = false;          // joined by backslash continuations (else by a comment)
    int continuations = 0;           // lines cut at a continuation backslash

    int PhysicalCount() const { return static_cast<int>(lines.size()); }
    // Lines read beyond the first by backslash continuation.
    int ContinuationLinesRead() const { return continued ? PhysicalCount() - 1 : 0; }
};

class LogicalLineEvents {
public:
    virtual ~LogicalLineEvents() = default;
    // A line that is not continued, before any comment line is joined to it.
    virtual void OnFirstLine(const std::string& /*line*/) {}
    // A continued line cut before its backslash, once it has been appended: `joined` is the
    // logical line so far, the piece starting at `pieceStart`.
    virtual void OnContinuationPiece(const std::string& /*piece*/, const std::string& /*joined*/,
                                     std::size_t /*pieceStart*/) {}
    // A further physical line taken into the logical line.
    virtual void OnJoinedLine(const std::string& /*line*/) {}
    // Trigraphs replaced in the finished line.
    virtual void OnTrigraphs(int /*count*/) {}
};

// The physical lines of the logical line that starts with `first` (already read).
// The end of the source ends the line with what was read.
PhysicalLineGroup GatherLogicalLine(std::string first, LineSource& source);

// The logical line of a group; events may be null.
std::string AssembleLogicalLine(const PhysicalLineGroup& group, LogicalLineEvents* events);
// The same for a group that is no longer needed: its line is taken over, not copied.
std::string AssembleLogicalLine(PhysicalLineGroup&& group, LogicalLineEvents* events);

}  // namespace preprocess
