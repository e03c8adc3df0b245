/*
 * Turns the violations stored for a selected tree node into table rows and a block of text.
 * BuildQualityListing drives this: the node id gives a level, the level picks one collection out
 * of the input, and each entry whose rule is known becomes a row while its severity is tallied for
 * the count table. The collection only borrows entries from the input, whereas the finished rows
 * own their strings. The export and the cell lookup work on those rows alone, and no mutable state
 * survives between calls.
 */
#include "app/ui/shell/quality_page_model.h"

#include "app/reports/record_location.h"
#include "app/reports/report_text.h"
#include "app/reports/severity_word.h"
#include "app/ui/shell/node_ids.h"

namespace ui {

namespace {

constexpr const char* kTextLineBreak = "\r\n";
constexpr int kIndent = 34;
constexpr int kNoticeIndent = 42;

std::string Spaces(std::size_t count) { return std::string(count, ' '); }

// "%Ns": the text right-aligned in width display columns; a wider text is kept whole.
std::string RightAligned(const std::string& text, std::size_t width) {
    // The comparison comes first because the widths are unsigned: subtracting a larger shown width
    // would wrap to a huge padding.
    const std::size_t shown = reports::DisplayWidth(text);
    return shown >= width ? text : Spaces(width - shown) + text;
}

// The row brings its own leading line break, so a caller that adds one before it gets a blank
// line.
std::string StarRow(int stars) { return kTextLineBreak + Spaces(kIndent) + std::string(stars, '*'); }

const char* LevelName(QualityLevel level) {
    switch (level) {
    case QualityLevel::Function: return "函数";
    case QualityLevel::Class: return "类";
    case QualityLevel::Namespace: return "命名空间";
    case QualityLevel::File: return "文件";
    case QualityLevel::Project: return "工程";
    }
    // Reached only by a value outside the enumerators; the texts then simply lack the level name.
    return "";
}

// The collection a level lists: entries in the engine's order; null when the page shows
// nothing at all for the node.
struct Collection {
    // Pointers into the input's containers, valid only while those stay unchanged.
    std::vector<const ViolationEntry*> entries;
    // Kept apart from an empty list: found but empty yields a text saying so, while not found
    // mostly leaves the page blank.
    bool found = false;
};

template <typename Multimap>
void Append(Collection& collection, const Multimap& entries) {
    // Set even when there is nothing to append, which is how an empty collection counts as found.
    collection.found = true;
    for (const auto& entry : entries) collection.entries.push_back(&entry.second);
}

template <typename Lists>
void AppendListOf(Collection& collection, const Lists& lists, int key) {
    // A missing key leaves found false; the lookup must not insert, as the lists are const.
    const auto found = lists.find(key);
    if (found != lists.end()) Append(collection, found->second);
}

Collection FindCollection(const QualityPageInput& input, QualityLevel level) {
    Collection collection;
    if (level == QualityLevel::Project) {
        if (input.projectViolations) Append(collection, *input.projectViolations);
        else collection.found = true;
        // A project without stored violations counts as found and empty, so it gets the notice
        // rather than a blank page.
        return collection;
    }
    if (!input.violations) return collection;
    const FileViolationSet& set = *input.violations;
    const int id = input.node.nodeId;
    switch (level) {
    case QualityLevel::Function: AppendListOf(collection, set.functions, id); break;
    // Class and namespace ids are a base plus the key of their list, so the base comes off before
    // the lookup; function ids are the key themselves.
    case QualityLevel::Class: AppendListOf(collection, set.classes, id - node_ids::kClassBase); break;
    case QualityLevel::Namespace: AppendListOf(collection, set.namespaces, id - node_ids::kNamespaceBase); break;
    case QualityLevel::File: Append(collection, set.fileLevel); break;
    case QualityLevel::Project: break;
    }
    return collection;
}

// A file-level message names the record's file in full: the first stage's records carry it
// relative to the project root, the checker's in full.
std::string FileLevelMessage(const ViolationEntry& entry, const NodeSelection& node) {
    return "位于《" + reports::RecordFullPath(entry, node.filePath, node.rootFolder) + "》，" + entry.message;
}

QualityRow MakeRow(int number, const ViolationEntry& entry, const app::rules::RuleDefInfo& rule, QualityLevel level,
                   const NodeSelection& node) {
    // An entry carries two line numbers: class and namespace rows show line, the other levels
    // sourceLine. The export repeats whichever was put in the cell.
    const bool formattedLine = level == QualityLevel::Class || level == QualityLevel::Namespace;
    QualityRow row;
    row.ruleId = entry.ruleId;
    row.cells[0] = std::to_string(number);
    row.cells[1] = std::to_string(formattedLine ? entry.line : entry.sourceLine);
    row.cells[2] = SeverityText(rule.severity);
    row.cells[3] = rule.header;
    row.cells[4] = level == QualityLevel::File ? FileLevelMessage(entry, node) : entry.message;
    row.cells[5] = rule.category;
    row.cells[6] = rule.source;
    row.colour = SeverityColour(rule.severity);
    return row;
}

}  // namespace

std::string SeverityText(int severity) { return reports::SeverityWord(severity); }

std::optional<RowColour> SeverityColour(int severity) {
    static const std::array<RowColour, 4> kColours{
        {{255, 187, 239}, {255, 219, 239}, {209, 238, 237}, {209, 254, 236}}};
    // Guards the index below: severity 1 takes element 0 and 4 takes element 3, while 5 has a word
    // but no colour.
    if (severity < 1 || severity > 4) return std::nullopt;
    return kColours[severity - 1];
}

std::optional<QualityLevel> LevelOfNode(int id) {
    // The first matching test wins, so the order matters wherever two id ranges could overlap.
    if (node_ids::IsResultPageFunctionNode(id)) return QualityLevel::Function;
    if (node_ids::IsFileNode(id)) return QualityLevel::File;
    if (id == node_ids::kFolderRoot) return QualityLevel::Project;
    if (node_ids::IsClassNode(id)) return QualityLevel::Class;
    if (node_ids::IsNamespaceNode(id)) return QualityLevel::Namespace;
    return std::nullopt;
}

std::optional<QualityListing> BuildQualityListing(const QualityPageInput& input) {
    const std::optional<QualityLevel> level = LevelOfNode(input.node.nodeId);
    if (!level) return std::nullopt;
    QualityListing listing;
    const Collection collection = FindCollection(input, *level);
    if (!collection.found) {
        // The namespace without an entry still shows a count of 0.
        if (*level == QualityLevel::Namespace && input.violations) listing.text = BuildSummaryText(0, {}, *level);
        return listing;
    }
    if (collection.entries.empty()) {
        // An empty class or namespace shows the summary block for zero; a function, file or
        // project shows the notice with the node's label.
        const bool counted = *level == QualityLevel::Class || *level == QualityLevel::Namespace;
        listing.text = counted ? BuildSummaryText(0, {}, *level) : BuildEmptyNotice(*level, input.node.nodeName);
        return listing;
    }
    // The ordered map makes the count table list severities in ascending order.
    std::map<int, int> severityCounts;
    for (const ViolationEntry* entry : collection.entries) {
        if (!input.ruleDefs) continue;
        const auto rule = input.ruleDefs->find(entry->ruleId);
        if (rule == input.ruleDefs->end()) continue;  // no row, counted in the total only
        // Numbering follows the rows made, not the entries read: of three entries whose second has
        // an unknown rule, the rows are 1 and 2 and the total is 3.
        listing.rows.push_back(MakeRow(static_cast<int>(listing.rows.size()) + 1, *entry, rule->second, *level, input.node));
        ++severityCounts[rule->second.severity];
    }
    // The total includes entries without a row, so it can exceed the sum of the severity counts.
    listing.text = BuildSummaryText(static_cast<int>(collection.entries.size()), severityCounts, *level);
    return listing;
}

std::string BuildSummaryText(int total, const std::map<int, int>& severityCounts, QualityLevel level) {
    const std::string name = LevelName(level);
    std::string text;
    if (total < 1) {
        text += kTextLineBreak;
        text += StarRow(58);
        text += kTextLineBreak;
        text += kTextLineBreak;
        // Padding a single space to 50 columns gives 50 spaces in all.
        text += RightAligned(" ", 50) + "没有发现《" + name + "》级违规信息";
        text += kTextLineBreak;
        text += StarRow(58);
        return text;
    }
    text += kTextLineBreak + RightAligned(" ", 50) + "共发现《" + std::to_string(total) + "》条" + name + "级违规信息";
    text += StarRow(58);
    text += kTextLineBreak + Spaces(52) + "级别" + Spaces(14) + "数量";
    text += StarRow(58);
    for (const auto& [severity, count] : severityCounts) {
        // The fields are 45, 10, 10 and 6 columns wide, so the count ends at column 71 unless a
        // text outgrows its field.
        text += kTextLineBreak + RightAligned(" ", 45) + RightAligned(SeverityText(severity), 10) + RightAligned(" ", 10) +
                RightAligned(std::to_string(count), 6);
        text += kTextLineBreak + Spaces(kIndent) + std::string(58, '-');
    }
    return text;
}

std::string BuildEmptyNotice(QualityLevel level, const std::string& label) {
    // The row starts with a line break, so the two breaks before its second use leave two blank
    // lines, matching the three breaks after its first.
    const std::string stars = StarRow(level == QualityLevel::Function ? 62 : 41);
    const std::string found =
        level == QualityLevel::File ? "本次检查未发现<" + label + ">中存在《文件》级违规!" : "本次检查未发现<" + label + ">中存在违规!";
    return stars + kTextLineBreak + kTextLineBreak + kTextLineBreak + Spaces(kNoticeIndent) + found + kTextLineBreak + kTextLineBreak + stars;
}

std::string BuildExportText(const std::vector<const QualityRow*>& tickedRows) {
    // These widths must match those in the loop below, or the headings no longer stand over their
    // columns.
    std::string text = RightAligned("序号", 6) + RightAligned("行号", 6) + RightAligned("级别", 10) +
                       RightAligned("规则内容", 50) + RightAligned("提示信息", 50) + RightAligned("所属分类", 50);
    int number = 0;
    for (const QualityRow* row : tickedRows) {
        ++number;
        // Rows are numbered afresh, so cell 0 is not used; an overlong cell is kept whole and
        // pushes the rest of its line right.
        text += kTextLineBreak + RightAligned(std::to_string(number), 6) + RightAligned(row->cells[1], 6) +
                RightAligned(row->cells[2], 10) + RightAligned(row->cells[3], 50) + RightAligned(row->cells[4], 50) +
                RightAligned(row->cells[5], 50);
    }
    return text;
}

std::optional<CellInfo> InfoForCell(const std::vector<QualityRow>& rows, int row, int column) {
    // Also rejects a negative row, so a click outside the rows is harmless; columns 3 to 6 stay
    // within the seven cells.
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 3 || column > 6) return std::nullopt;
    return CellInfo{kQualityColumns[column].heading, rows[row].cells[column]};
}

}  // namespace ui
