#pragma once
// BlockNode: one node of a function's block tree. A block (if, else, loop, switch, case,
// try family) holds the blocks and line statements directly inside it as its sons; a jump
// or label statement is a leaf. A node owns its sons: copying a node copies its subtree.
#include <vector>

struct BlockNode {
    int ownerLine = 0;   // start line of the enclosing block
    int startLine = 0;   // line where the body starts (for a line statement, its line)
    int beginLine = 0;   // line of the keyword
    int endLine = 0;     // last line of the block
    int unsetInt = 0;    // carried, never set
    // Block types 1 if, 2 else, 3 while, 4 for, 5 case, 6 do, 9 switch, 10 try, 11 catch,
    // 34 finally, 42 else-if, 46 synchronized; statements 27 return, 28 break, 29 goto,
    // 30 exit, 31 continue, 32 label, 35 throw; 16 conditional expression, 49 call.
    int type = 0;
    std::vector<BlockNode> sons{};

    bool operator==(const BlockNode&) const = default;
};
