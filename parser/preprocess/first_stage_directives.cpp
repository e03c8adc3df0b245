// Directives of the first stage, dispatched once for every context a line is read in
// (first_stage_line_loop.h): the main file, an included file, a branch of a conditional
// group and an #elif branch. Groups open and close frames of the line loop. Of the branches
// of one chain only the first whose condition holds is taken, and #else only when none
// was, as in C.
#include "parser/preprocess/first_stage_directive_line.h"
#include "parser/preprocess/first_stage_line_loop.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/first_stage_results.h"
#include "parser/preprocess/line_text.h"
#include "parser/preprocess/pragma_operator.h"

namespace pp = preprocess;
using pp::LineContext;
using DK = pp::DirectiveKind;

namespace {

// The comment-free directive line without its first character.
constexpr const char* kIncludeNextWord = "include_next";

std::string WithoutHash(const CFirstStageParser::DirectiveLine& d) {
    return d.line.size() > 1 ? d.line.substr(1) : std::string();
}

}  // namespace

int CFirstStageParser::DispatchDirective(std::vector<GroupFrame>& frames, const DirectiveLine& d,
                                         LineSource& source) {
    GroupFrame& top = frames.back();
    const LineContext context = top.context;
    if (!top.IsFile()) {
        int finished = pp::kGoOn;
        if (HandleBranchDirective(frames, d, source, &finished)) return finished;
    }
    // An included file writes back, without its '#', what it does not handle.
    auto writeBack = [&]() { WriteTextLine(pp::FirstLineOf(d.text)); };
    const int ifKind = ConditionOf(d.word);
    if (ifKind > 0 || (context == LineContext::kMainFile && d.Is(DK::kElif))) {
        if (top.IsElifBranch()) CheckWholeDirectiveLine(d);
        // The group's own semicolon check runs on its operand.
        PushGroupFrame(frames, d.Operand(*this), d.end, ifKind > 0 ? ifKind : pp::kIfCondition, d.Is(DK::kIf));
        return pp::kGoOn;
    }
    if (d.Is(DK::kInclude) || pp::RangeString(d.word) == kIncludeNextWord) return IncludeDirective(frames, d);
    if (d.Is(DK::kDefine)) {
        // Defined from the line as written in every context: the expanded text has lost the
        // "##" of its body.
        DefineMacro(WithoutHash(d));
        if (top.IsElifBranch()) CheckWholeDirectiveLine(d);
        return pp::kGoOn;
    }
    if (d.Is(DK::kUndef)) {
        const int value = UndefineMacro(d.word, d.end);
        if (context == LineContext::kIncludedFile) return pp::kGoOn;
        if (context == LineContext::kMainFile || frames.front().context == LineContext::kMainFile ||
            top.IsElifBranch()) {
            ReportViolation(rules::kUndefDirective, pp::WithoutLineEnd(d.line));
            CheckDirectiveSemicolon(d.word, d.end);
        }
        if (top.IsElifBranch()) CheckWholeDirectiveLine(d);
        // An #undef of the main file gives the file its result.
        if (context == LineContext::kMainFile) top.result = value;
        return pp::kGoOn;
    }
    if (d.Is(DK::kError) || d.Is(DK::kLine)) {
        if (context == LineContext::kIncludedFile) {
            writeBack();
            return pp::kGoOn;
        }
        if (context == LineContext::kMainFile || frames.front().context == LineContext::kMainFile ||
            top.IsElifBranch()) {
            ReportViolation(rules::kErrorOrLineDirective, d.line);
        }
        WriteLine(std::string());
        if (context == LineContext::kMainFile || top.IsElifBranch()) CheckDirectiveSemicolon(d.word, d.end);
        if (top.IsElifBranch()) CheckWholeDirectiveLine(d);
        return pp::kGoOn;
    }
    if (d.Is(DK::kPragma)) NotePragmaOnce(d);
    if (d.Is(DK::kPragma) && context != LineContext::kGroup && !top.IsElifBranch()) {
        if (context == LineContext::kIncludedFile) {
            ReportViolation(rules::kPragmaDirective, "pargma");
            WriteLine(std::string());
            return pp::kGoOn;
        }
        if (d.extra > 0) ReportViolation(rules::kContinuedPragma, "");
        ReportViolation(rules::kPragmaDirective, "");
        WriteLine(std::string());
        CheckDirectiveSemicolon(d.word, d.end);
        return pp::kGoOn;
    }
    if (d.Is(DK::kElse) && context == LineContext::kMainFile) {
        if (openIfList.empty()) ReportViolation(rules::kElseWithoutIf, "#else");
        return pp::kRunFailed;
    }
    if (context == LineContext::kIncludedFile) {
        writeBack();
        return pp::kGoOn;
    }
    WriteLine(std::string());
    if (top.IsElifBranch()) {
        CheckWholeDirectiveLine(d);
    } else {
        CheckDirectiveSemicolon(d.word, d.end);
    }
    return pp::kGoOn;
}

