// Conditional groups of the first stage: #if, #ifdef and #ifndef up to #endif, with #else
// and #elif, the directives inside them and their rules.
//
// A group and every active group nested in it are read by one loop over a stack of
// frames, so that no nesting depth of the source can exhaust the call stack. A frame is
// one branch: the #if branch (read with the rules of ProcessConditionalGroup) or an #elif
// branch (the rules of ProcessElifGroup). Groups nested in a branch that is not taken are
// skipped to their #endif without a frame. Of the branches of one chain only the first
// whose condition holds is taken, and #else only when none was, as in C.
#include <climits>

#include "parser/preprocess/first_stage_directive_line.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/first_stage_results.h"
#include "parser/preprocess/line_text.h"

namespace pp = preprocess;

namespace {

// EndGroupFrame: the enclosing frame goes on reading.
constexpr int kGoOn = INT_MIN;
using preprocess::kElifFollows;

}  // namespace

struct CFirstStageParser::GroupFrame {
    bool active = false;      // the lines of this branch are taken over
    bool content = false;     // a non-empty text line or a directive other than else/elif/endif
    int result = 1;
    bool elifBranch = false;  // read with the rules of an #elif branch
    bool chainTaken = false;  // this branch or an earlier one of its chain was taken
};

int CFirstStageParser::ProcessConditionalGroup(TokenRange operand, iterator end, int kind, LineSource& source) {
    outputStream = &discardStream;
    StartGroup(GetCurrentLine());
    WriteLine(std::string());
    GroupFrame frame;
    frame.active = EvalIfExpression(operand, end, kind);
    frame.chainTaken = frame.active;
    CheckDirectiveSemicolon(operand, end);
    std::vector<GroupFrame> frames{frame};
    return RunGroupFrames(frames, source);
}

int CFirstStageParser::ProcessElifGroup(LineSource& source) {
    outputStream = &discardStream;
    std::vector<GroupFrame> frames{StartElifBranch(elifChainTaken)};
    return RunGroupFrames(frames, source);
}

CFirstStageParser::GroupFrame CFirstStageParser::StartElifBranch(bool chainTaken) {
    WriteLine(std::string());
    BrenStream stream(directiveText);
    iterator end = stream.end();
    TokenRange token = get_token(stream.begin(), end, 0);
    if (CTokenScanner::IsWordAt(token, "elif")) token = get_token(token.second, end, 0);
    bool holds = EvalIfExpression(token, end, 1);
    GroupFrame frame;
    frame.elifBranch = true;
    frame.active = holds && !chainTaken;
    frame.chainTaken = chainTaken || holds;
    return frame;
}

int CFirstStageParser::EndGroupFrame(std::vector<GroupFrame>& frames, int result, bool checkContent) {
    if (checkContent && !frames.back().content) ReportViolation(1207, "");
    bool taken = frames.back().chainTaken;
    frames.pop_back();
    if (result == kElifFollows) {
        if (frames.empty()) {
            elifChainTaken = taken;
            return kElifFollows;
        }
        frames.push_back(StartElifBranch(taken));
        return kGoOn;
    }
    if (frames.empty()) return result;
    frames.back().result = result;
    if (result == 0 && missingIncludePolicy == 0) {
        frames.clear();
        return 0;
    }
    return kGoOn;
}

int CFirstStageParser::RunGroupFrames(std::vector<GroupFrame>& frames, LineSource& source) {
    std::string first;
    while (!frames.empty()) {
        int finished = kGoOn;
        if (StopReading()) {
            finished = EndGroupFrame(frames, 0, true);
        } else if (!source.ReadLine(first)) {
            // The end of the file ends every open group with its result; no #endif work.
            finished = EndGroupFrame(frames, frames.back().result, true);
        } else {
            ++outputLine;
            AdvanceLine(pp::IsBlankLine(first), 0);
            int before = outputLine;
            int extra = 0;
            std::string logical = ReadLogicalLine(first, source, &extra);
            for (int i = 0; i < extra; ++i) WriteLine(std::string());
            if (StopReading()) {
                finished = EndGroupFrame(frames, 0, true);
            } else {
                const int commentLines = outputLine - before - extra;
                const bool active = frames.back().active;
                auto blankCommentLines = [&]() {
                    for (int i = 0; i < commentLines; ++i) WriteLine(std::string());
                };
                std::string text = pp::TrimLeading(logical);
                bool passed = false;
                if (pp::StartsWith(text, "/*")) {
                    text = pp::TrimLeading(PassBlockComment(text, active, source));
                    passed = true;
                }
                if (pp::StartsWith(text, "//")) {
                    if (!active) blankCommentLines();
                    WriteLineOrBlank(text, active);
                    ReportViolation(1136, frames.back().elifBranch ? "////" : "\\\\");
                    continue;
                }
                if (text == "\n" || text == "\r\n") {
                    WriteLineOrBlank(text, active);
                    continue;
                }
                std::string expanded = ExpandTextLine(text, &source);
                if (expanded.empty() || expanded[0] != '#') {
                    if (!active) blankCommentLines();
                    if (!expanded.empty()) {
                        frames.back().content = true;
                        if (active) {
                            WriteTextLine(expanded);
                        } else {
                            WriteLine(std::string());
                        }
                    } else if (!passed || !text.empty()) {
                        // A line whose code expands to nothing keeps its line, also
                        // after a comment that began it.
                        WriteLine(std::string());
                    }
                    continue;
                }
                blankCommentLines();
                DirectiveLine d(*this, text, expanded);
                HandleGroupDirective(frames, d, source, &finished);
            }
        }
        if (finished != kGoOn) return finished;
    }
    return 1;
}

