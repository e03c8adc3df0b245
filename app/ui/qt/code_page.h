#pragma once
// The code page: the source lines of the selected file, function, class or namespace,
// numbered as in the file they come from (CodePageText builds the text), shown read-only
// in a CodeEditor. A source file that exists but cannot be read is reported in a message
// box and the page keeps what it showed.
#include <functional>
#include <string>

#include "app/ui/qt/code_editor.h"
#include "app/ui/qt/result_page.h"
#include "app/ui/shell/code_page_text.h"
#include "app/ui/shell/selection_pages.h"

namespace ui {

class CCodePage : public ResultPage {
public:
    explicit CCodePage(FrameMessages& frame, QWidget* parent = nullptr);

    // The navigation tree's selection; the page rebuilds on Refresh or on activation.
    void SelectCode(CodeSelection selection);
    void SetRootFolder(std::string folder) { text.SetRootFolder(std::move(folder)); }
    // The selection controller's input: its root folder and selection.
    void SetSelectionInput(const CodePageInput& input);
    // Rebuilds the text for the selection and shows it.
    void Refresh() override;

    const CodePageText& Text() const { return text; }
    CodeEditor& Editor() { return editor; }
    // Where the message about an unreadable file goes; a message box unless replaced.
    void SetErrorReporter(std::function<void(const std::string&)> reporter) { reportError = std::move(reporter); }

private:
    CodePageText text;
    CodeEditor editor;
    std::function<void(const std::string&)> reportError;
};

}  // namespace ui
