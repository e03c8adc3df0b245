#pragma once
// Small matchers over one line of source text, shared by the layout rules' tests.
#include <string>
#include <string_view>
#include <vector>

namespace layout {

bool IsBlankOrBreak(char c);
bool IsNameChar(char c);
// The first position at or after `from` that holds no blank or tab.
std::size_t SkipBlanks(std::string_view code, std::size_t from);
// True when the '=' at `at` is an assignment (plain or compound), not part of a comparison.
bool IsAssignmentAt(std::string_view code, std::size_t at);
// The first run of operator characters in a finding's text ("!=" of "cnt!=").
std::string OperatorIn(std::string_view text);
// True when `op` stands on the line as an operator of its own with no blank on one side.
bool OperatorTouchesOperand(std::string_view code, std::string_view op);
// The positions of `word` on the line where it is a whole name.
std::vector<std::size_t> WordPositions(std::string_view code, std::string_view word);
// How many '(' are open before position `at`.
int BracketDepthAt(std::string_view code, std::size_t at);
// The last name (identifier) in `text`; empty when it has none.
std::string LastNameIn(std::string_view text);
// True when the line shows a finding's text: runs of blanks count as one blank, and a line
// break in the text stands for the end of one line and the start of the next, so the part
// before it ends the line or the part after it starts the line.
bool ShowsFindingText(std::string_view code, std::string_view text);

}  // namespace layout
