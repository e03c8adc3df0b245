#pragma once
// The expression tree node and its kind codes. Every stage that reads expressions (the
// #if evaluation, the reformatter, the rule checker, pathwork) dispatches on these codes,
// so their values never change.
#include <string>
#include <vector>

enum ExpOpKind : int {
    kExpCall = 0,           // "fun": left callee, right argument group
    kExpSubscript = 1,      // "[": left array (empty under new), right index
    kExpParen = 2,          // "()": right inner expression
    kExpDot = 3,            // ".": left object, right member
    kExpArrow = 4,          // "->"
    kExpNegate = 5,         // unary "-": right operand
    kExpUnaryPlus = 6,      // unary "+"
    kExpCast = 7,           // "cast": left type leaf, right operand
    kExpIncrement = 8,      // "++": prefix has right, postfix has left
    kExpDecrement = 9,      // "--"
    kExpDeref = 10,         // unary "*"
    kExpAddressOf = 11,     // unary "&"
    kExpLogNot = 12,        // "!"
    kExpBitNot = 13,        // "~"
    kExpSizeof = 14,        // "sizeof"
    kExpDiv = 15,
    kExpMul = 16,
    kExpAdd = 18,
    kExpSub = 19,
    kExpShiftLeft = 20,
    kExpShiftRight = 21,
    kExpGreater = 22,
    kExpGreaterEqual = 23,
    kExpLess = 24,
    kExpLessEqual = 25,
    kExpEqual = 26,
    kExpNotEqual = 27,
    kExpBitAnd = 28,
    kExpBitXor = 29,
    kExpBitOr = 30,
    kExpLogAnd = 31,
    kExpLogOr = 32,
    kExpQuestion = 33,      // "?": left condition, right the colon node
    kExpColon = 34,         // left value when true, right value when false
    kExpAssign = 35,
    kExpDivAssign = 36,
    kExpMulAssign = 37,
    kExpModAssign = 38,
    kExpAddAssign = 39,
    kExpSubAssign = 40,
    kExpShiftLeftAssign = 41,
    kExpShiftRightAssign = 42,
    kExpAndAssign = 43,
    kExpXorAssign = 44,
    kExpOrAssign = 45,
    kExpComma = 46,
    kExpBraceList = 47,     // "{": right one leaf holding the list text
    kExpLeaf = 100,         // identifier, number, literal, type text, list text (in text2)
    kExpNew = 101,          // "new": left type leaf, right argument group or array node
    kExpScope = 102,        // "::": left qualifier (empty for a leading ::), right name or call
    kExpStreamIn = 103,     // ">>" of a stream chain
    kExpStreamOut = 104,    // "<<" of a stream chain
    kExpPair = 105,         // "pair": left type-argument leaf, right argument group
    kExpAtOperator = 109,   // the additive-level token "@", text "$"
    kExpMod = 110,
    kExpPlacementNew = 113, // "newplacemnet": left placement expression, right the new node
    kExpDotMemberPointer = 114,    // (C++) ".*": left object, right pointer to member
    kExpArrowMemberPointer = 115,  // (C++) "->*": left pointer to object, right pointer to member
};

struct nodNew {
    nodNew* left = nullptr;
    nodNew* right = nullptr;
    nodNew* parent = nullptr;
    int kind = 0;
    std::string text;   // operator text, or "@" for most leaves
    std::string text2;  // source text of a leaf
    std::string text3;  // unused by the parser
    int firstLine = 0;
    int endLine = 0;
    int reserved = 0;
    int mark = 0;
    int opLine = 0;
    int chainIndex = 0;
    // (C++) The operand is followed by "...": a pack expanded in place ("f(t...)"), which
    // stands for as many operands as the pack has elements.
    bool packExpanded = false;
};

// Hangs child under parent on the given side; an empty child leaves the side empty.
void LinkLeft(nodNew* parent, nodNew* child);
void LinkRight(nodNew* parent, nodNew* child);

// Every node of a subtree, parents before children, gathered without recursion so that
// trees of any depth can be walked and released.
std::vector<nodNew*> SubtreeNodes(nodNew* node);

// Deletes a subtree (without recursion); ignores an empty pointer.
void DeleteSubtree(nodNew* node);

// Height of a subtree (a single node has height 1; an empty one 0), without recursion.
int SubtreeHeight(const nodNew* node);
