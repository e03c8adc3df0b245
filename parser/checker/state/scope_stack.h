#pragma once
// ScopeStack: the scopes the walk has open (file, namespace, class, function, block,
// parameter list ...), innermost last, with the block stacks that run beside them. The
// handlers of a construct open its scope when they enter its body and close it when they
// leave; a closed scope keeps its record under its key.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "model/records/records.h"

// The names declared in one scope, by name.
using DeclNameMap = std::multimap<std::string, DeclNameData>;
// Scope key -> the names declared in that scope.
using ScopeNameTable = std::map<int, DeclNameMap>;

class ScopeStack {
public:
    // Stacks deeper than this fail the file instead of growing without end.
    static constexpr std::size_t kMaxDepth = 256;

    // Pushes a scope record; false, and nothing pushed, past kMaxDepth.
    bool Push(const ScopeRecord& record) {
        if (records.size() >= kMaxDepth) return false;
        records.push_back(record);
        NoteDepth();
        return true;
    }
    // The deepest nesting so far takes the present depth into account.
    void NoteDepth() { deepestNesting = std::max(deepestNesting, static_cast<int>(records.size())); }

    // How deep the open scopes and block stacks stood at one point of the walk.
    struct Depths {
        std::size_t records = 0;
        std::size_t blockLines = 0;
        std::size_t blockMarks = 0;
        std::size_t classBodies = 0;
    };
    Depths Mark() const { return Depths{records.size(), blockLines.size(), blockMarks.size(), classBodies.size()}; }
    // Drops the scopes and blocks opened since `mark`; a stack that shrank below it stays.
    void RestoreTo(const Depths& mark) {
        ShrinkTo(records, mark.records);
        ShrinkTo(blockLines, mark.blockLines);
        ShrinkTo(blockMarks, mark.blockMarks);
        ShrinkTo(classBodies, mark.classBodies);
    }

    std::vector<ScopeRecord> records;         // the open scopes, innermost last
    std::map<int, ScopeRecord> closedScopes;  // scope key -> the record as it was closed
    ScopeNameTable nameTable;                 // scope key -> names declared in it
    std::vector<int> blockLines;              // first line of each open block
    std::vector<int> blockMarks;              // construct code of each open block
    std::vector<int> classBodies;             // one entry per open class body
    int deepestNesting = 0;                   // the most scopes open at once in the function
    int deepestAtCaseLabel = 0;               // the most scopes open at a case label

private:
    template <typename Stack>
    static void ShrinkTo(Stack& stack, std::size_t size) {
        if (stack.size() > size) stack.resize(size);
    }
};
