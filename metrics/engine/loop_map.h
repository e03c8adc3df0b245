#pragma once
// The loops of one function, keyed by the line they begin on, and the nesting depth
// taken from them.
#include <map>

struct LoopEntry {
    int firstLine = 0;
    int lastLine = 0;
    int kind = 0;  // the flow graphs' block kinds: 4 for, 3 while, 6 do

    bool operator==(const LoopEntry&) const = default;
};

using LoopMap = std::map<int, LoopEntry>;

inline constexpr int kLoopKindFor = 4;
inline constexpr int kLoopKindWhile = 3;
inline constexpr int kLoopKindDo = 6;

// The deepest chain of loops each inside the one before, where "inside" means it begins
// after and ends before the enclosing loop; 0 without loops.
int MaxLoopNesting(const LoopMap& loops);
