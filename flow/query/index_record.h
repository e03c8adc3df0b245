#pragma once
// One index of a subscript chain whose element the ultimate-value walk resolves.
#include <string>

namespace pathwork {

struct IndexRecord {
    std::string text;      // the index's ultimate text
    bool computed = false; // the index evaluated to a number
    int value = 0;         // that number truncated toward zero (0 when not computed)

    bool operator==(const IndexRecord&) const = default;
};

}  // namespace pathwork
