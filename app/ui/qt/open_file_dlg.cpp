/*
 * Lets the user choose what to analyse and gathers the answers in an OpenDialogState. The handlers
 * for the mode, the browse button and the include list change that state and then call ShowData,
 * which redraws the controls from it, so the state and not the widgets holds the answers. Choosers
 * and messages go through the OpenChoosers given to the constructor. OK asks the state to confirm,
 * and a refusal keeps the dialog open.
 */
#include "app/ui/qt/open_file_dlg.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/vexmor_doc.h"

namespace ui {

// Qt returns a null QString when the user cancels a chooser, which converts to an empty string, so
// a cancel needs no flag of its own.
OpenChoosers OpenChoosers::System() {
    OpenChoosers choosers;
    choosers.folder = [](QWidget* parent, const std::string& title) {
        return QFileDialog::getExistingDirectory(parent, QString::fromStdString(title)).toStdString();
    };
    choosers.file = [](QWidget* parent, const std::string& filter) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), QString::fromStdString(filter)).toStdString();
    };
    choosers.message = [](QWidget* parent, const std::string& text) {
        QMessageBox::information(parent, QString::fromUtf8(kApplicationName), QString::fromStdString(text));
    };
    return choosers;
}

namespace {

// The include list: a right click is reported as its own signal.
class IncludeTable : public QTableWidget {
public:
    std::function<void(int row)> rightClicked;
    IncludeTable(int rows, int columns) : QTableWidget(rows, columns) {}

protected:
    // A right press is handled here and not passed on, so the table's own press handling, which
    // could select the row, is skipped. A press outside the rows gives an invalid index and
    // reports nothing.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            const QModelIndex index = indexAt(event->position().toPoint());
            if (index.isValid() && rightClicked) rightClicked(index.row());
            return;
        }
        QTableWidget::mousePressEvent(event);
    }
};

QRadioButton* Radio(const char* text, QButtonGroup& group, QHBoxLayout& row) {
    auto* button = new QRadioButton(QString::fromUtf8(text));
    group.addButton(button);
    row.addWidget(button);
    return button;
}

}  // namespace

COpenFileDlg::COpenFileDlg(std::string program, OpenChoosers openChoosers, QWidget* parent)
    : QDialog(parent), programFolder(std::move(program)), choosers(std::move(openChoosers)) {
    setWindowTitle(QStringLiteral("打开待分析文件(夹)"));
    setFont(WidgetFont());
    auto* layout = new QVBoxLayout(this);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(QStringLiteral("模式选择：")));
    // Each pair of buttons has its own group, because radio buttons under one parent exclude one
    // another by default: without the groups, picking a mode would clear the reuse choice.
    auto* modeGroup = new QButtonGroup(this);
    fileMode = Radio("文件", *modeGroup, *modeRow);
    folderMode = Radio("文件夹", *modeGroup, *modeRow);
    modeRow->addStretch();
    layout->addLayout(modeRow);
    auto* reuseRow = new QHBoxLayout;
    reuseRow->addWidget(new QLabel(QStringLiteral("对于历史文件：")));
    auto* reuseGroup = new QButtonGroup(this);
    reuse = Radio("使用旧解析结果", *reuseGroup, *reuseRow);
    reparse = Radio("重新解析", *reuseGroup, *reuseRow);
    reuseRow->addStretch();
    layout->addLayout(reuseRow);

    auto* pathRow = new QHBoxLayout;
    pathLabel = new QLabel;
    pathField = new QLineEdit;
    pathField->setReadOnly(true);
    pathField->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    auto* browse = new QPushButton(QStringLiteral("..."));
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(pathField, 1);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);

    includeGroup = new QGroupBox(QStringLiteral("[c/c++]自定义包含文件存储路径(可空)"));
    auto* table = new IncludeTable(OpenDialogState::kIncludeRows, 1);
    includeList = table;
    includeList->setHorizontalHeaderLabels({QStringLiteral("路径")});
    includeList->setColumnWidth(0, 350);
    includeList->setShowGrid(true);
    includeList->setSelectionBehavior(QAbstractItemView::SelectRows);
    includeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    includeList->horizontalHeader()->setSectionsMovable(true);
    includeHint = new QLabel(QStringLiteral("（提示：左键点击列表框添加，右键点击列表框清除）"));
    auto* groupLayout = new QVBoxLayout(includeGroup);
    groupLayout->addWidget(includeList);
    layout->addWidget(includeGroup, 1);
    layout->addWidget(includeHint);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确  定"));
    auto* cancel = new QPushButton(QStringLiteral("取  消"));
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // The clicked signal is not sent by setChecked, so ShowData can set the buttons without
    // running these handlers again.
    connect(fileMode, &QRadioButton::clicked, this, [this] { OnModeFile(); });
    connect(folderMode, &QRadioButton::clicked, this, [this] { OnModeFolder(); });
    connect(reuse, &QRadioButton::clicked, this, [this] { state.reparse = 0; });
    connect(reparse, &QRadioButton::clicked, this, [this] { state.reparse = 1; });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(includeList, &QTableWidget::cellClicked, this, [this](int row, int) { OnClickIncludeList(row); });
    // rightClicked is a callback member of IncludeTable, so it is assigned through the pointer of
    // the derived type; includeList has the base type and cannot reach it.
    table->rightClicked = [this](int row) { OnRClickIncludeList(row); };
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

    // The include rows must be read before ShowData, which copies them into the table.
    state.ReadIncludeRows(programFolder);
    resize(DialogUnitsToPixels(*this, 283, 244));
    ShowData();
}

