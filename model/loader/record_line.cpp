/*
 * Reads one record by its columns and remembers the first failure. The constructor splits the line
 * into a body, which the column readers index, and overflow tails, which the text readers draw on
 * through one shared cursor. Text columns must therefore be read in the order of their tails, and
 * Finish comes last to find tails nobody took. Since readers give 0, empty text or false after a
 * failure, a caller can read a whole record and check once.
 */
#include "model/loader/record_line.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "model/auxformat/aux_text.h"

namespace model::loader {

namespace {

std::string_view StripCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

RecordLine::RecordLine(std::string_view line) {
    auxformat::SplitRecord split = auxformat::SplitOverflowTails(StripCarriageReturn(line));
    body = split.body;
    tails = std::move(split.tails);
}

void RecordLine::Fail(std::string what) {
    if (failure.empty()) failure = std::move(what);
}

bool RecordLine::Has(std::size_t column, std::size_t width, const char* what) {
    if (!Ok()) return false;
    // Width 0 passes even at the very end of the body, which EndsAt relies on.
    if (body.size() >= column + width) return true;
    Fail("line ends at column " + std::to_string(body.size()) + " before the " + what + " at " +
         ColumnName(column));
    return false;
}

int RecordLine::Int(std::size_t column, std::size_t width) {
    if (!Has(column, width, "number")) return 0;
    std::string_view field = body.substr(column, width);
    std::size_t first = field.find_first_not_of(' ');
    // A blank column counts as 0, not as a failure.
    if (first == std::string_view::npos) return 0;
    std::string_view digits = field.substr(first);
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits must reach the column's end: in a width of 4, "  12" reads as 12 but "12  "
    // fails.
    bool whole = ec == std::errc{} && end == digits.data() + digits.size() && digits.front() != '+';
    if (!whole || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail("no number at " + ColumnName(column) + ": \"" + std::string(field) + "\"");
        return 0;
    }
    return static_cast<int>(value);
}

std::string RecordLine::FixedText(std::size_t column, std::size_t width) {
    if (!Has(column, width, "text column")) return {};
    std::string text;
    if (!auxformat::ReadFixedText(body.substr(column, width), tails, nextTail, text)) {
        Fail("the text column at " + ColumnName(column) + " is marked as overflowing but has no tail");
        return {};
    }
    return text;
}

std::string RecordLine::OverrunText(std::size_t& column, std::size_t width) {
    if (!Has(column, width, "text column")) return {};
    // A leading blank selects the fixed layout; otherwise the text runs to the next separator,
    // whatever the width. With column 20 and width 8, the first case moves column to 28, while a
    // separator found at 35 moves it just past that separator. On a missing separator column stays
    // put.
    if (body[column] == ' ') {
        std::string text = FixedText(column, width);
        column += width;
        return text;
    }
    std::size_t separator = body.find(auxformat::kSeparator, column);
    if (separator == std::string_view::npos) {
        Fail("the text at " + ColumnName(column) + " overruns its column but no separator ends it");
        return {};
    }
    std::string text = auxformat::UnescapeText(body.substr(column, separator - column));
    column = separator + auxformat::kSeparator.size();
    return text;
}

bool RecordLine::SkipSeparator(std::size_t& column) {
    // An absent separator is no failure, so callers can probe for an optional one; the min keeps
    // substr from throwing when column lies past the end.
    if (!Ok() || body.substr(std::min(column, body.size()), auxformat::kSeparator.size()) != auxformat::kSeparator) {
        return false;
    }
    column += auxformat::kSeparator.size();
    return true;
}

void RecordLine::EndsAt(std::size_t column) {
    if (!Has(column, 0, "end")) return;
    if (body.size() != column) {
        Fail("line runs on past " + ColumnName(column) + " (" + std::to_string(body.size()) + " columns)");
    }
}

bool RecordLine::Holds(std::size_t column, std::string_view bytes, const std::string& what) {
    if (!Has(column, bytes.size(), what.c_str())) return false;
    if (body.substr(column, bytes.size()) == bytes) return true;
    Fail("no " + what + " at " + ColumnName(column));
    return false;
}

bool RecordLine::Finish() {
    if (Ok() && nextTail != tails.size()) {
        Fail(std::to_string(tails.size() - nextTail) + " overflow text(s) left over");
    }
    return Ok();
}

std::string ColumnName(std::size_t column) { return "column " + std::to_string(column); }

}  // namespace model::loader
