#pragma once
// The threshold dialog without its window: the thresholds of met_val.xml as the list shows
// them, the values the user edited (by threshold id) and the file written back on
// confirmation. The document is kept as loaded, so everything the dialog does not edit is
// saved unchanged.
#include <map>
#include <string>
#include <vector>

#include "model/xml/xml_doc.h"

namespace ui {

struct ThresholdRow {
    int id = 0;
    std::string header;     // the display name, UTF-8
    std::string valueText;  // the user's value when it reads as at least 1, else `default`
};

class ThresholdEditor {
public:
    static constexpr const char* kFileName = "met_val.xml";
    // The input dialog's range.
    static constexpr int kMinInputValue = 0;
    static constexpr int kMaxInputValue = 100000;

    // met_val.xml of the program folder: one row per child of the root's first child, in
    // order. A missing or damaged file gives no rows and is never written.
    void Load(const std::string& programFolder);
    bool Loaded() const { return loaded; }
    const std::string& Path() const { return path; }
    const std::vector<ThresholdRow>& Rows() const { return rows; }

    // The row's value becomes the entered number, and so does every threshold with its id
    // when the file is saved.
    void Edit(std::size_t row, int value);
    const std::map<int, std::string>& Edits() const { return edits; }

    enum class SaveResult { saved, skipped, failed };
    // Writes the edited values into the value children (creating a "value" child where a
    // threshold has none) and saves the file; skipped when the file did not load.
    SaveResult Save();
    // Why the last save failed, as the system says it.
    const std::string& SaveFailure() const { return saveFailure; }

private:
    void WriteEditedValue(const std::string& text);

    CXmlDoc document;
    std::string path;
    bool loaded = false;
    std::vector<ThresholdRow> rows;
    std::map<int, std::string> edits;
    std::string saveFailure;
};

}  // namespace ui
