/*
 * Scores threshold rows and lays them out as a text table. ItemIsHidden and ItemPasses decide
 * everything: the table, its total and the separate area score all go through them, so a change
 * there moves all three together. A hidden row takes no line and no number but still adds its
 * weight, which keeps the highest possible total the same whichever rows apply.
 */
#include "app/reports/threshold_table.h"

#include <cmath>
#include <cstdio>

#include "app/reports/report_text.h"

namespace reports {

namespace {

const std::string kTableHyphens(93, '-');
const std::string kTableStops(93, '.');

std::string FormatLimit(float value, bool integer) {
    char buffer[64];
    if (integer) {
        // The cast drops the fraction, so 2.9 is shown as 2.
        std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    }
    return buffer;
}

// "  %-10s%-50s%-10s%-10s%-10s" with columns padded by display width.
std::string TableRow(const std::string& number, const std::string& name, const std::string& lower,
                     const std::string& upper, const std::string& actual) {
    return "  " + PadToDisplayWidth(number, 10) + PadToDisplayWidth(name, 50) + PadToDisplayWidth(lower, 10) +
           PadToDisplayWidth(upper, 10) + PadToDisplayWidth(actual, 10);
}

}  // namespace

// Not-a-number needs its own test, since comparing it with 0 is false. Zero is a real value and
// stays visible.
bool ItemIsHidden(const ThresholdItem& item) { return std::isnan(item.actual) || item.actual < 0; }

bool ItemPasses(const ThresholdItem& item) {
    // Hidden comes first because -1 against a lower limit of 0 would otherwise fail. The limits
    // are inclusive and compared untruncated: 10.4 against an upper limit of 10 fails, though an
    // integer row shows 10 for both.
    return ItemIsHidden(item) || (item.actual >= item.lower && item.actual <= item.upper);
}

float ThresholdTotal(const ThresholdItems& items) {
    float total = 0;
    for (const ThresholdItem& item : items) {
        if (ItemPasses(item)) total += item.weight;
    }
    return total * 100.0f;
}

float AreaScore(const ThresholdItems& items) {
    float sum = 0;
    for (const ThresholdItem& item : items) {
        if (ItemPasses(item)) sum += item.weight;
    }
    // Passed weights of 0.5 and 0.25 give 18.75 here and 75.0 in ThresholdTotal.
    return sum * 25.0f;
}

std::string ThresholdHeaderRow() { return TableRow("", "指标名称", "下限值", "上限值", "实际值"); }

std::string FormatThresholdTable(const ThresholdItems& items) {
    std::string text = kTableHyphens;
    int number = 1;
    for (const ThresholdItem& item : items) {
        // Skipped before the counter moves, so the shown rows are numbered 1, 2, 3 without gaps.
        if (ItemIsHidden(item)) continue;
        std::string row = TableRow(std::to_string(number), item.name, FormatLimit(item.lower, item.integer),
                                   FormatLimit(item.upper, item.integer), FormatLimit(item.actual, item.integer));
        if (!ItemPasses(item)) row += PadToDisplayWidth("#", 10);
        text += "\r\n" + row;
        ++number;
    }
    char total[64];
    std::snprintf(total, sizeof total, "%.1f", static_cast<double>(ThresholdTotal(items)));
    text += "\r\n" + kTableStops;
    text += "\r\n  " + PadToDisplayWidth("", 10) + PadToDisplayWidth("总分", 50) + PadToDisplayWidth(total, 10);
    text += "\r\n" + kTableHyphens;
    return text;
}

}  // namespace reports
