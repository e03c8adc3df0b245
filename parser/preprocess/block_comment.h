#pragma once
// A block comment that begins a logical line, passed to its end. The comment is not
// removed: its lines go to the output as written while they are kept, as empty lines
// otherwise, so the output keeps one line per source line. Shared by the first-stage
// preprocessor and the header preprocessor; the first stage records its comment rules
// through the events.
#include <string>

#include "parser/preprocess/line_source.h"

namespace preprocess {

class BlockCommentEvents {
public:
    virtual ~BlockCommentEvents() = default;
    // Writes one output line: the text as given, the empty text for an empty line.
    virtual void WriteCommentLine(const std::string& text) = 0;
    // A further physical line read for the comment, before anything else is done with it.
    virtual void OnCommentLineRead(const std::string& /*line*/) {}
    // A "/*" stands inside the comment (on its first line before its "*/", or on a later
    // line after the line's first character and before its "*/").
    virtual void OnNestedOpen() {}
    // A ';' stands after the first character of a line that the comment touches.
    virtual void OnSemicolon() {}
    // A comment that is not kept and has code after it on its last line: true when the
    // caller writes that whole line itself, so that nothing is written here for it.
    virtual bool LeavesUnkeptCodeLineToCaller() const { return false; }
};

// The text begins with "/*". Returns the code that follows the comment's "*/" on its last
// line (the comment part of that line has then been written without a line end, and the
// caller completes the line), or the empty text when no code follows or the source ends.
// keep: the comment's lines are written as they are (else as empty lines).
std::string PassBlockComment(const std::string& text, bool keep, LineSource& source, BlockCommentEvents& events);

}  // namespace preprocess
