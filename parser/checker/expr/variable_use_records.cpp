// The use records of variables: when a handler has finished with an operand that named a
// variable, the top operand record becomes one VarUseData of the variable-use table (a
// read, a write, a variadic argument or a sizeof operand), and the rules on reading and
// writing variables are checked. The recorders leave the operand stack as they found it.
#include <iterator>

#include "core/expr/exp_node.h"
#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"
#include "parser/checker/decl/declaration_checker.h"

namespace {

using namespace checker_helpers;
using namespace checker_kinds;

constexpr int kUseWrite = 0;
constexpr int kUseMarkedWrite = 10;
constexpr int kUseSizeof = 12;

bool IsWriteUse(int useKind) { return useKind == kUseWrite || useKind == kUseMarkedWrite; }

// The name under "&" and parentheses: what a function value names.
const nodNew* ValueName(const nodNew* value) {
    while (value != nullptr && (value->kind == kExpParen || value->kind == kExpAddressOf)) value = value->right;
    return value != nullptr && value->kind == kExpLeaf ? value : nullptr;
}

// The name a value's text spells under "&" and parentheses ("&f", "(f)"); empty when the
// text is anything else.
std::string BareName(const std::string& text) {
    std::string name;
    for (char c : text) {
        if (c == '&' || c == '(' || c == ')' || c == ' ') continue;
        if (!IsNameStart(c) && !IsDecimalDigit(c)) return std::string();
        name += c;
    }
    return name;
}

// Whether the name, under "&" and parentheses, is the value of a simple assignment (a
// declarator's initialiser is one too).
bool IsAssignedValue(const nodNew* name) {
    const nodNew* child = name;
    const nodNew* up = name->parent;
    for (int steps = 0; up != nullptr && steps <= CExpBinTreeParser::kMaxTreeHeight; ++steps) {
        if ((up->kind != kExpParen && up->kind != kExpAddressOf) || up->right != child) break;
        child = up;
        up = up->parent;
    }
    return up != nullptr && up->kind == kExpAssign && up->right == child;
}

}  // namespace

VarUseData VariableUseRecorder::MakeUseRecord(const OperandRecord& operand, int useKind) const {
    VarUseData use;
    use.id = static_cast<int>(file.tables.varUseTable.size()) + 1;
    use.varId = operand.varId;
    use.varKind = operand.varKind;
    use.useLine = operand.line;
    use.intCol30 = function.nestingDepth;
    use.intCol12 = statementWork.controlStatementLine;
    use.useType = useKind;
    use.intCol36 = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    // A use outside every body (a file-scope initialiser) belongs to no function, not to
    // the one the walk left last.
    use.funSeq = function.currentFunctionIndex;
    use.spareInt2 = 1;
    use.text2 = operand.text;
    return use;
}

void VariableUseRecorder::FileUseRecord(const VarUseData& use) {
    file.tables.varUseTable.emplace(use.funSeq, use);
    file.useList.push_back(use);
}

void VariableUseRecorder::NoteClassOfType(const std::string& typeText, std::map<int, int>& classSet) const {
    if (file.fileKind != kCppFile || typeText.empty()) return;
    const ClassInfo resolved = TypeNames().ResolveTypeName(typeText);
    if (resolved.classId > 0) classSet[resolved.classId] = resolved.classId;
}

void VariableUseRecorder::RecordVarRead(const std::string& opText, int /*unused*/) {
    if (flags.deferUseFlag || walk.operandStack.empty()) return;
    const OperandRecord operand = walk.operandStack.back();
    const VariantData variable = Expressions().FindVariable(operand.varId);
    std::string name;
    std::string type;
    if (variable.id >= 1) {
        name = variable.name;
        type = typeModule.GetUltimateType(variable.typeText, 1);
    }

    VarUseData use = MakeUseRecord(operand, kUseRead);
    use.spareText1 = opText;
    use.intCol12Copy = expressionWork.assignmentLineList.empty() ? -1 : expressionWork.assignmentLineList.back();
    use.spareText4 = operand.typeText;
    FileUseRecord(use);
    if (flags.forHeaderFlag) statementWork.forHeaderReadSet[operand.varId] = operand.varId;
    NoteClassOfType(type, file.readClassSet);

    // A record that was not found has kind 0, so only the loop-condition rule on kinds
    // can follow for it.
    const int kind = variable.id >= 1 ? variable.kind : 0;
    CheckGlobalUse(operand.line, kind, name);
    if (flags.loopConditionFlag && (typeModule.HasToken(type, "float") || typeModule.HasToken(type, "double"))) {
        AddViolation(operand.line, rules::kFloatingLoopConditionVariable, ViolationKind::kOrdinary, name, -1);
    }
    if (flags.loopConditionFlag && kind != kStorageParameter && kind != kStorageLocal) {
        AddViolation(operand.line, rules::kNonLocalLoopConditionVariable, ViolationKind::kOrdinary, name, -1);
    }
    if (typeModule.HasToken(type, "volatile")) {
        AddViolation(currentLine, rules::kVolatileVariableUsed, ViolationKind::kOrdinary, operand.text, -1);
    }
}

