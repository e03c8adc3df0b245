// The one line loop of the first stage. A file and every conditional group read inside it
// are read by one loop over a stack of frames: the file at the bottom, one frame per open
// branch above it, so that no nesting depth of the source can exhaust the call stack.
// Each line is read, counted and classified once (ReadClassifiedLine); how it is written
// depends on the context of the innermost frame (WriteClassifiedLine), and its directive
// goes to the one dispatch (first_stage_directives.cpp).
#include "parser/preprocess/first_stage_line_loop.h"

#include <utility>

#include "parser/preprocess/first_stage_directive_line.h"
#include "parser/preprocess/first_stage_results.h"
#include "parser/preprocess/line_text.h"

namespace pp = preprocess;
using pp::LineContext;
using pp::LineShape;

CFirstStageParser::GroupFrame CFirstStageParser::FileFrame(LineContext context, int result) {
    GroupFrame frame;
    frame.context = context;
    frame.result = result;
    return frame;
}

int CFirstStageParser::RunLines(LineSource& source, std::vector<GroupFrame>& frames) {
    outputStream = &discardStream;
    while (true) {
        int finished = pp::kGoOn;
        const bool inGroup = !frames.back().IsFile();
        // A main file notices a stop only once it has read its next line.
        if (frames.back().context != LineContext::kMainFile && StopReading()) {
            if (!inGroup) return frames.back().result;
            finished = EndGroupFrame(frames, pp::kRunFailed);
        } else {
            ClassifiedLine line;
            switch (ReadClassifiedLine(source, frames.back(), &line)) {
            case LineRead::kEnd:
                if (!inGroup) return FileEndResult(frames.back());
                // The end of the file ends every open group with its result; no #endif work.
                finished = EndGroupFrame(frames, frames.back().result);
                break;
            case LineRead::kStopped:
                if (!inGroup) return frames.back().context == LineContext::kMainFile ? pp::kRunFailed
                                                                                     : frames.back().result;
                finished = EndGroupFrame(frames, pp::kRunFailed);
                break;
            case LineRead::kLine:
                finished = HandleClassifiedLine(frames, line, source);
                break;
            }
        }
        if (finished != pp::kGoOn) return finished;
    }
}

int CFirstStageParser::FileEndResult(const GroupFrame& file) const {
    if (file.context == LineContext::kMainFile && StopReading()) return pp::kRunFailed;
    return file.result;
}

CFirstStageParser::LineRead CFirstStageParser::ReadClassifiedLine(LineSource& source, GroupFrame& top,
                                                                  ClassifiedLine* line) {
    std::string first;
    if (!source.ReadLine(first)) return LineRead::kEnd;
    const bool includedFile = top.context == LineContext::kIncludedFile;
    // The first line of a header takes the output line of the #include it replaces.
    if (includedFile && top.firstLine && GetMainFileLine() != 0) {
        AdvanceLine(pp::IsBlankLine(first), 0);
    } else {
        CountPhysicalLine(first);
    }
    top.firstLine = false;
    // A header's last line without a line end is taken as it stands.
    line->lastWithoutEnd = includedFile && source.AtEnd() && (first.empty() || first.back() != '\n');
    const int before = outputLine;
    std::string logical = line->lastWithoutEnd ? first : ReadLogicalLine(std::move(first), source, &line->extra);
    if (top.context == LineContext::kMainFile && StopReading()) return LineRead::kStopped;
    WriteBlankLines(line->extra);
    if (StopReading()) return LineRead::kStopped;
    line->commentLines = outputLine - before - line->extra;
    if (!line->lastWithoutEnd) pp::TrimLeadingInPlace(logical);
    line->text = std::move(logical);
    if (pp::StartsWith(line->text, "/*")) {
        line->text = pp::TrimLeading(PassBlockComment(line->text, top.active, source));
        line->passed = true;
    }
    if (pp::StartsWith(line->text, "//")) {
        line->shape = LineShape::kLineComment;
    } else if (line->text == "\n" || line->text == "\r\n") {
        line->shape = LineShape::kLineEnd;
    } else if (line->text.empty()) {
        line->shape = LineShape::kNothing;
    } else {
        expander.SetInSkippedBranch(!top.active);
        line->expanded = ExpandTextLine(line->text, &source);
        expander.SetInSkippedBranch(false);
        if (line->expanded.empty()) {
            line->shape = LineShape::kExpandedAway;
        } else {
            line->shape = line->expanded[0] == '#' ? LineShape::kDirective : LineShape::kText;
        }
    }
    return LineRead::kLine;
}

int CFirstStageParser::HandleClassifiedLine(std::vector<GroupFrame>& frames, const ClassifiedLine& line,
                                            LineSource& source) {
    GroupFrame& file = frames.front();
    const bool code = line.shape == LineShape::kText || line.shape == LineShape::kDirective;
    if (file.context == LineContext::kIncludedFile && !file.directiveSeen && code) {
        // Until its first directive every line of a header is asked whether it opens a guard.
        file.guardSeen = IsIncludeGuardStart(line.text);
        if (!file.guardSeen) ReportMissingIncludeGuard("#ifdef", 0);
    }
    if (line.shape != LineShape::kDirective) {
        WriteClassifiedLine(frames.back(), line);
        return pp::kGoOn;
    }
    file.directiveSeen = true;
    WriteBlankLines(line.commentLines);
    DirectiveLine d(*this, pp::TrimLeading(line.text), line.expanded);
    d.extra = line.extra;
    return DispatchDirective(frames, d, source);
}

void CFirstStageParser::WriteClassifiedLine(GroupFrame& top, const ClassifiedLine& line) {
    const bool group = !top.IsFile();
    // A branch that is not taken writes one empty line for the comment it passed; the
    // comment's further lines still need theirs.
    if (group && !top.active && line.shape != LineShape::kLineEnd) WriteBlankLines(line.commentLines);
    switch (line.shape) {
    case LineShape::kLineComment:
        if (top.context == LineContext::kMainFile) {
            WriteLine(line.text);
            ReportViolation(rules::kDoubleSlashComment, pp::WithoutLineEnd(line.text));
        } else if (top.context == LineContext::kIncludedFile) {
            WriteBlankLines(1 + line.commentLines);
        } else {
            WriteLine(top.active ? line.text : std::string());
            ReportViolation(rules::kDoubleSlashComment, top.IsElifBranch() ? "////" : "\\\\");
        }
        return;
    case LineShape::kLineEnd:
        WriteLine(top.context == LineContext::kMainFile || !top.active ? std::string() : line.text);
        return;
    case LineShape::kNothing:
        // A comment that filled the line has written it.
        if (!line.passed) WriteLine(std::string());
        return;
    case LineShape::kExpandedAway:
        WriteLine(std::string());  // code that expands to nothing keeps its line
        return;
    case LineShape::kText:
        if (top.context == LineContext::kMainFile) {
            WriteLine(line.expanded);
            return;
        }
        if (top.context == LineContext::kIncludedFile) {
            WriteTextLine(line.expanded);
            if (line.lastWithoutEnd) EndOpenLine();
            return;
        }
        top.content = true;
        if (top.active) {
            WriteTextLine(line.expanded);
        } else {
            WriteLine(std::string());
        }
        return;
    case LineShape::kDirective:
        return;
    }
}

void CFirstStageParser::WriteBlankLines(int count) {
    for (int i = 0; i < count; ++i) WriteLine(std::string());
}
