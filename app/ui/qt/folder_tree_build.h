#pragma once
// The builds of the navigation tree as the open command runs them. A folder build runs on a
// worker behind the progress dialog: the dialog registers its title first, the worker sends
// it one progress message per file (each handled before the worker goes on) and WM_TREE_DONE
// at the end, and touches no widget; the worker is joined only after that last message. The
// GUI thread then shows the tree and makes the build's selections. A single-file build runs
// on the GUI thread.
#include <string>
#include <vector>

#include "app/ui/shell/tree_builder.h"

class QWidget;

namespace ui {

class CFileTree;

struct TreeBuildOutcome {
    bool loaded = false;          // the project document loaded
    std::vector<int> selections;  // made on the shown tree, in order
    std::string staFailure;       // why _sta.cwe could not be written; empty when it was
    std::string progressText;     // the progress dialog's text at its end
};

TreeBuildOutcome BuildFolderTreeBehindDialog(CFileTree& tree, const TreeBuildInput& input, QWidget* parent);
TreeBuildOutcome BuildSingleFileTree(CFileTree& tree, const TreeBuildInput& input);

}  // namespace ui
