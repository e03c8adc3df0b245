// The line pass over the .ref text after the token walk: the comment blocks (.ano), the
// blank lines (.bla) and the line rules kLineTooLong, kNestedCommentOpener (a comment
// opener inside a comment) and kIncludeAfterCode (an include after code of the same source
// line).
//
// Lines are read whole and a trailing "\r" is dropped, so a long line stays one line and
// the line numbers agree with the token walk's; a text cut by length never splits a UTF-8
// character.
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/stmt/ref_line_checker.h"
#include "parser/checker/stmt/ref_line_text.h"
#include "platform/files.h"

namespace {

constexpr int kBlockComment = 400;
constexpr int kLineComment = 401;
// The first code line of a source line before one has been met.
constexpr int kNoCodeLine = 1000000;
// Bytes of a long line that its kLineTooLong text keeps.
constexpr std::size_t kLongLineTextBytes = 20;

constexpr std::string_view kOpener = "/*";
constexpr std::string_view kCloser = "*/";

// The trimmed line as rule kNestedCommentOpener gives it in most cases: its last two
// characters dropped.
std::string NestedCommentText(const std::string& trimmed) { return ref_text::WithoutLast(trimmed, 2); }

std::string WithoutLineBreak(std::string text) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace

int RefLineChecker::HasCommentText(std::string text) {
    for (char c : text) {
        if (c == '*' || c == '/' || c == '\r' || c == '\n') continue;
        if (std::isspace(static_cast<unsigned char>(c)) != 0) continue;
        return 1;
    }
    return 0;
}

void RefLineChecker::CheckRefFile(std::string refPath) {
    const std::optional<std::string> text = platform::ReadFile(refPath);
    if (text) CheckRefText(*text);
}

void RefLineChecker::CheckRefText(std::string_view text) {
    if (text.empty()) return;
    RefLineState state;
    state.firstCodeLine = kNoCodeLine;
    int line = 0;
    std::size_t start = 0;
    std::string raw;
    while (ref_text::NextLineKeepingBreak(text, start, raw)) CheckRefLine(raw, ++line, state);
    // A block still open at the end of the text adds no record.
    CheckSourceLineLengths();
}

void RefLineChecker::CheckSourceLineLengths() {
    // A limit that was never set checks nothing.
    if (lineLengthLimit <= 0) return;
    const auto limit = static_cast<std::size_t>(lineLengthLimit);
    for (const auto& [fileKey, sourceLines] : lineInfoMap) {
        const std::string path = SourceFileOf(fileKey);
        for (const auto& [sourceLine, formatted] : sourceLines) {
            const std::optional<std::string_view> written = sourceTexts.Line(path, sourceLine);
            if (!written || written->size() <= limit || formatted.start <= 0) continue;
            int owner = 0;
            const ViolationKind kind = FindOwnerOfLine(formatted.start, owner);
            AddViolationAt(formatted.start, rules::kLineTooLong, kind, owner,
                           ref_text::LeadingPart(*written, kLongLineTextBytes) + ".", sourceLine);
        }
    }
}

int RefLineChecker::SourceLineOrNone(int line) const {
    auto found = lineMap.find(line);
    return found == lineMap.end() ? -1 : found->second.sourceLine;
}

void RefLineChecker::RecordLineRule(int line, rules::RuleId rule, std::string text) {
    int owner = 0;
    const ViolationKind kind = FindOwnerOfLine(line, owner);
    AddViolationAt(line, rule, kind, owner, std::move(text), -1);
}

void RefLineChecker::CheckRefLine(const std::string& raw, int line, RefLineState& state) {
    const int sourceLine = SourceLineOrNone(line);
    if (sourceLine != state.previousSourceLine) {
        state.previousSourceLine = sourceLine;
        state.firstCodeLine = kNoCodeLine;
    }
    if (raw.empty()) {
        file.tables.blankLines.insert(line);
        return;
    }
    const std::string trimmed = TrimLeft(raw);
    if (trimmed.size() < 2) {
        if (!trimmed.empty() && trimmed[0] == '\n') file.tables.blankLines.insert(line);
        return;
    }
    if (state.inComment) {
        CheckCommentBodyLine(trimmed, line, state);
    } else if (trimmed[0] == '#') {
        const std::string directive = TrimLeft(trimmed.substr(1));
        if (directive.size() > 10 && directive.starts_with("include") && line > state.firstCodeLine) {
            RecordLineRule(line, rules::kIncludeAfterCode, WithoutLineBreak(trimmed));
        }
    } else if (trimmed.starts_with("//")) {
        AnotateData comment;
        comment.startLine = line;
        comment.endLine = line;
        comment.commentKind = kLineComment;
        comment.contentLines = HasCommentText(trimmed);
        file.tables.commentTable.push_back(comment);
    } else if (trimmed.starts_with(kOpener)) {
        CheckCommentOpenLine(trimmed, line, state);
    } else if (state.firstCodeLine == kNoCodeLine) {
        state.firstCodeLine = line;
    }
}

void RefLineChecker::CheckCommentBodyLine(const std::string& trimmed, int line, RefLineState& state) {
    state.blockTextLines += HasCommentText(trimmed);
    const std::size_t closer = trimmed.find(kCloser);
    const std::size_t opener = trimmed.find(kOpener);
    if (closer == std::string::npos) {
        if (opener != std::string::npos) RecordLineRule(line, rules::kNestedCommentOpener, NestedCommentText(trimmed));
        return;
    }
    if (opener != std::string::npos && opener < closer) {
        RecordLineRule(line, rules::kNestedCommentOpener, NestedCommentText(trimmed));
    }
    CloseCommentBlock(line, state);
    OpenFurtherComments(trimmed, closer + kCloser.size(), line, trimmed, state);
}

void RefLineChecker::CheckCommentOpenLine(const std::string& trimmed, int line, RefLineState& state) {
    OpenCommentBlock(line, HasCommentText(trimmed), state);
    const std::size_t closer = trimmed.find(kCloser, kOpener.size());
    const std::size_t opener = trimmed.find(kOpener, kOpener.size());
    const std::string ruleText = NestedCommentText(trimmed);
    // A second opener counts only when this line closes the comment after it.
    if (closer != std::string::npos && opener != std::string::npos && opener < closer) {
        RecordLineRule(line, rules::kNestedCommentOpener, ruleText);
    }
    if (closer == std::string::npos) return;
    CloseCommentBlock(line, state);
    OpenFurtherComments(trimmed, closer + kCloser.size(), line, ruleText, state);
}

void RefLineChecker::OpenFurtherComments(const std::string& trimmed, std::size_t from, int line,
                                         const std::string& ruleText, RefLineState& state) {
    std::size_t opener = trimmed.find(kOpener, from);
    while (opener != std::string::npos) {
        OpenCommentBlock(line, HasCommentText(trimmed), state);
        const std::size_t after = opener + kOpener.size();
        const std::size_t closer = trimmed.find(kCloser, after);
        const std::size_t nested = trimmed.find(kOpener, after);
        if (closer == std::string::npos) return;
        if (nested != std::string::npos && nested < closer) RecordLineRule(line, rules::kNestedCommentOpener, ruleText);
        CloseCommentBlock(line, state);
        opener = trimmed.find(kOpener, closer + kCloser.size());
    }
}

void RefLineChecker::OpenCommentBlock(int line, int textLines, RefLineState& state) {
    state.inComment = true;
    state.blockStartLine = line;
    state.blockTextLines = textLines;
    state.blankCountAtOpen = file.tables.blankLines.size();
}

void RefLineChecker::CloseCommentBlock(int line, RefLineState& state) {
    AnotateData comment;
    comment.startLine = state.blockStartLine;
    comment.endLine = line;
    comment.commentKind = kBlockComment;
    comment.extraCount = static_cast<int>(file.tables.blankLines.size() - state.blankCountAtOpen);
    comment.contentLines = state.blockTextLines;
    file.tables.commentTable.push_back(comment);
    state.inComment = false;
}
