#include "app/ui/shell/threshold_editor.h"

#include "app/rules/decimal_text.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace ui {

namespace {

// From the root element into the threshold group; false when the file has none.
bool EnterThresholdGroup(CXmlDoc& document) {
    document.SetCursor(XmlCursor{});
    return document.SeekElement() && document.SeekChildElement() && document.Descend();
}

// The value text of the threshold at the child position, as the list shows it.
std::string ShownValue(CXmlDoc& document) {
    std::string shown = document.GetChildAttribute("default");
    document.Descend();
    if (document.SeekChildElement()) {
        const std::string own = document.GetChildText();
        if (app::rules::ReadDecimal(own) >= 1) shown = own;
    }
    document.Ascend();
    return shown;
}

}  // namespace

void ThresholdEditor::Load(const std::string& programFolder) {
    path = platform::JoinPath(programFolder, kFileName);
    rows.clear();
    edits.clear();
    loaded = document.LoadFromFile(path);
    if (!loaded || !EnterThresholdGroup(document)) return;
    while (document.SeekChildElement()) {
        ThresholdRow row;
        row.id = app::rules::ReadDecimal(document.GetChildAttribute("id"));
        row.header = document.GetChildAttribute("header");
        row.valueText = ShownValue(document);
        rows.push_back(std::move(row));
    }
}

void ThresholdEditor::Edit(std::size_t row, int value) {
    if (row >= rows.size()) return;
    rows[row].valueText = std::to_string(value);
    edits[rows[row].id] = rows[row].valueText;
}

void ThresholdEditor::WriteEditedValue(const std::string& text) {
    document.Descend();
    if (document.SeekChildElement()) {
        document.PutChildText(text);
    } else {
        // Without a value child the edit would be lost while the list shows it.
        document.AppendChildElement("value", text, kXmlNoLineBreaks);
    }
    document.Ascend();
}

ThresholdEditor::SaveResult ThresholdEditor::Save() {
    if (!loaded) return SaveResult::skipped;
    if (EnterThresholdGroup(document)) {
        while (document.SeekChildElement()) {
            const auto edit = edits.find(app::rules::ReadDecimal(document.GetChildAttribute("id")));
            if (edit != edits.end()) WriteEditedValue(edit->second);
        }
    }
    // Written beside itself and renamed: a failed write leaves the earlier file whole.
    saveFailure.clear();
    const bool saved = platform::ReplaceFile(
        path, [this](const std::string& tempPath) { return document.SaveToFile(tempPath); }, &saveFailure);
    return saved ? SaveResult::saved : SaveResult::failed;
}

}  // namespace ui
