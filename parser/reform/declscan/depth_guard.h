#pragma once
// Bounds the nesting of the construct scanners: a header nested deeper than the bound
// ends its scan instead of exhausting the stack.

class DepthGuard {
public:
    DepthGuard(int& depth, int maxDepth) : depth(depth), exceeded(++depth > maxDepth) {}
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

    bool Exceeded() const { return exceeded; }

private:
    int& depth;
    bool exceeded;
};