void VariableUseRecorder::RecordArgumentUse(const std::string& opText, int useKind) {
    if (flags.deferUseFlag || walk.operandStack.empty()) return;
    const OperandRecord operand = walk.operandStack.back();
    VarUseData use = MakeUseRecord(operand, useKind);
    use.spareText1 = opText;
    use.intCol12Copy = expressionWork.assignmentLineList.empty() ? operand.line : expressionWork.assignmentLineList.back();
    FileUseRecord(use);
    if (flags.forHeaderFlag) statementWork.forHeaderReadSet[operand.varId] = operand.varId;
    NoteClassOfType(operand.typeText, file.readClassSet);
}

void VariableUseRecorder::RecordVariadicArgUse(const std::string& opText) {
    RecordArgumentUse(opText, kVariadicArgumentUse);
}

void VariableUseRecorder::RecordSizeofUse(const std::string& opText) { RecordArgumentUse(opText, kUseSizeof); }

std::vector<int> VariableUseRecorder::WritesSince(int previousWrite) const {
    std::vector<int> ordinals;
    const auto& table = file.tables.varUseTable;
    if (static_cast<int>(table.size()) <= previousWrite) return ordinals;
    // The uses of this function and of the functions numbered after it, in table order.
    // During the walk each use takes the next number as it is filed, so within one
    // function's uses the numbers rise: those after previousWrite are the last ones of each
    // function, found from its end, and the earlier ones are never read (a walk over them
    // made a long function's writes cost the square of its uses).
    auto group = table.find(function.currentFunctionIndex);
    while (group != table.end()) {
        const auto groupEnd = table.upper_bound(group->first);
        auto since = groupEnd;
        while (since != group && std::prev(since)->second.id > previousWrite) --since;
        for (auto it = since; it != groupEnd; ++it) {
            if (IsWriteUse(it->second.useType)) ordinals.push_back(it->second.id);
        }
        group = groupEnd;
    }
    return ordinals;
}

void VariableUseRecorder::RecordVarWrite(const std::string& text, int previousWrite, bool marked) {
    RecordWrite(text, previousWrite, marked, 0, true);
}

void VariableUseRecorder::RecordVarWriteFromCall(const std::string& text, int previousWrite, bool marked,
                                                 int calledFunction) {
    RecordWrite(text, previousWrite, marked, calledFunction, false);
}

void VariableUseRecorder::RecordWrite(const std::string& text, int previousWrite, bool marked, int calledFunction,
                                      bool withType) {
    expressionWork.sideEffectFlag = true;
    std::vector<int> sources = WritesSince(previousWrite);
    if (flags.deferUseFlag) {
        // A write inside a call argument that the call check records itself.
        AddViolation(currentLine, rules::kAssignmentInCallArgument, ViolationKind::kOrdinary, std::string(), -1);
        return;
    }
    if (walk.operandStack.empty()) return;
    const OperandRecord operand = walk.operandStack.back();
    VarUseData use = MakeUseRecord(operand, marked ? kUseMarkedWrite : kUseWrite);
    use.valueText = text;
    use.ptToFunSeq = calledFunction;
    use.intCol12Copy = -1;
    // A value from a call names no type of its own; a plain write keeps the operand's.
    if (withType) use.spareText4 = operand.typeText;
    use.intList = std::move(sources);
    file.latestVarUseNumber = use.id;
    FileUseRecord(use);
    if (flags.forHeaderFlag) statementWork.forHeaderWrittenSet[operand.varId] = operand.varId;
    NoteClassOfType(operand.typeText, file.writtenClassSet);
    CheckWriteRules(operand);
}

