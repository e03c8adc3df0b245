#pragma once
// The quality page "  规则检查  ": the violations of the selected node in the grid list (the
// top fifth, seven columns, rows coloured by severity, check boxes for the export) and the
// summary or notice below it (monospace on white), in a movable splitter. Its input comes
// from the selection (QualityPageInput); QualityPageModel computes what it shows. A click in
// columns 3 to 6 opens the info dialog with the whole cell, labelled with the heading. The
// export writes the ticked rows through a save dialog that asks before replacing a file.
#include <QPlainTextEdit>
#include <QSplitter>
#include <functional>
#include <optional>
#include <string>

#include "app/ui/qt/edit_list_ctrl.h"
#include "app/ui/qt/result_page.h"
#include "app/ui/shell/quality_page_model.h"

namespace ui {

class CInfoDlg;

class CQualityPage : public ResultPage {
public:
    static constexpr const char* kExportFilter = "txt Files (*.txt)";

    explicit CQualityPage(FrameMessages& frame, QWidget* parent = nullptr);

    // What the selection hands the page; shown at the next refresh.
    void SetInput(const QualityPageInput& value);
    const QualityPageInput& Input() const { return input; }

    // Writes the ticked rows, in display order, to the file: the rows written, or nothing
    // when the file could not be written (a message names it).
    std::optional<int> ExportCheckedViolations(const std::string& path);
    // The export command: the save dialog, then the export; nothing when cancelled or failed.
    std::optional<int> ExportWithDialog();

    // What a click on a cell of the list does.
    void OnClickViolationList(int row, int column);

    CEditListCtrl* List() const { return list; }
    QPlainTextEdit* TextBox() const { return textBox; }
    QSplitter* Splitter() const { return splitter; }
    const std::vector<QualityRow>& Rows() const { return rows; }

    // Test seams: the save dialog's choice (empty: cancelled), the info dialog before it
    // runs, the message boxes.
    void SetSaveChooser(std::function<std::string()> choose) { saveChooser = std::move(choose); }
    void SetInfoShown(std::function<void(CInfoDlg&)> shown) { infoShown = std::move(shown); }
    void SetTeller(std::function<void(const std::string&)> tell) { teller = std::move(tell); }

protected:
    void Refresh() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowListing(const QualityListing& listing);

    QualityPageInput input;
    std::vector<QualityRow> rows;
    QSplitter* splitter;
    CEditListCtrl* list;
    QPlainTextEdit* textBox;
    std::function<std::string()> saveChooser;
    std::function<void(CInfoDlg&)> infoShown;
    std::function<void(const std::string&)> teller;
};

}  // namespace ui