void COpenFileDlg::ShowData() {
    fileMode->setChecked(state.mode == 0);
    folderMode->setChecked(state.mode == 1);
    reuse->setChecked(state.reparse == 0);
    reparse->setChecked(state.reparse == 1);
    pathLabel->setText(QString::fromUtf8(state.PathLabel()));
    pathField->setText(QString::fromStdString(state.path));
    for (int row = 0; row < OpenDialogState::kIncludeRows; ++row) {
        // setItem takes ownership of the new item and deletes the one it replaces, so repeated
        // redraws do not pile up items.
        includeList->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(state.includeRows[row])));
    }
    includeGroup->setVisible(state.includeListShown);
    includeHint->setVisible(state.includeListShown);
}

void COpenFileDlg::OnModeFile() {
    state.SetMode(0);
    ShowData();
}

void COpenFileDlg::OnModeFolder() {
    state.SetMode(1);
    ShowData();
}

// Mode 1 asks for a folder, any other mode for a file. ChooseFile answers with a refusal text,
// empty when it has no objection. After a refusal the handler returns before ShowData, so the
// field keeps the text it had and the focus is not moved to it.
void COpenFileDlg::OnBrowse() {
    if (state.mode == 1) {
        state.ChooseFolder(choosers.folder(this, "选择一个文件夹"));
    } else {
        const std::string refusal = state.ChooseFile(choosers.file(this, OpenDialogState::kFileFilter));
        if (!refusal.empty()) {
            choosers.message(this, refusal);
            return;
        }
    }
    ShowData();
    pathField->setFocus();
}

// Clicking row 4 and choosing /usr/inc puts that path into includeRows[4], and ShowData brings it
// into the table. Cancelling the chooser leaves the row as it was. The bounds are tested first
// because the row indexes includeRows directly.
void COpenFileDlg::OnClickIncludeList(int row) {
    if (row < 0) return;
    if (row >= OpenDialogState::kIncludeRows) {
        choosers.message(this, OpenDialogState::kTooManyRowsMessage);
        return;
    }
    const std::string folder = choosers.folder(this, "包含文件存储路径");
    if (folder.empty()) return;
    state.includeRows[row] = folder;
    ShowData();
}

// Empties the row in place; the rows below do not move up, so row 5 stays row 5 when row 4 is
// cleared.
void COpenFileDlg::OnRClickIncludeList(int row) {
    if (row < 0 || row >= OpenDialogState::kIncludeRows) return;
    state.includeRows[row].clear();
    ShowData();
}

// Confirm runs first, and QDialog::accept, which closes the dialog with the Accepted result, is
// reached only when the refusal is empty. Otherwise the user sees the reason and can correct the
// choice. Cancel goes to reject and does not call Confirm.
void COpenFileDlg::accept() {
    const std::string refusal = state.Confirm(programFolder);
    if (!refusal.empty()) {
        choosers.message(this, refusal);
        return;
    }
    QDialog::accept();
}

}  // namespace ui
