#pragma once
// The texts the viewer dialogs show, built as one string with "\r\n" line breaks. A viewer
// only reads: a file that cannot be read shows an empty text with a note, and nothing is
// created in its place.
#include <optional>
#include <string>
#include <vector>

namespace ui {

// The report viewer's text: the file's lines joined by "\r\n", where empty lines count
// only once the text has begun (leading empty lines are skipped, later ones kept).
std::string ReportText(const std::vector<std::string>& lines);
// The source viewer's text: each line as its number from 1, a tab and the line, joined by
// "\r\n" (no break after the last).
std::string SourceText(const std::vector<std::string>& lines);

// The texts of the file at the path; nullopt when it cannot be read.
std::optional<std::string> ReportViewText(const std::string& path);
std::optional<std::string> SourceViewText(const std::string& path);

// What a viewer shows beside its title for a file it cannot read.
std::string UnreadableFileNote(const std::string& path);

// The shown lines of a viewer text, split at "\r\n"; none for an empty text.
std::vector<std::string> ViewerTextLines(const std::string& text);

}  // namespace ui
