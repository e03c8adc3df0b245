#pragma once
// Pieces the writer's files share: the file path of a suffix, the lists that a record
// carries joined into one text, and the rule that every record but a file's first begins
// with a line break. Field layouts themselves use model/auxformat/aux_text.h.
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
