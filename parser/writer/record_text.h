#pragma once
// Pieces the writer's files share: the file path of a suffix, the lists that a record
// carries joined into one text, and the rule that every record but a file's first begins
// with a line break. Field layouts themselves use model/auxformat/aux_text.h.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/auxformat/aux_text.h"

namespace writer {

inline std::string AuxPath(const std::string& auxBase, std::string_view suffix) {
    return auxBase + std::string(suffix);
}

// Texts joined with a separator: {"a", "b"} and ',' give "a,b"; an empty list gives "".
std::string JoinTexts(const std::vector<std::string>& texts, char separator);
// Numbers in decimal, joined the same way.
std::string JoinInts(const std::vector<int>& numbers, char separator);
// The keys of a map used as a set of ints, ascending, joined the same way.
std::string JoinIntKeys(const std::map<int, int>& set, char separator);

// Free texts at the end of a record, " %s_Q_K_ %s_Q_K_ %s": one blank before each, the
// separator between them; each text escaped as needed.
void AppendTexts(model::auxformat::RecordBuilder& record, std::initializer_list<std::string_view> texts);

// The line break that starts a record: none before a file's first record.
class RecordStart {
public:
    std::string_view Next() {
        if (first) {
            first = false;
            return {};
        }
        return "\n";
    }

private:
    bool first = true;
};

}  // namespace writer
