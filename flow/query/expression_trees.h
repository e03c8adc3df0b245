#pragma once
// ExpressionTrees: the expression trees of the texts the ultimate-value walk reads, each
// text parsed at its first use and the tree kept for the next. Every path of one query
// reads the same conditions and assignments, and a replayed loop reads them on every pass:
// without it each reading parsed its text again. A tree is a function of its text only, is
// never changed by the walk, and is shared by copies of the owner.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

struct nodNew;
class CTokenScanner;

namespace pathwork {

class ExpressionTrees {
public:
    // The tree of the text as the ultimate-value walk parses it (C, mode 37, the first
    // token from the scanner); null when the text gives none or it is deeper than the walk
    // goes. The tree stays while the pointer is held, even when the texts are let go (a
    // walk of one tree reads other texts on its way).
    std::shared_ptr<nodNew> TreeOf(const std::string& text, CTokenScanner& scanner);
    std::size_t Size() const { return trees.size(); }

private:
    struct Parsed;
    // Texts built from values can be many and long: past these the trees are let go.
    static constexpr std::size_t kMaxTrees = 8192;
    static constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;
    std::unordered_map<std::string, std::shared_ptr<const Parsed>> trees;
    std::size_t textBytes = 0;
};

}  // namespace pathwork
