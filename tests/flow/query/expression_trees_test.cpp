// The expression trees the ultimate-value walk keeps per text: the tree of a text is the one
// a parse of that text alone gives, a text comes again as the same tree, and a tree held
// by a walk outlives the letting go of the texts (the sanitizer build sees a tree freed
// under a walk).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "core/expr/exp_tree_dump.h"
#include "core/paths/file_kind.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"
#include "flow/query/expression_trees.h"

namespace KELVO_TEST_UNIT {

namespace {

// The tree of one parse of the text, in prefix form ("" when there is none).
std::string ParsedAlone(const std::string& text) {
    BrenStream stream(text);
    CTokenScanner scanner;
    CExpBinTreeParser parser(scanner.GetToken(stream.begin(), stream.end(), false), stream.end(), 1);
    parser.fileKind = FILE_KIND_C;
    parser.SetMode(37);
    parser.Parse();
    return parser.GetRoot() == nullptr ? std::string() : ExpTreeToPrefix(parser.GetRoot());
}

std::string Prefix(const std::shared_ptr<nodNew>& tree) { return tree ? ExpTreeToPrefix(tree.get()) : std::string(); }

TEST(ExpressionTrees, EachTextAsItsOwnParseAndOnceOnly) {
    const std::vector<std::string> texts = {
        "a>3", "b=b+1", "p->next!=0&&x[i]<n", "(a+b)*c", "f(a,b)", "-x", "s.m", "a?b:c", "", "+", "1.5e3"};
    pathwork::ExpressionTrees trees;
    CTokenScanner scanner;
    std::vector<std::shared_ptr<nodNew>> first;
    for (const std::string& text : texts) {
        first.push_back(trees.TreeOf(text, scanner));
        EXPECT_EQ(Prefix(first.back()), ParsedAlone(text)) << text;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(trees.TreeOf(texts[i], scanner).get(), first[i].get()) << texts[i];
    }
    EXPECT_EQ(trees.Size(), texts.size());
}

TEST(ExpressionTrees, HeldTreeOutlivesTheTextsLetGo) {
    pathwork::ExpressionTrees trees;
    CTokenScanner scanner;
    const std::shared_ptr<nodNew> held = trees.TreeOf("a+b*c", scanner);
    const std::string before = Prefix(held);
    // Enough other texts that the kept ones are let go at least once.
    for (int i = 0; i < 20000; ++i) trees.TreeOf("v" + std::to_string(i) + "+1", scanner);
    EXPECT_LT(trees.Size(), 20000u);
    EXPECT_EQ(Prefix(held), before);
    EXPECT_EQ(Prefix(trees.TreeOf("a+b*c", scanner)), before);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
