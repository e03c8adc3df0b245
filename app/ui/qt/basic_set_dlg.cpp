/*
 * Edits the basic settings through a form object that holds the values; the widgets only display
 * them and pass input on. Clicks on the radio buttons and boxes reach the form at once, the two
 * typed limits only in accept. After a click on a box ShowValues sets the boxes from the form
 * again, since one click may change several of them. accept hands over the typed limits, has them
 * checked, saves, and closes the dialog only when both steps succeed.
 */
#include "app/ui/qt/basic_set_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ui/qt/dialog_buttons.h"
#include "app/ui/qt/ui_fonts.h"

namespace ui {

CBasicSetDlg::CBasicSetDlg(const FrameSettings& frame, std::string folder, QWidget* parent)
    : QDialog(parent),
      form(frame),
      programFolder(std::move(folder)),
      stopButton(new QRadioButton(QStringLiteral("停止运行"))),
      goOnButton(new QRadioButton(QStringLiteral("继续分析"))),
      synEvaBox(new QCheckBox(QStringLiteral("综合评定"))),
      maintainableBox(new QCheckBox(QStringLiteral("可维护性分析"))),
      readableBox(new QCheckBox(QStringLiteral("可读性分析"))),
      testableBox(new QCheckBox(QStringLiteral("可测试性分析"))),
      vioRuleBox(new QCheckBox(QStringLiteral("违反编码规则分析"))),
      maxFileCountEdit(new QLineEdit),
      maxFileLenEdit(new QLineEdit) {
    setWindowTitle(QStringLiteral("基本设置"));
    setFont(WidgetFont());
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    auto* buttons = OkCancelButtons(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeIncludeGroup());
    layout->addWidget(rule);
    layout->addWidget(MakeAnalysisGroup());
    layout->addWidget(MakeLimitGroup());
    layout->addWidget(buttons);
    // The click handlers are already connected here, but setChecked does not emit clicked, so
    // showing the values never feeds back into the form.
    ShowValues();
    resize(DialogUnitsToPixels(*this, 287, 262));
}

QWidget* CBasicSetDlg::MakeIncludeGroup() {
    auto* group = new QGroupBox(QStringLiteral("[c/c++]包含文件"));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(new QLabel(QStringLiteral("文件分析过程中遇到缺失包含文件时：")));
    // Both radio buttons become children of this group box, and buttons with one parent exclude
    // each other.
    auto* radios = new QHBoxLayout;
    radios->addWidget(stopButton);
    radios->addWidget(goOnButton);
    layout->addLayout(radios);
    layout->addWidget(new QLabel(QStringLiteral("说明：在缺失包含文件的情况下继续运行可能会出现")));
    layout->addWidget(new QLabel(QStringLiteral("异常退出以及部分分析结果错误。")));
    // The numbers must match those ShowValues compares: 0 is stop, 1 is go on. The clicked button
    // already shows the choice, so nothing is redrawn.
    connect(stopButton, &QRadioButton::clicked, this, [this] { form.ChooseIncludeDealStyle(0); });
    connect(goOnButton, &QRadioButton::clicked, this, [this] { form.ChooseIncludeDealStyle(1); });
    return group;
}

QWidget* CBasicSetDlg::MakeAnalysisGroup() {
    auto* group = new QGroupBox(QStringLiteral("分析内容"));
    auto* layout = new QGridLayout(group);
    layout->addWidget(synEvaBox, 0, 0);
    layout->addWidget(maintainableBox, 0, 1);
    layout->addWidget(readableBox, 1, 0);
    layout->addWidget(testableBox, 1, 1);
    layout->addWidget(vioRuleBox, 2, 0);
    // The handlers work on the values and show them all again: the box's own toggle is
    // replaced by the coupling.
    connect(synEvaBox, &QCheckBox::clicked, this, [this] {
        form.ClickSynEva();
        ShowValues();
    });
    for (int FrameSettings::*member : {&FrameSettings::checkMaintainable, &FrameSettings::checkReadable,
                                       &FrameSettings::checkTestable, &FrameSettings::checkVioRule}) {
        // The pointer to member is captured by value, because the loop variable is gone by the
        // time of a click.
        connect(Box(member), &QCheckBox::clicked, this, [this, member] {
            form.ClickAnalysis(member);
            ShowValues();
        });
    }
    return group;
}

QWidget* CBasicSetDlg::MakeLimitGroup() {
    auto* group = new QGroupBox(QStringLiteral("分析能力"));
    auto* layout = new QFormLayout(group);
    layout->addRow(QStringLiteral("单次最多处理文件个数："), maxFileCountEdit);
    layout->addRow(QStringLiteral("源文件最大代码行数："), maxFileLenEdit);
    return group;
}

// Maps a settings field to its box. Pointers to members cannot be used in a switch, hence the
// chain of comparisons. ShowValues and MakeAnalysisGroup use the result without a null check, so a
// field added to their lists needs a line here first.
QCheckBox* CBasicSetDlg::Box(int FrameSettings::*member) const {
    if (member == &FrameSettings::checkSynEva) return synEvaBox;
    if (member == &FrameSettings::checkMaintainable) return maintainableBox;
    if (member == &FrameSettings::checkReadable) return readableBox;
    if (member == &FrameSettings::checkTestable) return testableBox;
    if (member == &FrameSettings::checkVioRule) return vioRuleBox;
    return nullptr;
}

void CBasicSetDlg::ShowValues() {
    const FrameSettings& values = form.Values();
    // A value other than 0 or 1 checks neither button when the dialog opens.
    stopButton->setChecked(values.includeDealStyle == 0);
    goOnButton->setChecked(values.includeDealStyle == 1);
    for (int FrameSettings::*member : {&FrameSettings::checkSynEva, &FrameSettings::checkMaintainable,
                                       &FrameSettings::checkReadable, &FrameSettings::checkTestable,
                                       &FrameSettings::checkVioRule}) {
        // Only the value 1 shows as checked; any other number leaves the box empty.
        Box(member)->setChecked(values.*member == 1);
    }
    maxFileCountEdit->setText(QString::fromStdString(form.MaxFileCountText()));
    maxFileLenEdit->setText(QString::fromStdString(form.MaxFileLenText()));
}

// Hands over both texts as typed, in UTF-8; TakeEdits is the step that can refuse them.
void CBasicSetDlg::TakeTypedText() {
    form.TypeMaxFileCount(maxFileCountEdit->text().toStdString());
    form.TypeMaxFileLen(maxFileLenEdit->text().toStdString());
}

void CBasicSetDlg::accept() {
    TakeTypedText();
    if (const std::optional<SettingRefusal> refusal = form.TakeEdits()) {
        // Any key but _max_file_count leads to the line-limit box, so a refusal for a further
        // setting would need its own case here.
        QLineEdit* edit = refusal->key == "_max_file_count" ? maxFileCountEdit : maxFileLenEdit;
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(refusal->message));
        edit->setFocus();
        // With the whole entry selected, the next typing replaces the refused value.
        edit->selectAll();
        return;
    }
    // Save reports failure by a non-empty message. Returning before QDialog::accept keeps the
    // dialog open with the entries in place, so OK can be tried again.
    if (const std::string failure = form.Save(programFolder); !failure.empty()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(failure));
        return;
    }
    QDialog::accept();
}

}  // namespace ui
