/*
 * Builds the whole about box in its constructor: the icon beside the texts, a closing button row
 * below.
 */
#include "app/ui/qt/about_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/qt/command_icons.h"
#include "app/ui/qt/dialog_buttons.h"
#include "app/ui/qt/ui_fonts.h"

namespace ui {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("关于 vexmor"));
    setFont(WidgetFont());
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    auto* name = new QLabel(QStringLiteral("vexmor V1.2---静态分析系统"));
    auto* notice = new QLabel(QStringLiteral("C/C++ 源代码的规则检查、度量、控制流与质量评估"));
    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(notice);
    // The stretch takes the spare height, which keeps both texts at the top, level with the icon.
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    QHBoxLayout* buttons = ClosingButtonRow(*this, QStringLiteral("确定"), DialogClose::Accept, true);
    // The labels are created without a parent; they become children of the dialog when the nested
    // layouts are added to this one, and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(DialogUnitsToPixels(*this, 311, 211));
}

}  // namespace ui
