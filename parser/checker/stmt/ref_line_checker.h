#pragma once
// RefLineChecker: the line pass over the .ref text after the token walk (stmt/line_checks.cpp):
// the comment blocks (.ano) and blank lines (.bla) it files and the rules it judges line by
// line (line length on the source lines as read, a comment opener inside a comment, an
// include after code). It reads the lines the walk has read, and keeps nothing of its own
// from one file to the next.
#include <cstddef>
#include <string>
#include <string_view>

#include "parser/checker/core/checker_base.h"

class RefLineChecker : public CheckerBase {
public:
    explicit RefLineChecker(CheckerContext& shared) : CheckerBase(shared) {}

    // Line checks over the .ref text: the file's, or the text itself where the caller has
    // read it already.
    void CheckRefFile(std::string refPath);
    void CheckRefText(std::string_view text);
    // 1 when the text holds a character other than '*', '/', CR, LF and white space.
    static int HasCommentText(std::string text);

private:
    // What the line pass keeps from one line of the .ref text to the next.
    struct RefLineState {
        bool inComment = false;
        int blockStartLine = 0;
        int blockTextLines = 0;
        std::size_t blankCountAtOpen = 0;
        int previousSourceLine = -1;
        int firstCodeLine = 0;
    };
    void CheckRefLine(const std::string& raw, int line, RefLineState& state);
    // A line met while a block comment is open, and one that begins with "/*".
    void CheckCommentBodyLine(const std::string& trimmed, int line, RefLineState& state);
    void CheckCommentOpenLine(const std::string& trimmed, int line, RefLineState& state);
    // Further block comments on the line, from the first "/*" at or after `from`.
    void OpenFurtherComments(const std::string& trimmed, std::size_t from, int line, const std::string& ruleText,
                             RefLineState& state);
    void OpenCommentBlock(int line, int textLines, RefLineState& state);
    void CloseCommentBlock(int line, RefLineState& state);
    // A line rule, attributed to the owner of the line.
    void RecordLineRule(int line, rules::RuleId rule, std::string text);
    // kLineTooLong over the source lines as read, each recorded at its first formatted
    // line; a source line that no formatted line shows is not checked.
    void CheckSourceLineLengths();
    // The source line of a formatted line; -1 when the line map does not hold it.
    int SourceLineOrNone(int line) const;
};
