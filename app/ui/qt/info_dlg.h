#pragma once
// The information dialog: one long text under a caption label ("信息" unless the caller
// sets another). The quality page opens it for a clicked cell and the failed-files dialog
// for a clicked path.
#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace ui {

class CInfoDlg : public QDialog {
public:
    explicit CInfoDlg(QWidget* parent = nullptr);

    // The text shown; set before the dialog is shown.
    std::string text;
    // Replaces "信息" above the text when not empty.
    void SetLabel(const std::string& label);

    QLabel* CaptionLabel() const { return captionLabel; }
    QPlainTextEdit* TextBox() const { return textBox; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    std::string label;
    bool initialised = false;
    QLabel* captionLabel;
    QPlainTextEdit* textBox;
};

}  // namespace ui
