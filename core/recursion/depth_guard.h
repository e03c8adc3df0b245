#pragma once
// Bounds the nesting of a recursive walk over source text (the declaration scanner, the
// reformatter, the rule checker): one guard per level entered; a text nested deeper than
// the bound, or a level entered with the thread's stack room low (platform/thread_stack.h),
// ends the walk instead of exhausting the stack.
#include "platform/thread_stack.h"

class DepthGuard {
public:
    DepthGuard(int& depth, int maxDepth) : depth(depth), exceeded(++depth > maxDepth || platform::StackRoomLow()) {}
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

    bool Exceeded() const { return exceeded; }

private:
    int& depth;
    bool exceeded;
};
