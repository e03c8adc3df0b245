#pragma once
// The report viewer: a report text file, read-only and monospaced, under its title. A file
// that cannot be read shows no text and the title says so; nothing is created for it.
#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace ui {

class CReportViewDlg : public QDialog {
public:
    explicit CReportViewDlg(QWidget* parent = nullptr);

    void SetReportPath(const std::string& path) { reportPath = path; }
    void SetTitle(const std::string& text) { title = text; }

    QLabel* TitleLabel() const { return titleLabel; }
    QPlainTextEdit* TextBox() const { return textBox; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    std::string reportPath;
    std::string title;
    bool initialised = false;
    QLabel* titleLabel;
    QPlainTextEdit* textBox;
};

}  // namespace ui
