#pragma once
// The navigation tree of a real folder in the real program: the main frame opens the folder
// as a confirmed open dialog would (the loading dialog, then the tree built behind its
// progress dialog), and the harness prints what the tree widget shows and how long the two
// steps took, for bench/tree_realcode.sh to compare with the project document.
#include <string>

#include "app/ui/qt/main_frame.h"
#include "app/ui/qt/vexmor_app.h"

namespace screens {

// The application's main frame on program, shown at 1280x800, with the open's messages on
// stderr; null (the failure printed) when it cannot be made. The real-folder checks start here.
ui::CMainFrame* ShowCheckFrame(ui::CVexmorApp& application, const std::string& program);

// Opens folder in frame as a confirmed open dialog would, parsing every file again, and
// accepts the failed-files list if one comes; true when the tree was shown.
bool OpenFolderShowingTree(ui::CMainFrame& frame, const std::string& folder);

// Opens folder with program as the program folder, parsing every file again; prints
//   load SECONDS / tree SECONDS / end OPENEND / item DEPTH ID TEXT (pre-order, root depth 0)
// 0 when the tree was shown, 1 otherwise.
int OpenTreeCheck(ui::CVexmorApp& application, const std::string& program, const std::string& folder);

}  // namespace screens
