#pragma once
// The evaluation, the report viewer and the export on a real folder in the real program: the
// main frame opens the folder as open_tree_check.h does, then for every file item clicks it,
// runs 综合质量评估 (its analysis dialog, then its report in the viewer), opens each of the
// six report commands in the viewer and compares what it shows with the written file, and
// exports every row of the quality page, for bench/evaluate_realcode.sh to compare with the
// probe.
#include <string>

#include "app/ui/qt/vexmor_app.h"

namespace screens {

// Prints per file item
//   file FILEID PATH
//   evaluate MS shown|none           the command's time and whether its report was shown
//   report SUFFIX same|unlike|missing|closed PATH
//                                    the viewer shows the written file's text, or not, or the
//                                    file is missing, or the command is disabled; the file
//   export ROWS LINES                the page's rows, ticked, and the exported file's lines
//   message TEXT                     a message box the frame showed
// 0 when the tree was shown, 1 otherwise.
int EvaluateFilesCheck(ui::CVexmorApp& application, const std::string& program, const std::string& folder);

}  // namespace screens
