/*
 * Turns block records into a BlockTree by descending from each function's body start line to the
 * records that line owns. SonList drives the recursion: AddBlocks and AddEssentialIfs call it for
 * each nested block before they make that block's node, while AddLineNodes adds the leaves.
 * Essential mode works bottom-up from this order, because whether a block stays depends on whether
 * its finished son list is empty. The chain of open start lines and the table of built lists are
 * shared by the whole descent.
 */
#include "flow/graph/block_tree_builder.h"
#include "platform/thread_stack.h"

#include <algorithm>
#include <map>

namespace pathwork {
namespace {

// Block kinds in the order a son list groups them; line statements stand between the for
// loops and the try blocks.
constexpr int kBlocksBeforeLines[] = {kind::kIf, kind::kElse, kind::kWhile, kind::kDo,
                                      kind::kSwitch, kind::kCase, kind::kFor};
// The two arrays fix the order of sons, and with it which node wins a lookup: if an if and a for
// under one owner begin on the same line, OrderedSons keeps the if.
constexpr int kBlocksAfterLines[] = {kind::kTry, kind::kCatch, kind::kFinally, kind::kSync, kind::kElseIf};

}  // namespace

BlockTree BlockTreeBuilder::Build(const FunctionTable& functions, int id) {
    tree = BlockTree();
    builtLists.clear();
    const bool essential = profile.treeMode == TreeMode::Essential;
    std::vector<int> functionNodes;
    // The type and owner line of a function node stay 0; the sons are built first because the node
    // needs their list id.
    auto addFunction = [&](const FunctionInfo& function) {
        TreeNode node;
        node.startLine = function.bodyStartLine;
        node.beginLine = function.declStartLine;
        node.endLine = function.endLine;
        node.sons = SonList(function.bodyStartLine, essential, 1);
        functionNodes.push_back(tree.AddNode(node));
    };
    if (id == 0) {
        for (const auto& [key, function] : functions) addFunction(function);
    } else if (auto found = functions.find(id); found != functions.end()) {
        // One function of a large file: a key search, not a walk of the whole table.
        addFunction(found->second);
    }
    tree.SetRootSons(tree.AddSonList(std::move(functionNodes)));
    tree.IndexStartLines();
    // The tree is a member, so it is moved out explicitly to avoid a copy; the next Build starts
    // by assigning a fresh one.
    return std::move(tree);
}

// Returns the id of the son list for a start line, building it at most once per mode unless the
// nesting limit cuts it off. A function body is depth 1, so depth 200 is still built and 201 is
// not.
int BlockTreeBuilder::SonList(int line, bool essential, int depth) {
    const std::pair<int, bool> key{line, essential};
    if (auto found = builtLists.find(key); found != builtLists.end()) return found->second;
    if (depth > kMaxNesting || platform::StackRoomLow()) {
        if (!depthNoted) notes.push_back("nesting deeper than " + std::to_string(kMaxNesting) + " levels below line " +
                                         std::to_string(line) + " left out");
        depthNoted = true;
        // This empty result is not put in builtLists, so the same line can still be built when
        // reached by a shallower path.
        return 0;
    }
    chain.insert(line);
    std::vector<int> sons;
    for (int type : kBlocksBeforeLines) {
        if (essential && (type == kind::kElse || type == kind::kCase)) continue;
        if (essential && type == kind::kIf) {
            AddEssentialIfs(line, depth, sons);
        } else {
            AddBlocks(type, line, essential, depth, sons);
        }
    }
    AddLineNodes(line, essential, sons);
    for (int type : kBlocksAfterLines) AddBlocks(type, line, essential, depth, sons);
    // The line leaves the chain once its sons are done, so that only enclosing blocks, not
    // finished siblings, count as a cycle.
    chain.erase(line);
    const int list = tree.AddSonList(std::move(sons));
    builtLists.emplace(key, list);
    return list;
}

bool BlockTreeBuilder::OnChain(const BlockRecord& record) {
    if (!chain.count(record.startLine)) return false;
    notes.push_back("skipped record of type " + std::to_string(record.type) + " at line " +
                    std::to_string(record.beginLine) + ": its start line " + std::to_string(record.startLine) +
                    " encloses it");
    return true;
}

int BlockTreeBuilder::MakeNode(const BlockRecord& record, int ownerLine, int sons) {
    TreeNode node;
    node.ownerLine = ownerLine;
    node.startLine = record.startLine;
    node.beginLine = record.beginLine;
    node.endLine = record.endLine;
    node.type = record.type;
    node.sons = sons;
    return tree.AddNode(node);
}

void BlockTreeBuilder::AddBlocks(int type, int line, bool essential, int depth, std::vector<int>& out) {
    // In essential mode a block stays only with what keeps it from reducing (a nested
    // block that stays, a jump out of it); a for loop reduces as a while loop does.
    int lastEnd = 0;
    for (const BlockRecord& record : records.Of(type, line)) {
        // Drops a record that ends no later than the last one accepted: with ends 30, 20 and 40
        // the second is skipped and the third kept. The last end also moves for a block that
        // essential mode then reduces away.
        if (profile.skipOverlappedBlocks && type != kind::kCase && record.endLine <= lastEnd) continue;
        if (OnChain(record)) continue;
        const int sons = SonList(record.startLine, essential, depth + 1);
        if (!essential || !tree.EmptyList(sons)) out.push_back(MakeNode(record, line, sons));
        lastEnd = record.endLine;
    }
}

// An if stays when its own list has sons, or when an else follows it and one of the owner's elses
// stayed. An if with an empty body is thus still listed when its else holds a return. The else
// nodes are made once, at the first if that has an else.
void BlockTreeBuilder::AddEssentialIfs(int line, int depth, std::vector<int>& out) {
    int lastEnd = 0;
    bool elsesMade = false;
    std::vector<int> elses;  // the block's else blocks that have sons
    for (const BlockRecord& record : records.Of(kind::kIf, line)) {
        if (profile.skipOverlappedBlocks && record.endLine <= lastEnd) continue;
        if (OnChain(record)) continue;
        const int sons = SonList(record.startLine, true, depth + 1);
        const bool owned = records.HasElseAfter(record.beginLine);
        if (owned && !elsesMade) {
            AddBlocks(kind::kElse, line, true, depth, elses);
            elsesMade = true;
        }
        if (!tree.EmptyList(sons) || (owned && !elses.empty())) {
            out.push_back(MakeNode(record, line, sons));
            if (owned) out.insert(out.end(), elses.begin(), elses.end());
        }
        lastEnd = record.endLine;
    }
}

// The first label of that name inside the function decides. For a block from 10 to 20, a label at
// 25 or 5 makes the goto count as a jump out, while one at 10, 15 or 20 does not.
bool BlockTreeBuilder::EssentialGotoListed(const BlockRecord& jump, int line) const {
    for (int label : records.LabelLines(jump.name)) {
        if (!(current.declStartLine < label && label < current.endLine)) continue;
        const BlockData block = lookups.BlockInfoByStartLine(line);
        // A goto directly in the function body: its block is the body.
        const int blockEnd = block.startLine == -1 ? current.endLine : block.endLine;
        return label < line || label > blockEnd;
    }
    return false;
}

void BlockTreeBuilder::AddLineNodes(int line, bool essential, std::vector<int>& out) {
    const bool firstOnly = profile.firstLineNodePerBlock;
    auto add = [&](int type, auto listed) {
        for (const BlockRecord& record : records.Of(type, line)) {
            if (listed(record)) out.push_back(MakeNode(record, line, 0));
            // Stops after the first record even if it was not listed, so an unlisted first goto
            // also hides the later ones. Labels are exempt.
            if (firstOnly && type != kind::kLabel) break;
        }
    };
    auto always = [](const BlockRecord&) { return true; };
    add(kind::kReturn, always);
    add(kind::kGoto, [&](const BlockRecord& r) { return !essential || EssentialGotoListed(r, line); });
    add(kind::kBreak, [&](const BlockRecord& r) { return !essential || r.exitType != kind::kCase; });
    // A continue directly in a loop body is dropped in essential mode, while one in an if inside
    // the loop is listed and thereby keeps that if and the loop.
    add(kind::kContinue, [&](const BlockRecord&) {
        if (!essential) return true;
        const int type = lookups.BlockInfoByStartLine(line).type;
        return type != kind::kWhile && type != kind::kFor && type != kind::kDo;
    });
    add(kind::kExit, always);
    add(kind::kLabel, always);
    add(kind::kThrow, always);
}

}  // namespace pathwork
