#pragma once
// The program's host of a selection's analyses: each run behind the analysis dialog, shown
// modally; messages in message boxes.
#include <QWidget>
#include <functional>
#include <string>

#include "app/ui/shell/analysis_host.h"

namespace ui {

class DialogAnalysisHost : public AnalysisHost {
public:
    explicit DialogAnalysisHost(QWidget* parent) : parent(parent) {}

    bool RunAnalysis(reports::AnalysisRun& run, const AnalysisRequest& request) override;
    void ShowMessage(const std::string& text) override;

    // Test seams: told each dialog before it runs; replaces the message boxes.
    void SetDialogShown(std::function<void(class CAnlyInfoDlg&)> shown) { dialogShown = std::move(shown); }
    void SetTeller(std::function<void(const std::string&)> tell) { teller = std::move(tell); }

private:
    QWidget* parent;
    std::function<void(CAnlyInfoDlg&)> dialogShown;
    std::function<void(const std::string&)> teller;
};

}  // namespace ui
