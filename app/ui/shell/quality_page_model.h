#pragma once
// The quality page without a window: the rows of the selected node's violations (seven
// cells, coloured by the rule's severity), the summary or notice text below them, what a
// click on a cell opens, and the export of ticked rows. Texts are UTF-8 with "\r\n" between
// lines; a "%Ns" of the designed layout pads to N display columns (a CJK character two).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/shell/selection_pages.h"

namespace ui {

struct QualityColumn {
    const char* heading;
    int width;  // pixels
};

inline constexpr std::array<QualityColumn, 7> kQualityColumns{{
    {"序号", 40},
    {"行号", 40},
    {"级别", 60},
    {"规则内容", 300},
    {"提示信息", 260},
    {"所属分类", 100},
    {"规则出处", 260},
}};

struct RowColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const RowColour&) const = default;
};

struct QualityRow {
    std::array<std::string, 7> cells;   // in kQualityColumns' order
    int ruleId = 0;
    std::optional<RowColour> colour;    // none: the list's own background
};

// What the page lists for a node: the rows, the text below, the level's builder.
struct QualityListing {
    std::vector<QualityRow> rows;
    std::string text;
};

// The levels of the summary texts.
enum class QualityLevel : int { Function = 1, Class = 2, Namespace = 3, File = 4, Project = 5 };

// "最严重" to "低" for 1 to 5, empty for any other severity.
std::string SeverityText(int severity);
// The row background of severities 1 to 4.
std::optional<RowColour> SeverityColour(int severity);

// The level whose builder a TreeNodeId selects (40000 the project's); none for ids that
// select nothing (20000, 50000, 30001 to 39999, negative, 60000 and above).
std::optional<QualityLevel> LevelOfNode(int nodeId);

// The listing of the input's node; none when its id selects no builder (the page keeps
// what it shows).
std::optional<QualityListing> BuildQualityListing(const QualityPageInput& input);

// The count table under a heading, or the "没有发现" block when total is below 1.
// severityCounts: severity -> rows listed with it.
std::string BuildSummaryText(int total, const std::map<int, int>& severityCounts, QualityLevel level);
// The notice of an empty function, file or project collection, naming the node label.
std::string BuildEmptyNotice(QualityLevel level, const std::string& label);

// The export file's text of the ticked rows, in display order: the header line, then one
// line per row numbered from 1; "\r\n" between lines, none after the last.
std::string BuildExportText(const std::vector<const QualityRow*>& tickedRows);

// A click on a cell: the info dialog's label (the column heading) and text for columns 3
// to 6 of a row; none elsewhere.
struct CellInfo {
    std::string label;
    std::string text;
};
std::optional<CellInfo> InfoForCell(const std::vector<QualityRow>& rows, int row, int column);

}  // namespace ui
