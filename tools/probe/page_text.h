#pragma once
// How the probe prints a result page's text: split at "\r\n", one `text<TAB>LINE` per
// shown line, escaped as probe load escapes texts; nothing for an empty text.
#include <string>

#include "app/ui/shell/viewer_texts.h"
#include "tools/probe/table_text.h"

namespace probe {

inline std::string PageTextLines(const std::string& text) {
    std::string out;
    for (const std::string& line : ui::ViewerTextLines(text)) out += "text\t" + EscapeTableText(line, false) + "\n";
    return out;
}

}  // namespace probe
