/*
 * Writes and reads the text of records made of fixed-width columns and free texts. Characters that
 * would break a line or a separator become two-byte escapes, and a text that cannot stand in its
 * column is replaced by a mark while its escaped form goes into a tail at the end of the record.
 * On reading, the tails are split off first, and the columns then take them back in the order they
 * were written. List items have an escape pair of their own.
 */
#include "model/auxformat/aux_text.h"

#include <array>
#include <charconv>

namespace model::auxformat {

namespace {

// EscapeText writes none of the letters 'x' and 'X' after its escape byte, so these two marks
// cannot be mistaken for one of its escapes.
constexpr std::string_view kOverflowMark = "\x1Fx";
constexpr std::string_view kTailStart = " \x1FX";

// A text ending in "_Q_K" would form a separator with the "_" of the one that follows it.
constexpr std::string_view kPartialSeparator = "_Q_K";

bool EndsWithPartialSeparator(std::string_view text) {
    return text.size() >= kPartialSeparator.size() &&
           text.substr(text.size() - kPartialSeparator.size()) == kPartialSeparator;
}

// The bytes NeedsEscape stops at: most texts hold none of them.
constexpr std::array<bool, 256> kEscapeStops = [] {
    std::array<bool, 256> stops{};
    // The cast matters where char is signed: a byte above 127 would otherwise give a negative
    // index.
    for (char c : {kEscape, '\n', '\r', kSeparator.front()}) stops[static_cast<unsigned char>(c)] = true;
    return stops;
}();

// One pass over the text: the writer asks this of every free text and fixed column.
bool NeedsEscape(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!kEscapeStops[static_cast<unsigned char>(c)]) continue;
        if (c == kEscape || c == '\n' || c == '\r') return true;
        if (c == kSeparator.front()) {
            // A separator, or at the end the start of one that the next text would finish.
            const std::string_view rest = text.substr(i);
            // "a_Q_K" needs escaping because the text ends there, whereas "a_Q_Kb" does not.
            if (rest.starts_with(kSeparator) || rest == kPartialSeparator) return true;
        }
    }
    return false;
}

// Pads with blanks by appending from a row of blanks: cheaper than append(n, ' ') for the
// millions of padded columns the writer puts down.
void AppendBlanks(std::string& out, std::size_t count) {
    static constexpr std::string_view kBlanks = "                                                                ";
    while (count > kBlanks.size()) {
        out.append(kBlanks.data(), kBlanks.size());
        count -= kBlanks.size();
    }
    // The loop leaves at most one full row, so this append stays inside kBlanks; a count of 0
    // appends nothing.
    out.append(kBlanks.data(), count);
}

}  // namespace

