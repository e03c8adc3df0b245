#pragma once
// The source viewer: a text file with numbered lines, read-only, on a white text box. The
// main frame keeps one, modeless: its close button and Esc hide it, and the frame shows it
// again with another path after LoadFile. A file that cannot be read shows no text and the
// caption says so; nothing is created for it.
#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace ui {

class CSrcViewDlg : public QDialog {
public:
    static constexpr const char* kCaption = "查看源码文件";

    explicit CSrcViewDlg(QWidget* parent = nullptr);

    // The file shown; set before the dialog is first shown or before LoadFile.
    std::string filePath;
    // Reads the file of filePath and shows it.
    void LoadFile();

    QPlainTextEdit* TextBox() const { return textBox; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool initialised = false;
    QPlainTextEdit* textBox;
};

}  // namespace ui
