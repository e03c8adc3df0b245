#pragma once
// BlockData: the description of one block that the block lookups by line return: nine ints
// and a text, of which only the start line, the end line and the block type carry a value.
#include <string>

struct BlockData {
    int spare1 = 0;
    int spare2 = 0;
    int startLine = 0;  // third int
    int endLine = 0;    // fourth int
    int spare5 = 0;
    int type = 0;       // sixth int: block type, 8 a whole function body, 0 none
    int spare7 = 0;
    int spare8 = 0;
    int spare9 = 0;
    std::string text{};

    bool operator==(const BlockData&) const = default;
};
