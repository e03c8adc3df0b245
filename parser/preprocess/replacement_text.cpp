#include "parser/preprocess/replacement_text.h"

#include "parser/preprocess/line_text.h"
#include "parser/preprocess/macro_table.h"

namespace preprocess {

std::string StringizeArgument(const std::string& argument) {
    std::string out = "\"";
    char quote = '\0';  // the quote of the literal the walk is in
    for (std::size_t i = 0; i < argument.size(); ++i) {
        char c = argument[i];
        if (quote == '\0') {
            if (c == '"' || c == '\'') quote = c;
            out += c == '"' ? std::string("\\\"") : std::string(1, c);
            continue;
        }
        if (c == '\\' && i + 1 < argument.size()) {
            // An escape sequence: its backslash is doubled and its next character cannot
            // close the literal.
            out += "\\\\";
            c = argument[++i];
        } else if (c == quote) {
            quote = '\0';
        }
        if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void ReplacementText::Add(std::string_view part) {
    if (part.empty()) return;
    if (glue) {
        text += part;
        glue = false;
        return;
    }
    AppendPart(text, part);
}

void ReplacementText::Paste(bool leftEmpty) {
    if (leftEmpty) return;
    while (!text.empty() && IsSpaceByte(text.back())) text.pop_back();
    glue = true;
}

}  // namespace preprocess
