#pragma once
// Text helpers of the line checks over the .ref text: lines as the pass reads them, the
// left trim the line rules and the expression checks share, and cuts of a text that never
// split a UTF-8 character.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The text without its leading white space; a line break ends the skipping and stays.
// Empty when the text holds nothing but blanks.
std::string TrimLeft(std::string text);

namespace ref_text {

// The lines of a text, whole however long, each with its "\n" when one ends it; a "\r"
// before the "\n" (or at the very end) is dropped, so Windows files read the same.
std::vector<std::string> SplitKeepingBreaks(const std::string& text);
// One line of SplitKeepingBreaks at a time: the line at `start` into `line` (whose room
// the next line reuses), and start moved past it; false at the end of the text.
bool NextLineKeepingBreak(std::string_view text, std::size_t& start, std::string& line);

// The largest position at or before pos that does not fall inside a UTF-8 character of
// the text. Bytes that do not form a UTF-8 character (a text in another encoding) are
// single characters here, so a cut among them stays where it was asked.
std::size_t CharBoundaryBefore(std::string_view text, std::size_t pos);

// At most maxBytes bytes from the start, cut back to a character boundary.
std::string LeadingPart(std::string_view text, std::size_t maxBytes);

// The text without its last `count` bytes, cut back to a character boundary; empty when
// the text is not longer than that.
std::string WithoutLast(std::string_view text, std::size_t count);

}  // namespace ref_text
