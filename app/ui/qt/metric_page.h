#pragma once
// The metric page: the metrics of the selected function, file, class, namespace or the
// project (MetricPageText builds the text), read-only in the monospaced CJK font on white.
#include <QPlainTextEdit>
#include <map>
#include <string>

#include "app/ui/qt/result_page.h"
#include "app/ui/shell/metric_page_text.h"
#include "app/ui/shell/selection_pages.h"

namespace ui {

class CMetricPage : public ResultPage {
public:
    explicit CMetricPage(FrameMessages& frame, QWidget* parent = nullptr);

    void SetFileMetrics(std::map<std::string, FileMetricSet> metrics) { text.SetFileMetrics(std::move(metrics)); }
    void SetProjectMetrics(const std::array<int, MetricPageText::kProjectCountCount>& counts) {
        text.SetProjectMetrics(counts);
    }
    void SetRootFolder(std::string folder) { text.SetRootFolder(std::move(folder)); }
    // The navigation tree's selection; the page rebuilds on Refresh or on activation.
    void SelectMetrics(const std::string& filePath, int treeNodeId, int functionId, int classIndex);
    // The selection controller's input: the file's metrics and the node, taken at once; the
    // text is rebuilt on Refresh or on activation.
    void SetSelectionInput(const MetricPageInput& input);
    // Rebuilds the text for the selected node and shows it (an id without a text changes
    // nothing).
    void Refresh() override;

    const MetricPageText& Text() const { return text; }
    QPlainTextEdit& TextBox() { return box; }

private:
    MetricPageText text;
    QPlainTextEdit box;
};

}  // namespace ui
