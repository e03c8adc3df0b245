#pragma once
// The metric page's text without a window: the metrics of the node selected in the
// navigation tree, formatted from what the tree collected (the page computes nothing).
//
// Node ids: 1-19999 a function, 0 and 20001-30000 a file, 40000 the project, 40001-49999 a
// namespace, 50001-59999 a class; any other id leaves the text as it is. A file, function,
// class or namespace without a record shows an empty text.
//
// Columns are padded by display width (a CJK character takes two columns, "\r" and "\n"
// one each), so a cell that ends in a line break keeps its place in the layout.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/ui/shell/file_metric_set.h"

namespace ui {

class MetricPageText {
public:
    static constexpr int kProjectCountCount = 18;

    void SetFileMetrics(std::map<std::string, FileMetricSet> metrics);
    // One file's metrics, shared with the holder: a file's set is large and a selection
    // hands it at every click.
    void SetFileMetrics(const std::string& filePath, std::shared_ptr<const FileMetricSet> metrics);
    void SetProjectMetrics(const std::array<int, kProjectCountCount>& counts) { projectMetrics = counts; }
    // Kept; no text uses it.
    void SetRootFolder(std::string folder) { rootFolder = std::move(folder); }
    // The selection: file path (key of the file metrics), TreeNodeId, function id and class
    // index (TreeNodeId - 50000 for a class, else 0).
    void Select(std::string filePath, int treeNodeId, int functionId, int classIndex);

    // Rebuilds the text for the selected node; false when the id selects no text (the text
    // is then unchanged).
    bool Refresh();
    const std::string& Text() const { return text; }

    std::string ShowFunctionMetrics() const;
    std::string ShowFileMetrics() const;
    std::string ShowProjectMetrics() const;
    std::string ShowNamespaceMetrics(int namespaceIndex) const;
    std::string ShowClassMetrics() const;

private:
    const FileMetricSet* CurrentFile() const;

    std::map<std::string, std::shared_ptr<const FileMetricSet>> fileMetrics;
    std::array<int, kProjectCountCount> projectMetrics{};
    std::string rootFolder;
    std::string currentFile;
    int treeNodeId = 0;
    int functionId = 0;
    int classIndex = 0;
    std::string text;
};

}  // namespace ui
