#pragma once
// The basic-settings dialog "基本设置": the missing-include policy, the five analysis boxes
// and the two limits of kelvo.ini. The values and their rules live in BasicSettingsForm;
// the dialog shows them after every click and, on OK, writes kelvo.ini in the program
// folder, or shows why not and stays open.
#include <QDialog>
#include <string>

#include "app/ui/shell/basic_settings_form.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace ui {

class CBasicSetDlg : public QDialog {
public:
    CBasicSetDlg(const FrameSettings& frame, std::string programFolder, QWidget* parent = nullptr);

    // The values after OK.
    const FrameSettings& Values() const { return form.Values(); }

    QCheckBox* Box(int FrameSettings::*member) const;
    QLineEdit* MaxFileCountEdit() const { return maxFileCountEdit; }
    QLineEdit* MaxFileLenEdit() const { return maxFileLenEdit; }
    QRadioButton* GoOnButton() const { return goOnButton; }

    void accept() override;

private:
    QWidget* MakeIncludeGroup();
    QWidget* MakeAnalysisGroup();
    QWidget* MakeLimitGroup();
    void ShowValues();
    void TakeTypedText();

    BasicSettingsForm form;
    std::string programFolder;
    QRadioButton* stopButton;
    QRadioButton* goOnButton;
    QCheckBox* synEvaBox;
    QCheckBox* maintainableBox;
    QCheckBox* readableBox;
    QCheckBox* testableBox;
    QCheckBox* vioRuleBox;
    QLineEdit* maxFileCountEdit;
    QLineEdit* maxFileLenEdit;
};

}  // namespace ui
