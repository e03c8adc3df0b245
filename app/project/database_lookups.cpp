/*
 * Finds namespace and class records by id and converts between numbers, lists and attribute text.
 * A failed lookup gives a marked or empty result, so callers test the returned id.
 */
#include "app/project/database_lookups.h"

#include <cctype>
#include <climits>

namespace project {

// The map key is not the namespace id, so the records are walked instead of looked up.
NamespaceInfo GetNamespaceRecord(const std::map<int, NamespaceInfo>& namespaces, int id) {
    for (auto it = namespaces.begin(); it != namespaces.end(); ++it) {
        if (it->second.namespaceId == id) return it->second;
    }
    NamespaceInfo none;
    none.recordKey = -1;
    none.namespaceId = -1;
    none.parentId = -1;
    return none;
}

std::string GetNamespaceWholeName(const std::map<int, NamespaceInfo>& namespaces, int id) {
    for (auto it = namespaces.begin(); it != namespaces.end(); ++it) {
        if (it->second.namespaceId == id) return it->second.wholeName;
    }
    return {};
}

ClassInfo GetClassRecord(const std::map<int, ClassInfo>& classes, int classId) {
    const auto found = classes.find(classId);
    if (found != classes.end()) return found->second;
    ClassInfo none;
    none.classId = -1;
    return none;
}

// Both an empty list and a list of one empty item give empty text.
std::string JoinWithSemicolon(const std::vector<std::string>& items) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) joined += ';';
        joined += items[i];
    }
    return joined;
}

// Numbers are written in the order given; nothing is sorted here.
std::string JoinNumbers(const std::vector<int>& numbers) {
    std::string joined;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i != 0) joined += ',';
        joined += std::to_string(numbers[i]);
    }
    return joined;
}

int LeadingNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Stopping one past INT_MAX keeps long digit runs from overflowing and still lets
        // "-2147483648" negate to exactly INT_MIN, while the positive form is cut to INT_MAX.
        if (value > INT_MAX) {
            value = static_cast<long long>(INT_MAX) + 1;
            break;
        }
    }
    value = negative ? -value : value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int FileNodeIdOf(const std::string& indexText) {
    const int index = LeadingNumber(indexText);
    // "7" gives 20007; "abc" and "2147483647" both give 20000.
    return (index > kLargestNodeFileIndex ? 0 : index) + kFileNodeIdBase;
}

}  // namespace project
