#pragma once
// The about box: the program icon, the program's name and version, and "确定".
#include <QDialog>

namespace ui {

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace ui
