// The special-symbol file's reader. Lines are read whole, however long.
#include <string_view>

#include "flow/pathwork_loader.h"
#include "model/loader/loader_text.h"
#include "platform/files.h"

namespace {

// The code fills columns 0 to 11, and the first field runs from 12 up to 42, where the second
// begins.
constexpr std::size_t kCodeWidth = 12;
constexpr std::size_t kFirstField = 12;
constexpr std::size_t kSecondField = 42;
constexpr std::size_t kFieldWidth = 30;

std::string_view Field(std::string_view line, std::size_t column) {
    // A line that ends before the column gives an empty field; substr would throw for a column
    // past the end.
    if (line.size() <= column) return {};
    return line.substr(column, kFieldWidth);
}

std::string TrimmedName(std::string_view field) {
    std::string name = model::loader::TrimLeadingSpace(field);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\n' ||
                             name.back() == '\r' || name.back() == '\v' || name.back() == '\f')) {
        name.pop_back();
    }
    return name;
}

}  // namespace

void CPathworkLoader::LoadSpecInfo(std::string path) {
    for (const std::string& line : platform::ReadLines(path)) {
        const std::string_view text = line;
        if (text.size() < kCodeWidth) continue;
        const std::string_view code = text.substr(0, kCodeWidth);
        if (code == "         003" || code == "         033") {
            // For these two codes the name is in the second field, so a line that does not reach
            // column 42 is skipped.
            if (text.size() < kSecondField) continue;
            const std::string name = TrimmedName(Field(text, kSecondField));
            (code == "         003" ? specInfo003 : specInfo033).emplace(name, 1);
        } else if (code == "         012" || code == "         013") {
            // Only leading space is removed here, so trailing blanks within the 30 columns stay in
            // both key and value, unlike the names above.
            const std::string name = model::loader::TrimLeadingSpace(Field(text, kFirstField));
            (code == "         012" ? specInfo012 : specInfo013).emplace(name, name);
        }
    }
}
