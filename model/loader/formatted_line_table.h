#pragma once
// The formatted-line table of a data set: for each formatted line that a source line gave,
// where it came from. A file's translation unit has one entry per formatted line of the
// file and of every header it includes, so the table is one sorted array rather than a
// node per line: it fills, copies and frees in one piece.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

// Where one formatted line came from.
struct FormattedLineInfo {
    int sourceLine = 0;     // 1
    int formattedLine = 0;  // 2
    int fileNumber = 0;     // 3

    bool operator==(const FormattedLineInfo&) const = default;
};

namespace model::loader {

// One source line's claim on its formatted lines [firstLine, lastLine].
struct FormattedLineClaim {
    int sourceLine = 0;
    int fileNumber = 0;
    long long firstLine = 0;
    long long lastLine = 0;
};

class FormattedLineTable {
public:
    using const_iterator = std::vector<FormattedLineInfo>::const_iterator;

    FormattedLineTable() = default;
    // Entries written out by hand, each filed under its key, as a map of them would hold them.
    FormattedLineTable(std::initializer_list<std::pair<const int, FormattedLineInfo>> entries);
    // The claims in claim order: the first claim of a formatted line wins it. A claim of
    // `maxSpan` lines or more is left out.
    static FormattedLineTable FromClaims(const std::vector<FormattedLineClaim>& claims, long long maxSpan);

    // The entry of a formatted line; null when no claim gave it.
    const FormattedLineInfo* Find(int formattedLine) const;

    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    // In formatted-line order.
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    void clear() { entries.clear(); }

    bool operator==(const FormattedLineTable&) const = default;

private:
    static FormattedLineTable FromDenseSlots(const std::vector<FormattedLineClaim>& claims, long long maxSpan,
                                             long long firstLine, long long lastLine);
    static FormattedLineTable FromSortedClaims(const std::vector<FormattedLineClaim>& claims, long long maxSpan);

    std::vector<FormattedLineInfo> entries;  // ascending formatted line, one each
};

}  // namespace model::loader
