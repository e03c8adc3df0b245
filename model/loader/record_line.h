#pragma once
// The one field reader of the intermediate file records.
//
// A record line is read at the columns its layout gives (record_reader.h walks the layout
// and calls these): integers right-aligned in fixed columns, fixed-width text columns, the
// .for clause columns. Every read checks the line's bounds and the field's form; the first fault
// is kept as the record's failure and every later read of the record returns 0 or an
// empty text, so a parser reads all its fields and then asks Finish() whether the
// record may be stored. Nothing is read outside the line.
//
// Texts follow the shared convention of aux_text.h: overflow tails are cut off the
// line first, fixed columns holding the overflow mark take the next tail.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace model::loader {

// How the loader's messages name a column: "column 12".
std::string ColumnName(std::size_t column);

class RecordLine {
public:
    // `line` is one line of the file without its line end ('\r' is stripped here).
    explicit RecordLine(std::string_view line);

    // An integer right-aligned in `width` columns from `column`: blanks, an optional
    // '-', digits. A field of blanks only is 0.
    int Int(std::size_t column, std::size_t width = 6);
    // A 0/1 flag written as an integer; any value other than 0 is set.
    bool Flag(std::size_t column) { return Int(column) != 0; }
    // A fixed-width text column, right-aligned: its leading blanks are removed.
    std::string FixedText(std::size_t column, std::size_t width);
    // A fixed-width column that a longer text may overrun (the layout of .for): a column
    // that starts with a blank holds its text right-aligned, as FixedText reads it;
    // otherwise the text runs on to the next "_Q_K_". `column` moves past what was read.
    std::string OverrunText(std::size_t& column, std::size_t width);
    // Moves `column` past a "_Q_K_" that stands there; false when none does.
    bool SkipSeparator(std::size_t& column);
    // The line must end at `column` (nothing follows the last fixed field).
    void EndsAt(std::size_t column);
    // `bytes` must stand at `column`; `what` names them in the failure.
    bool Holds(std::size_t column, std::string_view bytes, const std::string& what);

    // True while no read has failed.
    bool Ok() const { return failure.empty(); }
    // Checks that every overflow tail was taken; true when the record may be stored.
    bool Finish();
    const std::string& Failure() const { return failure; }

    // The line without its overflow tails.
    std::string_view Body() const { return body; }

    // Marks the record as failed for a reason found outside this reader (the first
    // failure is kept).
    void Fail(std::string what);

private:
    // The body from `column` on; fails when the line is shorter than `column` + `width`.
    bool Has(std::size_t column, std::size_t width, const char* what);

    std::string_view body;
    std::vector<std::string> tails;
    std::size_t nextTail = 0;
    std::string failure;
};

}  // namespace model::loader
