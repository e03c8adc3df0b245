/*
 * Works out effective lines by subtraction: each function starts from the lines strictly between
 * its body start and its end, and the blank, comment and declaration counts for the same range are
 * taken off. The range helpers leave out both bounds, while the declaration lines include them.
 */
#include "metrics/file_lines.h"

#include <iterator>

int CommentBlockLines(const AnotateData& block) {
    return block.endLine > block.startLine ? block.endLine - block.startLine + 1 : 1;
}

int CountCommentLinesBetween(const std::vector<AnotateData>& comments, int low, int high) {
    int lines = 0;
    for (const AnotateData& block : comments) {
        if (block.startLine <= low || block.startLine >= high) continue;
        lines += CommentBlockLines(block);
    }
    return lines;
}

int CountBlankLinesBetween(const std::set<int>& blankLines, int low, int high) {
    // Nothing lies between neighbouring lines. With high below low the two iterators below would
    // be crossed, and counting the distance between them would be undefined.
    if (high <= low + 1) return 0;
    return static_cast<int>(std::distance(blankLines.upper_bound(low), blankLines.lower_bound(high)));
}

std::vector<int> LocalDeclarationLines(const std::multimap<int, int>& localDeclarations, int functionId,
                                       const FunctionInfo& function) {
    std::vector<int> lines;
    auto [first, last] = localDeclarations.equal_range(functionId);
    for (auto it = first; it != last; ++it) {
        if (it->second >= function.bodyStartLine && it->second <= function.endLine) lines.push_back(it->second);
    }
    return lines;
}

int CountEffectiveLines(const std::map<int, FunctionInfo>& functions, const std::vector<AnotateData>& comments,
                        const std::set<int>& blankLines, const std::multimap<int, int>& localDeclarations) {
    int sum = 0;
    for (const auto& [id, function] : functions) {
        const int low = function.bodyStartLine;
        const int high = function.endLine;
        sum += high - low - 1 - CountBlankLinesBetween(blankLines, low, high) -
               CountCommentLinesBetween(comments, low, high) -
               static_cast<int>(LocalDeclarationLines(localDeclarations, id, function).size());
    }
    return sum;
}
