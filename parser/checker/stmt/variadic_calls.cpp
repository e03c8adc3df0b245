// The arguments of calls of functions the file does not define: C library functions by
// their argument class, and variadic calls. Every argument is checked as an expression
// with the defer-use flag set, so that the expression checks leave the use records to
// this check, which then records the argument's variable as read, written or as a
// variadic argument. A bare name of a function of the file passed as an argument counts
// as a call of that function.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parser/checker/expr/variable_use_recorder.h"
#include "parser/checker/stmt/statement_checker.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/stmt/lib_functions.h"
#include "core/stream/char_class.h"

namespace {

constexpr std::pair<std::string_view, int> kLibFunctionClasses[] = {
    {"scanf", lib_function::kScanf},
    {"fscanf", lib_function::kScanfFromSource},
    {"sscanf", lib_function::kScanfFromSource},
    {"frexp", lib_function::kWritesLast},
    {"modf", lib_function::kWritesLast},
    {"tmpnam", lib_function::kWritesLast},
    {"fputc", lib_function::kWritesLast},
    {"fputs", lib_function::kWritesLast},
    {"putc", lib_function::kWritesLast},
    {"fgetpos", lib_function::kWritesLast},
    {"fsetpos", lib_function::kWritesLast},
    {"rewind", lib_function::kWritesLast},
    {"clearerr", lib_function::kWritesLast},
    {"fwrite", lib_function::kWritesLast},
    {"putw", lib_function::kWritesLast},
    {"fprintf", lib_function::kWritesFirst},
    {"sprintf", lib_function::kWritesFirst},
    {"vprintf", lib_function::kWritesFirst},
    {"vsprintf", lib_function::kWritesFirst},
    {"fgets", lib_function::kWritesFirst},
    {"fseek", lib_function::kWritesFirst},
    {"memcpy", lib_function::kWritesFirst},
    {"memmove", lib_function::kWritesFirst},
    {"strcpy", lib_function::kWritesFirst},
    {"strncpy", lib_function::kWritesFirst},
    {"strcat", lib_function::kWritesFirst},
    {"strncat", lib_function::kWritesFirst},
    {"memset", lib_function::kWritesFirst},
    {"getcwd", lib_function::kWritesFirst},
    {"_getcwd", lib_function::kWritesFirst},
    {"setjmp", lib_function::kWritesFirst},
    {"free", lib_function::kReadsAndChangesFirst},
    {"fclose", lib_function::kReadsAndChangesFirst},
    {"itoa", lib_function::kWritesSecond},
    {"read", lib_function::kWritesSecond},
    {"_read", lib_function::kWritesSecond},
    {"gets", lib_function::kWritesOnlyFirst},
    // Known names whose arguments are all read.
    {"vfprintf", lib_function::kReadAll},
    {"chdir", lib_function::kReadAll},
    {"mkdir", lib_function::kReadAll},
    {"rmdir", lib_function::kReadAll},
    {"_chdir", lib_function::kReadAll},
    {"_mkdir", lib_function::kReadAll},
    {"_rmdir", lib_function::kReadAll},
};

// The arguments of a call in source order: a comma node's right child is the last
// argument, its left child holds the ones before it.
std::vector<nodNew*> ArgumentsInSourceOrder(nodNew* arguments) {
    std::vector<nodNew*> reversed;
    nodNew* node = arguments;
    while (node != nullptr && node->kind == kExpComma) {
        reversed.push_back(node->right);
        node = node->left;
    }
    if (node != nullptr || !reversed.empty()) reversed.push_back(node);
    return {reversed.rbegin(), reversed.rend()};
}

struct ArgumentUse {
    bool read = false;
    bool written = false;
};

// What a class does with the argument at index (from 0) of count arguments.
ArgumentUse UseOfArgument(int argumentClass, std::size_t index, std::size_t count, int writtenPosition) {
    switch (argumentClass) {
        case lib_function::kScanf: return {index == 0, index >= 1};
        case lib_function::kScanfFromSource: return {index <= 1, index >= 2};
        case lib_function::kWritesLast: return {true, index + 1 == count};
        case lib_function::kWritesFirst: return {index >= 1, index == 0};
        case lib_function::kWritesSecond: {
            const bool written = static_cast<int>(index) + 1 == writtenPosition;
            return {!written, written};
        }
        default: return {true, false};
    }
}

}  // namespace

