#pragma once
// FunctionNameIndex: the places of each name in the file's list of function definitions.
// Calls, operators and names used as functions are resolved by name against that list, once
// per use; a walk of the whole list for each made the time grow with the product of uses and
// definitions.
//
// The list is the reformatter's, which the walk extends at its end; an entry's name never
// changes once listed. The index follows the list's growth on each question and starts again
// when the list is shorter than what it has seen (a list given anew).
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/records/records.h"

class FunctionNameIndex {
public:
    // The positions in list of the entries named name, ascending (the order a walk of the
    // list meets them in). A copy: the caller may resolve further names while it reads them.
    std::vector<std::size_t> Named(const std::vector<FunNameData>& list, const std::string& name) {
        CatchUp(list);
        auto found = positionsByName.find(name);
        return found == positionsByName.end() ? std::vector<std::size_t>{} : found->second;
    }
    bool HasName(const std::vector<FunNameData>& list, const std::string& name) {
        CatchUp(list);
        return positionsByName.count(name) != 0;
    }
    // For a list given anew whatever its length.
    void Reset() {
        positionsByName.clear();
        listed = 0;
    }

private:
    void CatchUp(const std::vector<FunNameData>& list) {
        if (list.size() < listed) Reset();
        for (; listed < list.size(); ++listed) positionsByName[list[listed].name].push_back(listed);
    }

    std::unordered_map<std::string, std::vector<std::size_t>> positionsByName;
    std::size_t listed = 0;  // entries of the list already indexed
};
