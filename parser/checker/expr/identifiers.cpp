// Names in expressions: a name that denotes a variable becomes an operand record for the
// handler that consumes it, and feeds the name lists, the volatile flag and the map of
// variables named in a loop condition; stdin and stdout stand for themselves, a free
// function named without a call draws its rule and is recorded as a pointer-to-function
// use, and an unknown name in a C++ class body is left for the class-body checks.
#include <algorithm>
#include <cctype>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

using namespace checker_kinds;
using namespace checker_helpers;

// Names under these operators are resolved by the operator's own handler: the callee of
// a call, the member of an access, the parts of a qualified name.
bool IsResolvedByParent(const nodNew* parent) {
    if (parent == nullptr) return false;
    return parent->kind == kExpCall || parent->kind == kExpDot || parent->kind == kExpArrow ||
           parent->kind == kExpScope;
}

}  // namespace

bool ExpressionChecker::IsInClassBody() const {
    for (const ScopeRecord& scope : scopes.records) {
        if (scope.kind == kClassBody) return true;
    }
    return false;
}

std::string ExpressionChecker::CheckIdentifier(nodNew* node, nodNew* parent, int /*depth*/) {
    const std::string text = node->text2;
    if (text.empty() || !IsNameStart(text[0])) return text;
    if (parent != node && IsResolvedByParent(parent)) return text;

    const VariantData variable = ResolveName(text, currentLine);
    if (variable.id >= 1) {
        NoteVariableOperand(node, variable);
        return text;
    }
    if (text == "stdout" || text == "stdin") {
        OperandRecord stream;
        stream.varId = text == "stdout" ? kStdoutNumber : kStdinNumber;
        stream.varKind = stream.varId;
        stream.line = node->firstLine;
        stream.text = text;
        walk.operandStack.push_back(std::move(stream));
        return text;
    }
    const bool underAssignment = parent != nullptr && parent != node && parent->kind == kExpAssign;
    if (!underAssignment && IsFreeFunctionName(text)) {
        AddViolation(currentLine, rules::kFunctionNameWithoutCall, ViolationKind::kOrdinary, text, -1);
    }
    VariableUses().RecordFunctionValue(node);
    // Possibly a member declared further down the class.
    if (file.fileKind == kCppFile && IsInClassBody()) NotePendingMemberOperand(node);
    return text;
}

void ExpressionChecker::RecordCapturedName(const std::string& name, int line) {
    const VariantData variable = ResolveName(name, line);
    if (variable.id < 1) return;
    walk.operandStack.push_back(VariableOperand(variable, line, name));
    VariableUses().RecordVarRead(std::string(), 0);
    walk.operandStack.pop_back();
}

void ExpressionChecker::NotePendingMemberOperand(const nodNew* node) {
    OperandRecord pending;
    pending.varId = -1;
    pending.varKind = -1;
    pending.line = node->firstLine;
    pending.text = node->text2;
    pending.typeText = node->text2;
    walk.operandStack.push_back(std::move(pending));
    file.deferredNameFunctionSet[function.functionIndex] = function.functionIndex;
}

void ExpressionChecker::NoteVariableOperand(const nodNew* node, const VariantData& variable) {
    OperandRecord operand;
    operand.varId = variable.id;
    operand.varKind = variable.kind;
    operand.line = node->firstLine;
    operand.text = node->text2;
    operand.text2 = variable.prefix;
    operand.typeText = variable.typeText;
    operand.texts = variable.dimList;
    walk.operandStack.push_back(std::move(operand));

    if (flags.deferUseFlag) {
        if (variable.kind == kStorageFileScope) {
            AddViolation(currentLine, rules::kGlobalVariableInCallArgument, ViolationKind::kOrdinary, node->text2, -1);
        } else if (variable.ownerTypeId > 0) {
            AddViolation(currentLine, rules::kMemberVariableInCallArgument, ViolationKind::kOrdinary, node->text2, -1);
        }
    }
    if (flags.loopConditionFlag) statementWork.loopConditionVariableMap.emplace(variable.id, variable);
    if (typeModule.HasToken(variable.typeText, "volatile")) expressionWork.volatileSeen = true;

    // One name per level of indirection that a later dereference or subscript may take.
    const std::size_t levels = variable.dimList.size() + CTokenScanner::TrimLeftBlanks(variable.prefix).size();
    if (levels > 0 && !walk.nameListStack.empty()) {
        walk.nameListStack.back().insert(walk.nameListStack.back().end(), levels, variable.name);
    }
}

void ExpressionChecker::NoteObjectOperand(const nodNew* object, int line) {
    // A constructor's initialiser arguments are read from its body, where its parameters
    // are known; their tree keeps the lines of the head.
    const int lookupLine = file.fileKind == kCppFile ? std::max(object->firstLine, currentLine) : object->firstLine;
    const VariantData variable = ResolveName(object->text2, lookupLine);
    if (variable.id < 1) return;
    OperandRecord record;
    record.varId = variable.id;
    record.varKind = variable.kind;
    record.line = line;
    walk.operandStack.push_back(std::move(record));
}

bool ExpressionChecker::IsFreeFunctionName(const std::string& name) const {
    for (std::size_t at : file.FunctionsNamed(name)) {
        if (file.tables.funNameTable[at].spareText3.empty()) return true;
    }
    return false;
}
