#pragma once
// Text tests and edits on one source line, shared by the first-stage preprocessor and the
// header preprocessor. A line keeps its own line end ("\n", or "\r\n" for a file read as
// bytes). Character tests take the byte as unsigned: a byte above 127 is never white space.
#include <cstddef>
#include <string>

namespace preprocess {

// White space as C's isspace in the "C" locale: blank, tab, line feed, vertical tab, form
// feed, carriage return.
bool IsSpaceByte(char c);

// The text without its leading white space; the trim stops at a line feed, so a line of
// blanks keeps its "\n". A text of white space only (and no line feed) becomes empty.
std::string TrimLeading(const std::string& text);
// The same in place, without a copy.
void TrimLeadingInPlace(std::string& text);

// Replaces every occurrence of `old` by `replacement`, searching on after each inserted
// text. An empty `old` leaves the text as it is.
std::string ReplaceAll(std::string text, const std::string& old, const std::string& replacement);

// True when the line ends with a backslash directly before its line end ("\n" or "\r\n")
// and the character before that backslash is not a backslash too.
bool EndsWithContinuation(const std::string& line);

// True when the line, without its line end ("\n" or "\r\n"), is empty or white space only.
// The empty string (no line at all) is not blank.
bool IsBlankLine(const std::string& line);

int CountChar(const std::string& text, char c);

// A byte of a C name: a letter, a digit or '_' (ASCII only).
bool IsWordByte(char c);

// True when pos lies strictly inside the parentheses of the first "for" header of the text
// (the header must open on the same line: "for", optional blanks, '(').
bool IsInForHeader(const std::string& text, int pos);

// True when pos lies strictly between the first double quote of the text and the next
// one, or when the character after pos is a single quote.
bool IsInStringLiteral(const std::string& text, int pos);

// True when the line holds a "/*" after its first character that no "*/" closes (every
// earlier "/*" being closed), or when "////" occurs in the line before pos.
bool IsInComment(const std::string& line, int pos);

// The position of the first code character after the first "*/" at or after start:
// white space and single '/' characters are passed, "//" gives -1, a further "/*" comment
// is passed the same way. -1 when there is no "*/" (or it is at position 0) or no code.
int FindCodeAfterComment(const std::string& text, int start);

// Replaces the nine trigraphs of the C standard (??= ??( ??/ ??) ??' ??< ??> ??! ??-) by
// their characters; any other "??" stays. A trigraph whose third character is the text's
// last character is left alone. Returns the number of trigraphs replaced in *count.
std::string ReplaceTrigraphs(const std::string& text, int* count);

// How a line changes the nesting while a group that is not taken is skipped: +1 for a
// directive whose word begins with "if" (#if, #ifdef, #ifndef), -1 for one that begins with
// "end", 0 for any other line (#else and #elif included).
int SkippedGroupDepthChange(const std::string& line);

// Number of line feeds in the text.
int CountLineEnds(const std::string& text);

// The end (one past the closing quote) of the plain string or character literal whose
// opening quote stands at `open`, or npos when the line does not close it.
std::size_t PlainLiteralEnd(const std::string& line, std::size_t open);

}  // namespace preprocess
