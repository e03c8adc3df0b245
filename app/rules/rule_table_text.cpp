/*
 * Turns a catalogue into table text: for each rule the header is split, its first part padded, and
 * the numbers from RowHead put in front.
 */
#include "app/rules/rule_table_text.h"

#include <cstdio>

#include "app/rules/decimal_text.h"

namespace app::rules {

namespace {

constexpr std::size_t kShortTextWidth = 50;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string RowHead(int row, const CatalogueRule& rule) {
    char head[32];
    std::snprintf(head, sizeof head, "%5d%5d%5d%5d%2d ", row, rule.id, rule.categoryId, ReadDecimal(rule.severity),
                  rule.select == "1" ? 1 : 0);
    return head;
}

}  // namespace

// With width 50 and a three-byte character at offsets 49 to 51, header[50] is a continuation byte,
// so cut drops to 49 and the whole character goes to the rest.
SplitHeader SplitRuleHeader(const std::string& header, std::size_t width) {
    std::size_t cut = header.size() <= width ? header.size() : width;
    while (cut > 0 && cut < header.size() && IsContinuationByte(header[cut])) --cut;
    return SplitHeader{header.substr(0, cut), header.substr(cut)};
}

std::string RuleTableText(const CatalogueListing& listing) {
    std::string text;
    int row = 0;
    for (const CatalogueRule& rule : listing.rules) {
        SplitHeader split = SplitRuleHeader(rule.header, kShortTextWidth);
        // The cut part has at most 50 bytes, so resize only pads.
        split.shortText.resize(kShortTextWidth, ' ');
        text += RowHead(++row, rule) + split.shortText + split.restText + "\n";
    }
    return text;
}

}  // namespace app::rules
