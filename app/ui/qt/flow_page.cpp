/*
 * Puts a legend, zoom buttons, a notice and the graph view on one page and fills them from the
 * page's model. SetSelectionInput hands over the selection and its inputs without drawing. Refresh
 * then passes the selection to the model, has it lay out the graph, and sets the view, notice and
 * legend from that one result. A right click in the view comes back through onNodeRightClick and
 * opens the properties dialog.
 */
#include "app/ui/qt/flow_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/qt/flow_view.h"
#include "app/ui/qt/node_prop_dlg.h"
#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/node_properties.h"
#include "app/ui/shell/result_tabs.h"
#include "app/ui/shell/selection_page_inputs.h"

namespace ui {

namespace {

// A kind without its own case gets the legend for calls, so a new kind whose links mean something
// else needs a case here.
QString LegendText(FlowGraphKind kind) {
    switch (kind) {
    case FlowGraphKind::kFunctionFlow:
        return QStringLiteral("图例：黑色实线箭头 顺序执行；蓝色虚线箭头 分支、循环与跳转；绕到右侧向上的线 回到同层或上层节点；"
                              "粗边圆角框 起始节点；双线框 终止节点；框旁为源文件行号");
    case FlowGraphKind::kFileUse:
        return QStringLiteral("图例：箭头 使用其他文件；绕到右侧向上的线 使用同层或上层的文件；粗边圆角框 顶层文件；双线框 "
                              "不使用其他文件");
    case FlowGraphKind::kNone: return {};
    default:
        return QStringLiteral("图例：箭头 调用或包含；空心三角 继承，指向基类；绕到右侧向上的线 回到同层或上层节点；虚线框 "
                              "仅声明的函数；粗边圆角框 顶层节点；双线框 叶节点");
    }
}

QToolButton* ViewButton(const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

CFlowPage::CFlowPage(FrameMessages& frame, QWidget* parent)
    : ResultPage(kFlowPageCode, frame, parent), notice(new QLabel), legend(new QLabel), view(new FlowView) {
    setFont(WidgetFont());
    notice->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
    notice->hide();
    legend->setWordWrap(true);
    auto* zoomIn = ViewButton(QStringLiteral("放大 +"), this);
    auto* zoomOut = ViewButton(QStringLiteral("缩小 −"), this);
    auto* designed = ViewButton(QStringLiteral("原始比例"), this);
    auto* fit = ViewButton(QStringLiteral("适合窗口"), this);
    // The factors 1.25 and 0.8 are reciprocal, so one step in and one step out cancel.
    connect(zoomIn, &QToolButton::clicked, this, [this] { view->ZoomBy(1.25); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { view->ZoomBy(0.8); });
    connect(designed, &QToolButton::clicked, this, [this] { view->SetScale(FlowView::kDefaultScale); });
    connect(fit, &QToolButton::clicked, this, [this] { view->FitToView(); });
    auto* top = new QHBoxLayout;
    top->addWidget(legend, 1);
    for (QToolButton* button : {zoomIn, zoomOut, designed, fit}) top->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // Adding the notice, legend and view to the layout makes this page their parent, which then
    // deletes them.
    layout->addWidget(notice);
    layout->addLayout(top);
    layout->addWidget(view, 1);
    view->onNodeRightClick = [this](int node, QPoint at) { OnNodeRightClick(node, at); };
}

void CFlowPage::SetSelectionInput(const FlowPageInput& input) {
    Select(input.node.filePath, input.node.nodeId);
    ApplyFlowInput(model.Inputs(), input);
}

void CFlowPage::Refresh() {
    FlowPageInputs& inputs = model.Inputs();
    inputs.selectedFile = SelectedFile();
    inputs.selectedNode = SelectedNode();
    // Class nodes have the ids 50001 to 59999: 50012 gives class 12, while 50000 and 60000 give 0,
    // no class.
    const bool classNode = inputs.selectedNode > 50000 && inputs.selectedNode < 60000;
    inputs.selectedClass = classNode ? inputs.selectedNode - 50000 : 0;
    // Must run before the lines below, which read its result. The viewport's width leaves out the
    // view's frame and scroll bar.
    model.Refresh(view->viewport()->width());
    view->ShowDrawing(model);
    notice->setText(QString::fromUtf8(FlowPageModel::kTooComplexNotice));
    notice->setVisible(model.TooComplex());
    legend->setText(LegendText(model.GraphKind()));
}

void CFlowPage::OnNodeRightClick(int node, QPoint at) {
    const NodeProperties properties = PropertiesOfNode(model, node);
    // A node without a name in its properties opens no dialog.
    if (properties.nodeName.empty()) return;
    CNodePropDlg dialog(this);
    dialog.SetProperties(properties);
    dialog.SetPosition(view->viewport()->mapToGlobal(at) + QPoint(15, 5));
    // Blocks until the dialog is closed, so the dialog can live on the stack.
    dialog.exec();
}

}  // namespace ui