std::string EscapeText(std::string_view text) {
    if (!NeedsEscape(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t length = text.size();
    bool partialEnd = false;
    // The partial separator is cut off before the loop and written as one escape at the end:
    // "a_Q_K" becomes "a", the escape byte and 'p'.
    if (EndsWithPartialSeparator(text)) {
        length -= kPartialSeparator.size();
        partialEnd = true;
    }
    std::string_view body = text.substr(0, length);
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[i];
        // Searching only the body keeps a match from reaching into the ending that was cut off.
        if (body.substr(i, kSeparator.size()) == kSeparator) {
            out += kEscape;
            out += 'q';
            // One less than the separator's length, as the loop's own increment takes the last
            // step.
            i += kSeparator.size() - 1;
        } else if (c == kEscape) {
            out += kEscape;
            out += 'u';
        } else if (c == '\n') {
            out += kEscape;
            out += 'n';
        } else if (c == '\r') {
            out += kEscape;
            out += 'r';
        } else {
            out += c;
        }
    }
    if (partialEnd) {
        out += kEscape;
        out += 'p';
    }
    return out;
}

// Reverses EscapeText in one pass. Each escape is consumed together with its letter, so an escape
// byte restored from 'u' is not read again as the start of another escape.
std::string UnescapeText(std::string_view text) {
    if (text.find(kEscape) == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape byte at the very end has no letter to go with it and is kept as it is.
        if (text[i] != kEscape || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
            case 'u': out += kEscape; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 'q': out += kSeparator; break;
            case 'p': out += kPartialSeparator; break;
            default:  // not an escape this side writes: keep both bytes
                out += kEscape;
                out += text[i];
        }
    }
    return out;
}

// Right-aligns the number: 42 in width 5 gets three blanks in front. A number wider than the
// column is written whole, so the result can be longer than width.
std::string FormatInt(long long value, int width) {
    // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
    // room and its error code can be ignored.
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    std::string_view number(digits, static_cast<std::size_t>(end - digits));
    std::string out;
    if (static_cast<int>(number.size()) < width) out.assign(width - number.size(), ' ');
    out += number;
    return out;
}

// Gives the same text as FormatInt, including the widening of the column for a number that does
// not fit.
RecordBuilder& RecordBuilder::Int(long long value, int width) {
    // Straight into the line: the writer formats millions of numbers.
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    const auto size = static_cast<int>(end - digits);
    std::string& out = Line();
    if (size < width) AppendBlanks(out, static_cast<std::size_t>(width - size));
    out.append(digits, static_cast<std::size_t>(size));
    return *this;
}

RecordBuilder& RecordBuilder::FixedText(std::string_view text, int width) {
    // A leading blank counts as not fitting because ReadFixedText strips the blanks in front as
    // padding and would lose it. Trailing blanks survive, since the text stands at the right edge
    // of the column.
    bool fits = !text.empty() && static_cast<int>(text.size()) <= width &&
                text.front() != ' ' && !NeedsEscape(text);
    if (text.empty()) fits = true;  // an empty column reads back as the empty text
    // For example, "abcdefg" in width 5 leaves three blanks and the two-byte mark in the column,
    // and the text itself goes to the tails.
    std::string_view shown = fits ? text : kOverflowMark;
    std::string& out = Line();
    if (static_cast<int>(shown.size()) < width) AppendBlanks(out, width - shown.size());
    out += shown;
    // Tails are queued in column order, the order in which ReadFixedText hands them out again.
    if (!fits) tails.push_back(EscapeText(text));
    return *this;
}

// Nothing is escaped here, so a newline in the text would end up in the record as it is.
RecordBuilder& RecordBuilder::Raw(std::string_view text) {
    Line() += text;
    return *this;
}

RecordBuilder& RecordBuilder::Text(std::string_view text) {
    if (NeedsEscape(text)) {
        Line() += EscapeText(text);
    } else {
        Line() += text;
    }
    return *this;
}

std::string RecordBuilder::Finish() {
    FinishInTarget();
    std::string out = std::move(line);
    // A moved-from string has no guaranteed content; clearing it makes the next record start
    // empty.
    line.clear();
    return out;
}

// Must come after the last column of the record, since tails belong behind the whole body.
// Emptying the list keeps them out of the next record.
void RecordBuilder::FinishInTarget() {
    std::string& out = Line();
    for (const std::string& tail : tails) {
        out += kTailStart;
        out += tail;
    }
    tails.clear();
}

namespace {

// line.find(kTailStart, from), looking for its rare middle byte: the blank it starts with
// is the commonest byte of a fixed-column record, and every record line is searched.
std::size_t FindTailStart(std::string_view line, std::size_t from = 0) {
    // The byte searched for is the second of kTailStart, so the search starts one past `from`.
    // That still finds a tail start lying exactly at `from`, and mark - 1 cannot fall below it.
    for (std::size_t mark = line.find(kTailStart[1], from + 1); mark != std::string_view::npos;
         mark = line.find(kTailStart[1], mark + 1)) {
        if (line.substr(mark - 1).starts_with(kTailStart)) return mark - 1;
    }
    return std::string_view::npos;
}

}  // namespace

// A body followed by the tails "one" and "two" comes back as the body alone plus those two texts,
// unescaped and in order. A line without a tail start is returned whole with no tails.
SplitRecord SplitOverflowTails(std::string_view line) {
    SplitRecord split{line, {}};
    std::size_t at = FindTailStart(line);
    if (at == std::string_view::npos) return split;
    split.body = line.substr(0, at);
    while (at != std::string_view::npos) {
        std::size_t from = at + kTailStart.size();
        // Looking from the end of the current start mark lets an empty tail be found: two start
        // marks in a row give an empty text.
        std::size_t next = FindTailStart(line, from);
        std::string_view tail =
            line.substr(from, next == std::string_view::npos ? std::string_view::npos : next - from);
        split.tails.push_back(UnescapeText(tail));
        at = next;
    }
    return split;
}

// Columns have to be read in the order they were written, with the same nextTail passed along,
// because a mark says only that a tail is due and not which one. When the tails have run out, the
// result is false and both out and nextTail stay unchanged.
bool ReadFixedText(std::string_view column, const std::vector<std::string>& tails,
                   std::size_t& nextTail, std::string& out) {
    std::size_t first = column.find_first_not_of(' ');
    column = first == std::string_view::npos ? std::string_view{} : column.substr(first);
    if (column == kOverflowMark) {
        if (nextTail >= tails.size()) return false;
        out = tails[nextTail++];
        return true;
    }
    out.assign(column);
    return true;
}

// Gives one part more than there are separators, so an empty text yields a single empty part. The
// parts are views into the given text and are still escaped; unescaping before the split would
// bring back separators that belong to a text.
std::vector<std::string_view> SplitTexts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(kSeparator, from);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + kSeparator.size();
    }
}

namespace {

char ListSeparatorEscape(char separator) {
    switch (separator) {
        case ',': return 'c';
        case ';': return 's';
        // A zero tells EscapeListItem that this separator has no escape, and it then leaves the
        // separator in the item unchanged.
        default: return '\0';
    }
}

}  // namespace

// With ',' as separator, "a,b" becomes "a", the escape byte, "cb", while a ';' in the same item
// stays as it is. The escape byte itself is written as a pair too, so that it cannot be read back
// as the start of an escape.
std::string EscapeListItem(std::string_view item, char separator) {
    const char escape = ListSeparatorEscape(separator);
    std::string out;
    out.reserve(item.size());
    for (char c : item) {
        if (c == kEscape) {
            out += kEscape;
            out += 'u';
        } else if (escape != '\0' && c == separator) {
            out += kEscape;
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

// Needs no separator argument, as the two separators have different letters.
std::string UnescapeListItem(std::string_view item) {
    if (item.find(kEscape) == std::string_view::npos) return std::string(item);
    std::string out;
    out.reserve(item.size());
    for (std::size_t i = 0; i < item.size(); ++i) {
        if (item[i] != kEscape || i + 1 == item.size()) {
            out += item[i];
            continue;
        }
        switch (item[++i]) {
            case 'u': out += kEscape; break;
            case 'c': out += ','; break;
            case 's': out += ';'; break;
            default:  // not an escape this side writes: keep both bytes
                out += kEscape;
                out += item[i];
        }
    }
    return out;
}

}  // namespace model::auxformat
