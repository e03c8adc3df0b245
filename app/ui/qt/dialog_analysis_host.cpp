/*
 * Runs an analysis behind a dialog made for that run alone, and reports true only if the dialog
 * ends accepted; the request itself is not used. Messages go to the teller if one is set,
 * otherwise to a box.
 */
#include "app/ui/qt/dialog_analysis_host.h"

#include <QMessageBox>

#include "app/ui/qt/anly_info_dlg.h"
#include "app/ui/shell/vexmor_doc.h"

namespace ui {

bool DialogAnalysisHost::RunAnalysis(reports::AnalysisRun& run, const AnalysisRequest&) {
    CAnlyInfoDlg dialog(run, parent);
    if (dialogShown) dialogShown(dialog);
    return dialog.RunAnalysis() == QDialog::Accepted;
}

void DialogAnalysisHost::ShowMessage(const std::string& text) {
    if (teller) {
        teller(text);
        return;
    }
    QMessageBox::information(parent, QString::fromUtf8(kApplicationName), QString::fromStdString(text));
}

}  // namespace ui
