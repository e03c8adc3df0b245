#pragma once
// The operator tokens of the grammar: which kind each builds at which level, and the text
// a node of that kind prints.
#include <string>

// Precedence levels, loosest first; the binary levels from kLogOr to kMemberPointer follow
// each other in this order, each reading its operands with the next.
enum class ExpOpLevel {
    kComma,
    kAssign,
    kLogOr,
    kLogAnd,
    kBit,
    kEqual,
    kRel,
    kShift,
    kAdd,
    kMul,
    kMemberPointer,
    kPrefix,
    kMember
};

struct ExpOperator {
    const char* text;
    int kind;
    ExpOpLevel level;
};

// The kind that the token text builds at the level; 0 when it is not one of its operators.
int OperatorKind(ExpOpLevel level, const std::string& text);
// The operator of a kind, or null for kinds that are not plain operators.
const ExpOperator* FindOperator(int kind);
