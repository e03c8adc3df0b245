#pragma once
// The flow page's drawing as text lines, for `probe select … --page flow`:
//   node<TAB>NUMBER<TAB>X<TAB>Y<TAB>SHAPE<TAB>EXTERNAL<TAB>TEXT<TAB>LINETEXT<TAB>SRCLINE<TAB>DESCRIPTION
//   link<TAB>FROM<TAB>TO<TAB>STYLE<TAB>SHAPE
//   note<TAB>TEXT
// nodes and links in creation order; X and Y the node's left and top in the page's units;
// SRCLINE the source line of a flow node's formatted line, "-" for other nodes; the note
// when a row did not fit the page.
#include <string>
#include <vector>

#include "app/ui/shell/flow_page_model.h"

namespace ui {

std::vector<std::string> FlowPageLines(const FlowPageModel& page);

}  // namespace ui
