/*
 * Looks a text up among the parsed trees, parses it on a miss and hands out the root in a pointer
 * that shares ownership of the whole parse record.
 */
#include "flow/query/expression_trees.h"

#include "core/expr/exp_node.h"
#include "core/expr/exp_parser.h"
#include "core/paths/file_kind.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"
#include "flow/query/value_fold.h"
#include "flow/query/walk_bound.h"

namespace pathwork {

// The parser owns the tree's nodes; the stream it read stays with it.
struct ExpressionTrees::Parsed {
    // The stream must be built before the parser, which works on iterators into it.
    Parsed(const std::string& text, CTokenScanner& scanner) : stream(text) {
        const TokenRange first = scanner.GetToken(stream.begin(), stream.end(), false);
        parser = std::make_unique<CExpBinTreeParser>(first, stream.end(), 1);
        parser->fileKind = FILE_KIND_C;
        parser->SetMode(37);
        parser->Parse();
        nodNew* parsed = parser->GetRoot();
        // A tree that is too deep leaves a null root, but its record is still stored, so the text
        // is not parsed again at each request.
        root = parsed != nullptr && SubtreeHeight(parsed) <= kMaxWalkHeight ? parsed : nullptr;
    }
    BrenStream stream;
    std::unique_ptr<CExpBinTreeParser> parser;
    nodNew* root = nullptr;
};

std::shared_ptr<nodNew> ExpressionTrees::TreeOf(const std::string& text, CTokenScanner& scanner) {
    auto found = trees.find(text);
    if (found == trees.end()) {
        // Checked before the insert, so the new text is kept even when everything else is let go.
        if (trees.size() >= kMaxTrees || textBytes + text.size() > kMaxTextBytes) {
            trees.clear();
            textBytes = 0;
        }
        textBytes += text.size();
        found = trees.emplace(text, std::make_shared<const Parsed>(text, scanner)).first;
    }
    const std::shared_ptr<const Parsed>& parsed = found->second;
    if (parsed->root == nullptr) return nullptr;
    // The aliasing constructor points at the root but counts references on the record, so clearing
    // the map cannot free a tree in use.
    return std::shared_ptr<nodNew>(parsed, parsed->root);
}

}  // namespace pathwork
