// Calls of names that the file neither defines nor declares: in practice the C library
// and calls through variables that hold a function's address. The callee's name decides
// the rules on program termination, non-local jumps, file positioning and the configured
// library functions; console input and output count as uses of the standard streams;
// every call joins the function-use table and the library-call table.
#include <algorithm>
#include <array>
#include <string_view>

#include "parser/checker/core/checker_helpers.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_helpers;
using namespace checker_kinds;

constexpr int kSpecialNameBase = 10000;
constexpr int kVariableCalleeBase = 20000;
constexpr int kUnresolvedCallee = -9999;
constexpr int kUseStdin = 3;
constexpr int kUseStdout = 4;

constexpr std::array<std::string_view, 5> kOutputFunctions{"printf", "wprintf", "vprintf", "putchar", "puts"};
constexpr std::array<std::string_view, 4> kInputFunctions{"scanf", "getc", "getchar", "gets"};
// In the order of their call kinds 1 to 4.
constexpr std::array<std::string_view, 4> kExitFunctions{"exit", "_exit", "_cexit", "_c_exit"};
// The functions of the C++ standard library that do not return.
constexpr std::array<std::string_view, 5> kStdNoReturnFunctions{"abort", "exit", "_Exit", "quick_exit", "terminate"};

template <std::size_t N>
int PositionIn(const std::array<std::string_view, N>& names, const std::string& name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void ExpressionChecker::AddStreamUseRecord(const std::string& name, bool output) {
    VarUseData use;
    use.id = static_cast<int>(file.tables.varUseTable.size()) + 1;
    use.varId = output ? kStdoutNumber : kStdinNumber;
    use.varKind = use.varId;
    use.useLine = currentLine;
    use.intCol30 = function.nestingDepth;
    use.intCol12 = currentLine;
    use.ptToFunSeq = 0;
    use.intCol12Copy = -1;
    use.useType = output ? kUseStdout : kUseStdin;
    use.intCol36 = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    use.funSeq = function.functionIndex;
    use.spareInt2 = 1;
    use.text2 = name;
    file.tables.varUseTable.emplace(function.functionIndex, use);
}

void ExpressionChecker::CheckLibraryName(const std::string& name) {
    // The first match decides: gets is a console input, never a configured library call.
    if (PositionIn(kOutputFunctions, name) >= 0) {
        AddStreamUseRecord(name, true);
    } else if (PositionIn(kInputFunctions, name) >= 0) {
        AddStreamUseRecord(name, false);
    } else if (name == "abort") {
        AddViolation(currentLine, rules::kAbortOrExitCall, ViolationKind::kOrdinary, name, -1);
    } else if (const int exitKind = PositionIn(kExitFunctions, name) + 1; exitKind > 0) {
        ExitData call;
        call.line = currentLine;
        call.braceDepth = function.nestingDepth;
        call.callKind = exitKind;
        call.ownerLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
        call.name = name;
        file.tables.exitCallTable.emplace(function.functionIndex, call);
        if (name != "_c_exit") AddViolation(currentLine, rules::kAbortOrExitCall, ViolationKind::kOrdinary, name, -1);
    } else if (name == "longjmp") {
        AddViolation(currentLine, rules::kLongjmpCall, ViolationKind::kOrdinary, name, -1);
        AddViolation(currentLine, rules::kNonLocalJump, ViolationKind::kOrdinary, name, -1);
    } else if (name == "setjmp") {
        AddViolation(currentLine, rules::kSetjmpCall, ViolationKind::kOrdinary, name, -1);
        AddViolation(currentLine, rules::kNonLocalJump, ViolationKind::kOrdinary, name, -1);
    } else if (name == "ftell" || name == "fseek") {
        AddViolation(currentLine, rules::kFilePositionCall, ViolationKind::kOrdinary, name, -1);
    } else if (libCallSpecTable.count(name) != 0) {
        AddViolation(currentLine, rules::kListedLibraryCall, ViolationKind::kOrdinary, name, -1);
    }
}

void ExpressionChecker::RecordStdNoReturnCall(nodNew* call, const std::string& scopeText, const std::string& name) {
    if (file.fileKind != kCppFile || (scopeText != "std" && scopeText != "::std")) return;
    if (PositionIn(kStdNoReturnFunctions, name) < 0) return;
    AddCallUseRecord(call, name, ResolveLibCallee(name), {});
}

void ExpressionChecker::AddCalleeReadRecord(const VariantData& variable, const std::string& name) {
    VarUseData use;
    use.id = static_cast<int>(file.tables.varUseTable.size()) + 1;
    use.varId = variable.id;
    use.varKind = variable.kind;
    use.useLine = currentLine;
    use.intCol30 = function.nestingDepth;
    use.intCol12 = statementWork.controlStatementLine;
    use.ptToFunSeq = 0;
    use.intCol12Copy = expressionWork.assignmentLineList.empty() ? statementWork.controlStatementLine : expressionWork.assignmentLineList.back();
    use.useType = kUseRead;
    use.intCol36 = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    use.funSeq = function.functionIndex;
    use.spareInt2 = 1;
    use.text2 = name;
    VariableUses().FileUseRecord(use);
}

int ExpressionChecker::ResolveLibCallee(const std::string& name) {
    const auto special = specialNameTable.find(name);
    if (special != specialNameTable.end()) return special->second.ordinal + kSpecialNameBase;
    const VariantData variable = ResolveName(name, currentLine);
    if (variable.id < 1) return kUnresolvedCallee;
    // A call through a variable reads it.
    AddCalleeReadRecord(variable, name);
    return variable.id + kVariableCalleeBase;
}

std::string ExpressionChecker::CheckLibCall(nodNew* node, int depth) {
    const std::size_t recordsOnEntry = walk.operandStack.size();
    const std::string callee = CheckExpression(node->left, node, depth + 1, static_cast<std::string*>(nullptr));
    // The name rules come ahead of whatever the argument expressions record.
    CheckLibraryName(callee);

    nodNew* part = node->right;
    std::string argumentText;
    std::string sourceTexts;
    bool castArgument = false;
    if (part != nullptr && part->kind == kExpParen) {
        nodNew* content = part->right;
        std::string inner;
        if (content != nullptr) {
            inner = CheckExpression(content, part, depth + 1, static_cast<std::string*>(nullptr));
            if (content->kind == kExpComma) {
                CExpBinTreeParser printer;
                const std::vector<nodNew*> lastFirst = CollectCallArguments(content);
                for (auto it = lastFirst.rbegin(); it != lastFirst.rend(); ++it) {
                    if (it != lastFirst.rbegin()) sourceTexts += ';';
                    sourceTexts += printer.ExpTreeToString(*it, (*it)->parent);
                }
            } else {
                sourceTexts = inner;
            }
        }
        argumentText = "(" + inner + ")";
    } else if (part != nullptr) {
        argumentText = CheckExpression(part, node, depth + 1, static_cast<std::string*>(nullptr));
        castArgument = part->kind == kExpCast;
    }

    const int resolved = ResolveLibCallee(callee);
    if (resolved == kUnresolvedCallee) ReadCalleeObject(node->left, recordsOnEntry);
    FunUseData use = MakeCallUseRecord(callee, node->firstLine, node->endLine, resolved);
    use.spareText2 = sourceTexts;
    file.tables.funUseTable[++file.functionUseNumber] = std::move(use);

    // The argument variables are not read here: the argument checks record their uses.
    if (walk.operandStack.size() > recordsOnEntry) walk.operandStack.resize(recordsOnEntry);

    const std::string callText = callee + argumentText;
    if (castArgument) AddViolation(currentLine, rules::kFunctionPointer, ViolationKind::kOrdinary, callText, -1);
    // The argument checks record the argument variables by what the called function does
    // with them: its class when the name resolves, a variadic argument otherwise.
    if (part != nullptr && part->right != nullptr) {
        const std::size_t recordsBeforeArguments = walk.operandStack.size();
        if (resolved == kUnresolvedCallee) {
            Statements().CheckVariadicArgs(part->right, callee, callText);
        } else {
            Statements().CheckLibFunctionUse(part->right, callee, callText);
        }
        if (walk.operandStack.size() > recordsBeforeArguments) walk.operandStack.resize(recordsBeforeArguments);
        ReadRawArguments(part->right);
    }
    file.tables.libCallTable.emplace(function.currentFunctionIndex, LibCallData{function.currentFunctionIndex, callee, argumentText});
    return callText;
}

void ExpressionChecker::ReadCalleeObject(const nodNew* callee, std::size_t recordsOnEntry) {
    // A call through an element ("table[i](x)") reads the array that holds the pointer,
    // as reading the element would (a member call reads its object in CheckMemberCall).
    if (callee == nullptr || walk.operandStack.size() <= recordsOnEntry) return;
    if (callee->kind == kExpSubscript) {
        VariableUses().RecordVarRead(std::string(), 0);
    }
}

void ExpressionChecker::ReadRawArguments(nodNew* arguments) {
    // A call through a bracketed callee ("(*fp)(a + b)") has its arguments as text: one
    // that is more than a name is read again as an expression, so that the variables and
    // calls in it count (a name alone the argument checks have recorded).
    for (nodNew* argument : CollectCallArguments(arguments)) {
        if (argument == nullptr || argument->kind != kExpLeaf) continue;
        const std::string& text = argument->text2;
        const bool name =
            std::all_of(text.begin(), text.end(), [](char c) { return IsNameStart(c) || IsDecimalDigit(c); });
        if (!name && !text.empty()) CheckBraceListInExpression(text, argument->firstLine);
    }
}
