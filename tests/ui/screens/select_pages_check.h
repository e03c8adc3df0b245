#pragma once
// The result pages on a real folder in the real program: the main frame opens the folder as
// open_tree_check.h does, then clicks every file item and every analysable item below it,
// each run behind its analysis dialog, brings the code, metric and flow pages on top in turn
// and prints what each shows, in `probe select --page`'s lines, for bench/select_pages_realcode.sh
// to compare with the probe.
#include <string>

#include "app/ui/qt/vexmor_app.h"

namespace screens {

// Prints per click
//   select FILEID ID
//   page code|metric|flow            then the page's lines as probe select prints them
//   width W                          (flow page) the width in pixels it drew for
//   unlike code|metric|flow          the widget does not show the page's text or drawing
//   time code|metric|flow MS         the page's rebuild when it came on top
//   message TEXT                     a message box the selection showed
// 0 when the tree was shown, 1 otherwise.
int SelectPagesCheck(ui::CVexmorApp& application, const std::string& program, const std::string& folder);

}  // namespace screens