void CFirstStageParser::HandleGroupDirective(std::vector<GroupFrame>& frames, const DirectiveLine& d,
                                             LineSource& source, int* finished) {
    GroupFrame& f = frames.back();
    const bool mainFile = includeStack.size() == 1;
    const bool elif = f.elifBranch;
    if (!d.Is("else") && !d.Is("elif") && !d.Is("endif")) f.content = true;

    if (d.Is("else")) {
        f.active = !f.chainTaken;
        f.chainTaken = true;
        WriteLine(std::string());
        CheckDirectiveSemicolon(d.word, d.end);
        return;
    }
    if (d.Is("elif")) {
        directiveText = d.text;
        CheckDirectiveSemicolon(d.word, d.end);
        *finished = EndGroupFrame(frames, kElifFollows, true);
        return;
    }
    if (d.Is("endif")) {
        if (mainFile || elif) {
            if (!openIfList.empty()) openIfList.pop_back();
            CheckDirectiveSemicolon(d.word, d.end);
        }
        WriteLine(std::string());
        EndGroup(GetCurrentLine());
        *finished = EndGroupFrame(frames, f.result, true);
        return;
    }
    int kind = DirectiveKind(d.word);
    if (!f.active) {
        WriteLine(std::string());
        if (elif) CheckWholeDirectiveLine(d);
        if (kind > 0) SkipFalseGroup(source);
        return;
    }
    if (kind > 0) {
        if (elif) CheckWholeDirectiveLine(d);
        StartGroup(GetCurrentLine());
        WriteLine(std::string());
        GroupFrame nested;
        TokenRange operand = d.Operand(*this);
        nested.active = EvalIfExpression(operand, d.end, kind);
        nested.chainTaken = nested.active;
        CheckDirectiveSemicolon(operand, d.end);
        frames.push_back(nested);
        return;
    }
    if (d.Is("define")) {
        DefineMacro(d.text);
        if (elif) CheckWholeDirectiveLine(d);
    } else if (d.Is("undef")) {
        UndefineMacro(d.word, d.end);
        if (mainFile || elif) {
            ReportViolation(1116, pp::WithoutLineEnd(d.line));
            CheckDirectiveSemicolon(d.word, d.end);
        }
        if (elif) CheckWholeDirectiveLine(d);
    } else if (d.Is("error") || d.Is("line")) {
        if (mainFile || elif) ReportViolation(1187, d.line);
        WriteBlankLine();
        if (elif) {
            CheckDirectiveSemicolon(d.word, d.end);
            CheckWholeDirectiveLine(d);
        }
    } else if (d.Is("include")) {
        int result = ProcessInclude(d.text);
        if (result == pp::kRunFailed) result = MissingIncludeResult();
        if (result == pp::kRunFailed) {
            frames.clear();
            *finished = result;
            return;
        }
        frames.back().result = result;
        CheckDirectiveSemicolon(d.word, d.end);
        if (elif) CheckWholeDirectiveLine(d);
    } else {
        WriteLine(std::string());
        if (elif) {
            CheckWholeDirectiveLine(d);
        } else {
            CheckDirectiveSemicolon(d.word, d.end);
        }
    }
}

void CFirstStageParser::CheckWholeDirectiveLine(const DirectiveLine& d) {
    for (TokenRange t = d.word; !(t.first == d.end); t = get_token(t.second, d.end, 0)) {
        if (*t.first == ';') {
            ReportViolation(1159, d.line);
            return;
        }
    }
}

void CFirstStageParser::CheckDirectiveSemicolon(TokenRange first, iterator end) {
    for (TokenRange t = first; !(t.first == end); t = get_token(t.second, end, 0)) {
        if (*t.first == ';') {
            ReportViolation(1159, GetFirstTokenString(first));
            return;
        }
    }
}

std::string CFirstStageParser::ExpandTextLine(std::string line, LineSource* source) {
    if (line.empty()) return line;
    std::string text = ExpandAndPaste(line, source);
    if (!text.empty() && text[0] == '#') {
        if (text.find('#', 1) != std::string::npos) text = "#" + StringizeLine(text.substr(1));
    } else if (text.find('#', 1) != std::string::npos) {
        text = StringizeLine(text);
    }
    return text;
}

std::string CFirstStageParser::ExpandAndPaste(const std::string& line, LineSource* source) {
    std::string text = ExpandMacros(line, source, 0, 1);
    // Token pasting is done here: the expansion keeps the "##" of a macro body.
    if (text.find("##", 1) != std::string::npos) text = pp::ReplaceAll(text, "##", "");
    return text;
}