int ClassifyLibFunction(std::string name) {
    for (const auto& [listed, argumentClass] : kLibFunctionClasses) {
        if (name == listed) return argumentClass;
    }
    return lib_function::kReadAll;
}

void StatementChecker::CheckAssignCompat(const std::string& text, int previousWrite, int marked) {
    VariableUses().RecordVarWrite(text, previousWrite, marked != 0);
}

void StatementChecker::CheckArgCompat(const std::string& text) { VariableUses().RecordVariadicArgUse(text); }

void StatementChecker::RecordLibArgumentRead() { CheckTypeCompat(std::string(), 1); }

bool StatementChecker::CheckOneLibArgument(nodNew* argument) {
    const std::size_t before = walk.operandStack.size();
    ScopedValue<bool> deferUses(flags.deferUseFlag, true, false);
    Expressions().CheckExpression(argument, argument, 100, static_cast<std::string*>(nullptr));
    deferUses.End();
    return walk.operandStack.size() > before;
}

void StatementChecker::CheckLibFunctionUse(nodNew* arguments, std::string name, std::string text) {
    const int argumentClass = ClassifyLibFunction(name);
    const int writtenPosition = argumentClass == lib_function::kWritesSecond ? 2 : 0;
    CheckLibArguments(ArgumentsInSourceOrder(arguments), argumentClass, std::move(name), std::move(text),
                      writtenPosition);
}

void StatementChecker::CheckLibArguments(std::vector<nodNew*> arguments, int argumentClass, std::string /*name*/,
                                         std::string text, int writtenPosition) {
    if (arguments.empty()) return;
    if (argumentClass == lib_function::kReadsAndChangesFirst || argumentClass == lib_function::kWritesOnlyFirst) {
        const int previousWrite = file.latestVarUseNumber;
        if (!CheckOneLibArgument(arguments.front())) return;
        if (argumentClass == lib_function::kWritesOnlyFirst) {
            // The written buffer's record stays on the operand stack.
            CheckAssignCompat(text, previousWrite, 1);
            return;
        }
        RecordLibArgumentRead();
        CheckAssignCompat(text, previousWrite, 1);
        walk.operandStack.pop_back();
        return;
    }
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const int previousWrite = file.latestVarUseNumber;
        if (!CheckOneLibArgument(arguments[index])) {
            if (argumentClass == lib_function::kReadAll) CheckFunctionArgument(arguments[index]);
            continue;
        }
        const ArgumentUse use = UseOfArgument(argumentClass, index, arguments.size(), writtenPosition);
        if (use.read) RecordLibArgumentRead();
        if (use.written) CheckAssignCompat(text, previousWrite, 1);
        walk.operandStack.pop_back();
    }
}

void StatementChecker::CheckVariadicArgs(nodNew* arguments, std::string /*name*/, std::string /*text*/) {
    for (nodNew* argument : ArgumentsInSourceOrder(arguments)) {
        if (!CheckOneLibArgument(argument)) continue;
        CheckArgCompat(std::string());
        walk.operandStack.pop_back();
    }
}

void StatementChecker::CheckFunctionArgument(nodNew* argument) {
    if (argument == nullptr || argument->kind != kExpLeaf || file.tables.funNameTable.empty()) return;
    const std::string& name = argument->text2;
    if (name.empty() || !char_class::IsIdentStart(name[0])) return;
    for (std::size_t at : file.FunctionsNamed(name)) {
        const FunNameData& listed = file.tables.funNameTable[at];
        FunUseData use = Expressions().MakeCallUseRecord(name, argument->firstLine, argument->endLine, listed.ordinal);
        use.textItems.clear();  // a function named as an argument has no arguments of its own
        file.tables.funUseTable[++file.functionUseNumber] = std::move(use);
        Expressions().NoteCallee(listed.ordinal);
    }
}
