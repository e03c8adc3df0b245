/*
 * Turns the claims of source lines on ranges of formatted lines into one ascending array with a
 * single entry per formatted line, and looks lines up in it. FromClaims first measures the usable
 * claims, then fills one slot per line when they lie close together or sorts them when they are
 * scattered. Both ways give the same table, because in each the earliest claim of a line wins.
 * Find depends on the ascending order they leave.
 */
#include "model/loader/formatted_line_table.h"

#include <algorithm>
#include <map>

namespace model::loader {

namespace {

// The difference is one less than the number of lines: with maxSpan 100, the range 1 to 100 is
// walked (99 < 100) and 1 to 101 is not. Reversed ranges are left out too. Measuring and filling
// must share this test, or a claim could fall outside the slots.
bool Walked(const FormattedLineClaim& claim, long long maxSpan) {
    return claim.lastLine - claim.firstLine < maxSpan && claim.firstLine <= claim.lastLine;
}

}  // namespace

FormattedLineTable::FormattedLineTable(std::initializer_list<std::pair<const int, FormattedLineInfo>> written) {
    // The map puts the entries in ascending order with one per key, as Find needs.
    const std::map<int, FormattedLineInfo> byLine(written);
    entries.reserve(byLine.size());
    for (const auto& [line, info] : byLine) {
        FormattedLineInfo entry = info;
        entry.formattedLine = line;
        entries.push_back(entry);
    }
}

FormattedLineTable FormattedLineTable::FromClaims(const std::vector<FormattedLineClaim>& claims, long long maxSpan) {
    long long firstLine = 0;
    long long lastLine = -1;
    long long claimed = 0;
    for (const FormattedLineClaim& claim : claims) {
        if (!Walked(claim, maxSpan)) continue;
        // A walked claim adds at least 1 to claimed, so 0 here means that no range has been seen
        // yet.
        if (claimed == 0 || claim.firstLine < firstLine) firstLine = claim.firstLine;
        if (claimed == 0 || claim.lastLine > lastLine) lastLine = claim.lastLine;
        claimed += claim.lastLine - claim.firstLine + 1;
    }
    if (claimed == 0) return {};
    // The formatted lines of a file run from 1 without gaps, so one slot per line of the
    // claimed range is usual; claims scattered far apart (a damaged file) are sorted instead.
    const long long span = lastLine - firstLine + 1;
    // With 10 claimed lines the limit is 1044: a span of 1000 gets slots, a span of 2000 is
    // sorted. This ties the slot memory to the lines claimed, not to their distance.
    if (span <= 2 * claimed + 1024) return FromDenseSlots(claims, maxSpan, firstLine, lastLine);
    return FromSortedClaims(claims, maxSpan);
}

FormattedLineTable FormattedLineTable::FromDenseSlots(const std::vector<FormattedLineClaim>& claims, long long maxSpan,
                                                      long long firstLine, long long lastLine) {
    const auto span = static_cast<std::size_t>(lastLine - firstLine + 1);
    std::vector<FormattedLineInfo> slots(span);
    // Marks the claimed slots, as a slot's zeros alone would not tell an unclaimed line from an
    // entry.
    std::vector<unsigned char> taken(span, 0);
    std::size_t takenCount = 0;
    for (const FormattedLineClaim& claim : claims) {
        if (!Walked(claim, maxSpan)) continue;
        for (long long f = claim.firstLine; f <= claim.lastLine; ++f) {
            const auto slot = static_cast<std::size_t>(f - firstLine);
            if (taken[slot]) continue;
            taken[slot] = 1;
            ++takenCount;
            slots[slot] = FormattedLineInfo{claim.sourceLine, static_cast<int>(f), claim.fileNumber};
        }
    }
    FormattedLineTable table;
    table.entries.reserve(takenCount);
    // Slots already stand in line order, so skipping the gaps yields a sorted table.
    for (std::size_t slot = 0; slot < span; ++slot) {
        if (taken[slot]) table.entries.push_back(slots[slot]);
    }
    return table;
}

FormattedLineTable FormattedLineTable::FromSortedClaims(const std::vector<FormattedLineClaim>& claims, long long maxSpan) {
    FormattedLineTable table;
    for (const FormattedLineClaim& claim : claims) {
        if (!Walked(claim, maxSpan)) continue;
        for (long long f = claim.firstLine; f <= claim.lastLine; ++f) {
            table.entries.push_back(FormattedLineInfo{claim.sourceLine, static_cast<int>(f), claim.fileNumber});
        }
    }
    // Stable, so that among the claims of one line the first stays first and is kept.
    std::stable_sort(table.entries.begin(), table.entries.end(),
                     [](const FormattedLineInfo& a, const FormattedLineInfo& b) { return a.formattedLine < b.formattedLine; });
    const auto last = std::unique(table.entries.begin(), table.entries.end(),
                                  [](const FormattedLineInfo& a, const FormattedLineInfo& b) {
                                      return a.formattedLine == b.formattedLine;
                                  });
    table.entries.erase(last, table.entries.end());
    return table;
}

const FormattedLineInfo* FormattedLineTable::Find(int formattedLine) const {
    if (entries.empty()) return nullptr;
    // Without gaps an entry sits at its distance from the first line; else a search.
    const long long offset = static_cast<long long>(formattedLine) - entries.front().formattedLine;
    if (offset >= 0 && offset < static_cast<long long>(entries.size()) &&
        entries[static_cast<std::size_t>(offset)].formattedLine == formattedLine) {
        return &entries[static_cast<std::size_t>(offset)];
    }
    const auto found = std::lower_bound(entries.begin(), entries.end(), formattedLine,
                                        [](const FormattedLineInfo& entry, int line) { return entry.formattedLine < line; });
    // lower_bound stops at the first entry not below the line, which for a line in a gap is a
    // later one.
    if (found == entries.end() || found->formattedLine != formattedLine) return nullptr;
    return &*found;
}

}  // namespace model::loader