bool CFirstStageParser::HandleBranchDirective(std::vector<GroupFrame>& frames, const DirectiveLine& d,
                                              LineSource& source, int* finished) {
    GroupFrame& f = frames.back();
    if (!d.Is(DK::kElse) && !d.Is(DK::kElif) && !d.Is(DK::kEndif)) f.content = true;
    if (d.Is(DK::kElse)) {
        f.active = !f.chainTaken;
        f.chainTaken = true;
        WriteLine(std::string());
        CheckDirectiveSemicolon(d.word, d.end);
        return true;
    }
    if (d.Is(DK::kElif)) {
        CheckDirectiveSemicolon(d.word, d.end);
        *finished = EndGroupFrame(frames, pp::kElifFollows, d.text);
        return true;
    }
    if (d.Is(DK::kEndif)) {
        if (frames.front().context == LineContext::kMainFile || f.IsElifBranch()) {
            if (!openIfList.empty()) openIfList.pop_back();
            CheckDirectiveSemicolon(d.word, d.end);
        }
        WriteLine(std::string());
        EndGroup(GetCurrentLine());
        *finished = EndGroupFrame(frames, f.result);
        return true;
    }
    if (f.active) return false;
    WriteLine(std::string());
    if (f.IsElifBranch()) CheckWholeDirectiveLine(d);
    if (ConditionOf(d.word) > 0) SkipFalseGroup(source);
    return true;
}

int CFirstStageParser::IncludeDirective(std::vector<GroupFrame>& frames, const DirectiveLine& d) {
    GroupFrame& top = frames.back();
    std::string text = top.IsFile() ? WithoutHash(d) : d.text;
    // #include_next: an #include whose search goes on after the including file's folder
    // (in the main file, an #include as it stands).
    const bool next = !d.Is(DK::kInclude);
    if (next) {
        const std::size_t word = text.find(kIncludeNextWord);
        if (word != std::string::npos) text.replace(word, std::string(kIncludeNextWord).size(), "include");
        if (includeStack.size() > 1) includeNextFrom = includeStack.back().path;
    }
    int value = ProcessInclude(text);
    includeNextFrom.clear();
    // A header that is missing fails the run, or lets it go on under the policy.
    if (value == pp::kRunFailed) value = MissingIncludeResult();
    if (value == pp::kRunFailed) {
        return top.IsFile() ? pp::kRunFailed : ReturnToFile(frames, pp::kRunFailed, frames[1]);
    }
    top.result = value;
    if (top.context == LineContext::kIncludedFile) return pp::kGoOn;
    CheckDirectiveSemicolon(d.word, d.end);
    if (top.IsElifBranch()) CheckWholeDirectiveLine(d);
    return pp::kGoOn;
}

void CFirstStageParser::PushGroupFrame(std::vector<GroupFrame>& frames, TokenRange operand, iterator end, int kind,
                                       bool openedByIf) {
    StartGroup(GetCurrentLine());
    WriteLine(std::string());
    GroupFrame frame;
    frame.active = EvalIfExpression(operand, end, kind);
    frame.chainTaken = frame.active;
    frame.openedByIf = openedByIf;
    CheckDirectiveSemicolon(operand, end);
    frames.push_back(frame);
}

CFirstStageParser::GroupFrame CFirstStageParser::StartElifBranch(bool chainTaken, const std::string& elifText) {
    WriteLine(std::string());
    BrenStream stream(elifText);
    iterator end = stream.end();
    TokenRange token = get_token(stream.begin(), end, 0);
    if (CTokenScanner::IsWordAt(token, "elif")) token = get_token(token.second, end, 0);
    bool holds = EvalIfExpression(token, end, pp::kIfCondition);
    GroupFrame frame;
    frame.context = LineContext::kElifBranch;
    frame.active = holds && !chainTaken;
    frame.chainTaken = chainTaken || holds;
    return frame;
}

int CFirstStageParser::EndGroupFrame(std::vector<GroupFrame>& frames, int result, const std::string& elifText) {
    if (!frames.back().content) ReportViolation(rules::kEmptyConditionalGroup, "");
    const GroupFrame ended = frames.back();
    frames.pop_back();
    if (result == pp::kElifFollows) {
        frames.push_back(StartElifBranch(ended.chainTaken, elifText));
        return pp::kGoOn;
    }
    if (frames.back().IsFile()) return ReturnToFile(frames, result, ended);
    frames.back().result = result;
    if (result == pp::kRunFailed && missingIncludePolicy == 0) {
        return ReturnToFile(frames, pp::kRunFailed, frames[1]);
    }
    return pp::kGoOn;
}

int CFirstStageParser::ReturnToFile(std::vector<GroupFrame>& frames, int value, GroupFrame outermost) {
    frames.resize(1);
    GroupFrame& file = frames.front();
    // A failed group stops the file under the policy that stops; a main file stops also
    // when the first branch of an "#if" failed.
    if (value == pp::kRunFailed &&
        (missingIncludePolicy == 0 || (file.context == LineContext::kMainFile && outermost.openedByIf))) {
        return pp::kRunFailed;
    }
    file.result = value;
    return pp::kGoOn;
}

void CFirstStageParser::CheckWholeDirectiveLine(const DirectiveLine& d) {
    for (TokenRange t = d.word; !(t.first == d.end); t = get_token(t.second, d.end, 0)) {
        if (*t.first == ';') {
            ReportViolation(rules::kSemicolonInDirective, d.line);
            return;
        }
    }
}

void CFirstStageParser::CheckDirectiveSemicolon(TokenRange first, iterator end) {
    for (TokenRange t = first; !(t.first == end); t = get_token(t.second, end, 0)) {
        if (*t.first == ';') {
            ReportViolation(rules::kSemicolonInDirective, GetFirstTokenString(first));
            return;
        }
    }
}

std::string CFirstStageParser::ExpandTextLine(const std::string& line, LineSource* source) {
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
    if (pp::MayHoldPragmaOperator(text)) text = pp::WithoutPragmaOperators(text);
    return text;
}
