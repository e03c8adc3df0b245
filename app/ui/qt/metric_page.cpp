/*
 * Shows the metrics text of the selected node: selecting only records the node in the page and in
 * the text builder, and the box keeps its old contents until Refresh builds the text anew.
 */
#include "app/ui/qt/metric_page.h"

#include <QVBoxLayout>

#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/result_tabs.h"
#include "app/ui/shell/selection_page_inputs.h"

namespace ui {

// The box is a member, destroyed before the base class deletes its child widgets, so it is not
// deleted a second time as a child.
CMetricPage::CMetricPage(FrameMessages& frame, QWidget* parent) : ResultPage(kMetricPageCode, frame, parent), box(this) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&box);
    box.setReadOnly(true);
    ShowAsMonospaceText(box);
    QPalette colours = box.palette();
    colours.setColor(QPalette::Base, Qt::white);
    box.setPalette(colours);
}

void CMetricPage::SelectMetrics(const std::string& filePath, int treeNodeId, int functionId, int classIndex) {
    Select(filePath, treeNodeId);
    text.Select(filePath, treeNodeId, functionId, classIndex);
}

void CMetricPage::SetSelectionInput(const MetricPageInput& input) {
    Select(input.node.filePath, input.node.nodeId);
    ApplyMetricInput(text, input);
}

void CMetricPage::Refresh() {
    if (text.Refresh()) SetMonospacedText(box, text.Text());
}

}  // namespace ui
