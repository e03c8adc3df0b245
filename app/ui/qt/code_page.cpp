/*
 * Keeps selecting apart from showing: a selection is only stored, and Refresh later builds its
 * text and passes it to the editor. When the build fails, Refresh reports the path and returns
 * before it touches the editor.
 */
#include "app/ui/qt/code_page.h"

#include <QMessageBox>
#include <QVBoxLayout>

#include "app/ui/shell/result_tabs.h"
#include "app/ui/shell/selection_page_inputs.h"
#include "app/ui/shell/viewer_texts.h"

namespace ui {

CCodePage::CCodePage(FrameMessages& frame, QWidget* parent)
    : ResultPage(kCodePageCode, frame, parent), editor(this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&editor);
    reportError = [this](const std::string& path) {
        QMessageBox::warning(this, QString(), QString::fromStdString(UnreadableFileNote(path)));
    };
}

void CCodePage::SelectCode(CodeSelection selection) {
    // Has to come before the move in the next statement, which gives away the selection's
    // contents.
    Select(selection.fileToShow, selection.treeNodeId);
    text.Select(std::move(selection));
}

void CCodePage::SetSelectionInput(const CodePageInput& input) {
    SetRootFolder(input.node.rootFolder);
    SelectCode(CodeSelectionOf(input));
}

void CCodePage::Refresh() {
    if (!text.BuildNumberedText()) {
        reportError(text.UnreadableFile());
        return;
    }
    editor.ShowNumberedText(text.Shown());
}

}  // namespace ui