void VariableUseRecorder::CheckWriteRules(const OperandRecord& operand) {
    const VariantData variable = Expressions().FindVariable(operand.varId);
    if (variable.id <= 0) return;
    if (variable.kind == kStorageParameter) {
        if (!variable.prefix.empty() || !variable.dimList.empty()) {
            // Pointer and array parameters: what they point at may be returned through them.
            file.returnTable.emplace(variable.id, variable.name);
            AddViolation(operand.line, rules::kPointerParameterWritten, ViolationKind::kOrdinary, variable.name, -1);
        } else {
            CTypeInfo declared;
            declared.SetCurVariant(variable);
            const std::string type = declared.GetDeclaredType(std::string());
            if (type.find('[') == std::string::npos && type.find('*') == std::string::npos) {
                AddViolation(operand.line, rules::kValueParameterWritten, ViolationKind::kOrdinary, variable.name, -1);
            }
        }
    }
    if (flags.loopConditionFlag) {
        AddViolation(operand.line, rules::kVariableWrittenInLoopCondition, ViolationKind::kOrdinary, variable.name, -1);
    }
    CheckGlobalUse(operand.line, variable.kind, variable.name);
}

void VariableUseRecorder::CheckGlobalUse(int line, int storageKind, const std::string& name) {
    if (storageKind == kStorageFileScope && function.currentFunctionIndex > 0) {
        AddViolation(line, rules::kGlobalVariableInFunction, ViolationKind::kOrdinary, name, -1);
    }
}

void VariableUseRecorder::RecordStreamOperandUse(int streamKind, bool rightOperand, const std::string& streamText,
                                                 int previousWrite) {
    if (streamKind == kExpStreamIn && rightOperand) {
        RecordVarWrite(streamText, previousWrite, false);
    } else {
        RecordVarRead("<<", 0);
    }
}

int VariableUseRecorder::FunctionValueTarget(const nodNew* value) const {
    const nodNew* name = ValueName(value);
    return name == nullptr ? 0 : FunctionNameTarget(name->text2);
}

int VariableUseRecorder::FunctionNameTarget(const std::string& name) const {
    // A library function is none of the file's, and a variable of the name hides the function.
    if (name.empty() || !IsNameStart(name[0]) || specialNameTable.count(name) != 0) return 0;
    if (Expressions().ResolveName(name, currentLine).id >= 1) return 0;
    return Declarations().FindFunctionDecl(name).ordinal;
}

void VariableUseRecorder::RecordFunctionValue(const nodNew* name) {
    if (name == nullptr || IsAssignedValue(name)) return;
    OperandRecord unnamed;
    unnamed.varId = kUnnamedVariable;
    unnamed.varKind = kStorageLocal;
    unnamed.line = name->firstLine;
    unnamed.text = name->text2;
    FilePointerUse(unnamed, name->text2, FunctionNameTarget(name->text2));
}

void VariableUseRecorder::RecordTextInitialiser(const VariantData& variable, const std::string& text, int line) {
    const std::string value = TrimmedText(text);
    if (value.size() >= 2 && value.front() == '{' && value.back() == '}') {
        // "= { f, g }": each element is read as an expression, and records the function it names.
        Expressions().CheckBraceListInExpression(value.substr(1, value.size() - 2), line);
        return;
    }
    OperandRecord written;
    written.varId = variable.id;
    written.varKind = variable.kind;
    written.line = line;
    written.text = variable.name;
    FilePointerUse(written, value, FunctionNameTarget(BareName(value)));
}

void VariableUseRecorder::FilePointerUse(const OperandRecord& operand, const std::string& value, int target) {
    if (target == 0) return;
    VarUseData use = MakeUseRecord(operand, kUseWrite);
    use.valueText = value;
    use.ptToFunSeq = target;
    use.intCol12Copy = operand.line;
    // Only the table keeps it, as it keeps a definition's use: the use list follows the
    // expressions' operands.
    file.tables.varUseTable.emplace(use.funSeq, std::move(use));
}
