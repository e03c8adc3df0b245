#pragma once
// The node-properties dialog "节点属性" that a right click on a node of the flow page opens:
// the node's name, its line (the source line of a flow node, "文件号" and the file index for
// a file node) and its description, in read-only fields that scroll sideways. It has no
// buttons; the close box ends it, and nothing typed is read back.
#include <QDialog>
#include <QPoint>

#include "app/ui/shell/node_properties.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ui {

class CNodePropDlg : public QDialog {
public:
    explicit CNodePropDlg(QWidget* parent = nullptr);

    // Set before the dialog is shown.
    void SetProperties(const NodeProperties& value) { properties = value; }
    // The dialog's top-left corner on the screen.
    void SetPosition(QPoint screenPoint) { position = screenPoint; }

    QLabel* LineLabel() const { return lineLabel; }
    QLineEdit* NameEdit() const { return nameEdit; }
    QLineEdit* LineEdit() const { return lineEdit; }
    QPlainTextEdit* DescriptionEdit() const { return descriptionEdit; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();

    NodeProperties properties;
    QPoint position;
    bool initialised = false;
    QLabel* lineLabel;
    QLineEdit* nameEdit;
    QLineEdit* lineEdit;
    QPlainTextEdit* descriptionEdit;
};

}  // namespace ui
