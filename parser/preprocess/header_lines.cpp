// Line input of the header preprocessor: logical lines, block comments that begin a line,
// lines taken over by macro uses, and its progress messages.
#include <utility>

#include "parser/preprocess/block_comment.h"
#include "parser/preprocess/header_effect.h"
#include "parser/preprocess/header_preprocessor.h"
#include "parser/preprocess/logical_line.h"
#include "platform/messages.h"
#include "platform/window_registry.h"

// Writes the comment's lines and counts the further lines it reads.
class CPreprocessor::CommentEvents : public preprocess::BlockCommentEvents {
public:
    explicit CommentEvents(CPreprocessor& owner) : p(owner) {}
    void WriteCommentLine(const std::string& text) override { p.WriteLine(text); }
    void OnCommentLineRead(const std::string& /*line*/) override { ++p.currentLine; }

private:
    CPreprocessor& p;
};

// Tested on the first physical line of a logical line, because GetLogicalLine calls this before it
// counts the continuations. The recorder gets the same number as the window.
void CPreprocessor::SendProgress() const {
    if (currentLine % kProgressStep != 0) return;
    ReportProgress(currentLine);
    if (recorder != nullptr) recorder->Progress(currentLine);
}

void CPreprocessor::ReportProgress(int line) {
    platform::SendToTitle(platform::kLoadInfoWindow, platform::WM_ANLY_PROGRESS, 2, line);
}

// The caller has already counted the first line, so only PhysicalCount() - 1 is added. A #define
// spread over three lines by two backslashes adds 2 to currentLine, with *joined 2 and
// *commentLines 0.
std::string CPreprocessor::GetLogicalLine(const std::string& first, LineSource& source, int* joined,
                                          int* commentLines) {
    SendProgress();
    preprocess::PhysicalLineGroup group = preprocess::GatherLogicalLine(first, source);
    int further = group.PhysicalCount() - 1;
    currentLine += further;
    *joined = group.ContinuationLinesRead();
    *commentLines = further - *joined;
    // The group is moved away here, so both counts must be taken from it before this call.
    return preprocess::AssembleLogicalLine(std::move(group), nullptr);
}

// The events object writes to the output and advances currentLine while the comment is read, so
// the caller must not count those lines again.
std::string CPreprocessor::SkipBlockComment(const std::string& line, bool active, LineSource& source) {
    CommentEvents events(*this);
    return preprocess::PassBlockComment(line, active, source, events);
}

void CPreprocessor::TakeOverLine(const std::string& firstLine, LineSource& source) {
    // The line was not counted when it was read from the source, so it is counted here;
    // GetLogicalLine then adds its continuations.
    ++currentLine;
    int joined = 0;
    int commentLines = 0;
    GetLogicalLine(firstLine, source, &joined, &commentLines);
}
