#pragma once
// Texts inside the intermediate files, as both the writer and the loader see them.
//
// Records hold free texts separated by "_Q_K_" and fixed-width text columns read by
// position. A text that holds the separator or a line break, or that does not fit its
// column, would corrupt its neighbours, so such texts (and only they) are encoded:
//
//   free text   byte 0x1F starts a two-byte escape: 0x1F 'u' is 0x1F itself, 'n' a line
//               feed, 'r' a carriage return, 'q' the separator "_Q_K_", 'p' a final "_Q_K"
//               (which would form a separator with the next one). Any other text is written
//               unchanged, so ordinary records keep the plain layout.
//   fixed text  a text that is longer than its column, begins with a blank, is empty
//               while the column is read as "no text", or needs an escape, leaves the
//               column holding the overflow mark (0x1F 'x', right-aligned) and is written
//               escaped at the end of the record behind " " 0x1F 'X', one such tail per
//               overflowing column, in column order.
//
// docs/aux-file-conventions.md says the same for readers of the files.
#include <string>
#include <string_view>
#include <vector>

namespace model::auxformat {

inline constexpr std::string_view kSeparator = "_Q_K_";
inline constexpr char kEscape = '\x1F';

// Free texts.
std::string EscapeText(std::string_view text);
std::string UnescapeText(std::string_view text);

// Integers right-aligned in `width` columns ("%6d"); a wider number is written in full.
std::string FormatInt(long long value, int width = 6);

// Builds one record: fixed-width text columns that overflow move their text into
// tails that Finish() appends after everything else.
class RecordBuilder {
public:
    RecordBuilder() = default;
    // Writes the record straight behind what `target` holds (the writer's file buffer),
    // which must outlive the builder; FinishInTarget() then adds the tails there.
    explicit RecordBuilder(std::string& target) : target(&target) {}

    RecordBuilder& Int(long long value, int width = 6);
    RecordBuilder& FixedText(std::string_view text, int width);
    RecordBuilder& Raw(std::string_view text);
    // A free text, escaped as needed (no leading blank or separator is added here).
    RecordBuilder& Text(std::string_view text);
    // The record of a builder without a target.
    std::string Finish();
    void FinishInTarget();

private:
    std::string& Line() { return target != nullptr ? *target : line; }

    std::string line;
    std::string* target = nullptr;
    std::vector<std::string> tails;
};

// Splits a record line into its body (without the overflow tails) and the unescaped
// texts of the tails.
struct SplitRecord {
    std::string_view body;
    std::vector<std::string> tails;
};
SplitRecord SplitOverflowTails(std::string_view line);

// Reads a fixed-width text column: blanks on the left removed; the overflow mark takes
// the next tail (`nextTail` counts how many were taken). Returns false when the mark
// has no tail left.
bool ReadFixedText(std::string_view column, const std::vector<std::string>& tails,
                   std::size_t& nextTail, std::string& out);

// Splits free texts at every separator.
std::vector<std::string_view> SplitTexts(std::string_view text);

// Items of a list joined into one text by ',' or ';': an item that holds the list's
// separator, or 0x1F, is escaped (0x1F 'c' a comma, 0x1F 's' a semicolon, 0x1F 'u' 0x1F
// itself), so "std::map<int,int>" stays one item. Other items are written unchanged.
std::string EscapeListItem(std::string_view item, char separator);
std::string UnescapeListItem(std::string_view item);

}  // namespace model::auxformat
