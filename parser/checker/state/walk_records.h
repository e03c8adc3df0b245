#pragma once
// Small records the checker's walk keeps in its state tables between the handler that
// makes them and the one that reads them.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/records/records.h"

// The loop entry of a function: the loop's last line, its exit flag and its text.
struct LoopJumpEntry {
    int lastLine = 0;
    int flag = 0;
    std::string text;
};

// The blank lines after a function are counted once the line checks have filled the
// blank-line table; until then the function waits here.
struct PendingBlankLineCheck {
    int startLine = 0;
    int endLine = 0;
    int nextTokenLine = 0;
    std::string name;
};

// A call argument whose parameter was unknown at the call (no definition yet).
struct PendingArgument {
    int useCount = 0;        // variable-use records at the call
    int caller = 0;          // function index of the caller
    int callee = 0;          // number of the called function
    int variable = 0;        // the argument's variable number
    int position = 0;        // argument position, 0 for the first
    int line = 0;            // line of the argument's operand record
    int braceDepth = 0;
    int blockLine = 0;       // start line of the innermost open block
    int statementLine = 0;
    std::string text;
};

// The body text of one enum definition, as the enum check keeps it.
struct EnumValueRecord {
    int line = 0;
    int flag = 1;
    std::string body;
};

// One operand that names a variable, pushed by the identifier handler and consumed by
// the handler of the enclosing operator; innermost last on the operand stack.
struct OperandRecord {
    int varId = 0;       // variable number; -1 stdin or no record, -2 stdout
    int varKind = 0;     // 1 file or namespace scope, 2 parameter, 3 local
    int line = 0;        // formatted line of the operand
    std::string text{};  // the operand as written
    std::string text2{};
    std::string typeText{};
    std::vector<std::string> texts{};
};

// The record of an operand that names a resolved variable.
inline OperandRecord VariableOperand(const VariantData& variable, int line, std::string text) {
    OperandRecord operand;
    operand.varId = variable.id;
    operand.varKind = variable.kind;
    operand.line = line;
    operand.text = std::move(text);
    operand.typeText = variable.typeText;
    return operand;
}

// One "namespace X = target;", kept in memory for the qualified-name lookups.
struct NamespaceAliasInfo {
    std::string name{};
    std::string target{};  // the text after '=' up to the ';'
    int id = 0;            // 1 for the first alias of the file
    int line = 0;
    int scopeKind = 0;     // the scope the alias was declared in
    int scopeKey = 0;
    int spare = -1;
};

// Conditional expressions by (operator line, running number): two on one line keep a
// record each.
using CondOpTable = std::map<std::pair<int, int>, CondOpData>;

// Logical operators by the first line of their left operand, each operator's two ways
// past that operand in the order added (.qk 005).
using LogicOpTable = std::multimap<int, LogicOpData>;
