#pragma once
// The small dialog "输入阀值" that takes one threshold's new value: its name (read-only) and
// the value, which OK accepts only within 0 to 100000.
#include <QDialog>

class QLineEdit;

namespace ui {

class CThresholdInputDlg : public QDialog {
public:
    explicit CThresholdInputDlg(QWidget* parent = nullptr);

    void SetName(const QString& name);
    void SetValue(int value);
    // The value after OK.
    int Value() const { return value; }

    QLineEdit* NameEdit() const { return nameEdit; }
    QLineEdit* ValueEdit() const { return valueEdit; }

    void accept() override;

private:
    int value = 0;
    QLineEdit* nameEdit;
    QLineEdit* valueEdit;
};

}  // namespace ui
