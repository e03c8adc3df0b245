#include "app/ui/shell/numbered_text.h"

namespace ui {

std::string CodeTextLine::InText() const {
    if (kind != Kind::kNumbered) return text;
    return std::to_string(number) + separator + text;
}

std::string NumberedText::Text() const {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i].InText();
    }
    return text;
}

}  // namespace ui
