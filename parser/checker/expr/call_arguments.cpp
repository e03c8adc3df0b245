// Calls of functions that the file defines or declares: every argument is checked and,
// where it names a variable, recorded as read or written by what the callee does with the
// matching parameter; the argument count and types are compared with the definition's
// parameters; the call joins the function-use table and the caller's callee list.
#include <algorithm>

#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

namespace {

// Function numbers from here on name no definition of the file (library names, calls
// through variables).
constexpr int kFirstForeignNumber = 10000;
constexpr int kUseArgumentPass = 9;

std::string JoinTexts(const std::vector<std::string>& texts, const char* separator) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += texts[i];
    }
    return joined;
}

// The source texts of the arguments, first argument first.
std::vector<std::string> SourceTexts(const std::vector<nodNew*>& argumentsLastFirst) {
    CExpBinTreeParser printer;
    std::vector<std::string> texts;
    for (auto it = argumentsLastFirst.rbegin(); it != argumentsLastFirst.rend(); ++it) {
        texts.push_back(printer.ExpTreeToString(*it, (*it)->parent));
    }
    return texts;
}

// What a call's argument part holds: the arguments (last first) of a parenthesis node,
// or the token text of any other node, which counts as no argument.
struct ArgumentPart {
    bool parenthesised = false;
    std::vector<nodNew*> lastFirst;
    std::string tokenText;
};

ArgumentPart ReadArgumentPart(nodNew* part) {
    ArgumentPart result;
    if (part == nullptr) return result;
    if (part->kind == kExpParen) {
        result.parenthesised = true;
        result.lastFirst = ExpressionChecker::CollectCallArguments(part->right);
    } else {
        result.tokenText = part->text2;
    }
    return result;
}

}  // namespace

std::vector<nodNew*> ExpressionChecker::CollectCallArguments(nodNew* content) {
    std::vector<nodNew*> lastFirst;
    nodNew* node = content;
    while (node != nullptr && node->kind == kExpComma) {
        if (node->right != nullptr) lastFirst.push_back(node->right);
        node = node->left;
    }
    if (node != nullptr) lastFirst.push_back(node);
    return lastFirst;
}

std::vector<std::string> ExpressionChecker::TopArgumentTexts() const {
    return walk.argumentTextStack.empty() ? std::vector<std::string>() : walk.argumentTextStack.back();
}

std::string ExpressionChecker::RecordArgUses(const std::vector<nodNew*>& argumentsLastFirst, int calledFunction) {
    return JoinTexts(CheckCallArgumentList(argumentsLastFirst, calledFunction, true), ",");
}

std::string ExpressionChecker::RecordArgPasses(const std::vector<nodNew*>& argumentsLastFirst, int /*unused*/) {
    return JoinTexts(CheckCallArgumentList(argumentsLastFirst, 0, false), ",");
}

std::vector<std::string> ExpressionChecker::CheckCallArgumentList(const std::vector<nodNew*>& argumentsLastFirst,
                                                                  int calledFunction, bool recordUses) {
    std::vector<std::string> texts;
    int position = 0;
    for (auto it = argumentsLastFirst.rbegin(); it != argumentsLastFirst.rend(); ++it, ++position) {
        const std::size_t recordsBefore = walk.operandStack.size();
        const int previousWrite = file.latestVarUseNumber;
        const std::string text = CheckExpression(*it, *it, 100, static_cast<std::string*>(nullptr));
        texts.push_back(text);
        if (walk.operandStack.size() > recordsBefore) {
            const OperandRecord operand = walk.operandStack.back();
            if (recordUses) {
                RecordArgumentByParameter(operand, text, calledFunction, position, previousWrite);
            } else {
                AddArgumentPassRecord(operand, position);
            }
            // Every argument leaves the stack as deep as it found it.
            walk.operandStack.resize(recordsBefore);
        }
    }
    // The call's own argument texts, each once, whatever an earlier step left there.
    if (!walk.argumentTextStack.empty()) walk.argumentTextStack.back() = texts;
    return texts;
}

void ExpressionChecker::RecordArgumentByParameter(const OperandRecord& operand, const std::string& argumentText,
                                                  int calledFunction, int position, int previousWrite) {
    const int parameter = FindMultiRecords(calledFunction, position);
    if (parameter < 1) {
        // The callee's parameters are not known yet: the pass after the walk decides.
        PendingArgument pending;
        pending.useCount = static_cast<int>(file.tables.varUseTable.size());
        pending.caller = function.functionIndex;
        pending.callee = calledFunction;
        pending.variable = operand.varId;
        pending.position = position;
        pending.line = operand.line;
        pending.braceDepth = function.nestingDepth;
        pending.blockLine = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
        pending.statementLine = statementWork.controlStatementLine;
        pending.text = operand.text;
        AddPendingArgument(pending);
        return;
    }
    const VariantData argument = FindVariable(operand.varId);
    const bool calleeWrites = FindVarUses(calledFunction, parameter);
    const bool passedByValue = argument.prefix.empty() && argument.dimList.empty() &&
                               (argumentText.empty() || argumentText[0] != '&');
    // A value reaches the caller's variable only through a reference parameter; a
    // pointer, an array or an address lets the callee write whatever it points at.
    const bool written = passedByValue ? FindVariable(parameter).prefix == "&" && calleeWrites : calleeWrites;
    if (written) {
        VariableUses().RecordVarWrite(std::string(), previousWrite, false);
    } else {
        VariableUses().RecordVarRead(std::string(), 0);
    }
}

void ExpressionChecker::AddArgumentPassRecord(const OperandRecord& operand, int position) {
    VarUseData use;
    use.id = static_cast<int>(file.tables.varUseTable.size()) + 1;
    use.varId = operand.varId;
    use.varKind = operand.varKind;
    use.useLine = operand.line;
    use.intCol30 = position;  // the argument's position stands where a use keeps its brace depth
    use.intCol12 = statementWork.controlStatementLine;
    use.ptToFunSeq = 0;
    use.intCol12Copy = expressionWork.assignmentLineList.empty() ? operand.line : expressionWork.assignmentLineList.back();
    use.useType = kUseArgumentPass;
    use.intCol36 = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    use.funSeq = function.functionIndex;
    use.spareInt2 = 1;
    use.text2 = operand.text;
    file.tables.varUseTable.emplace(function.functionIndex, use);
}

FunUseData ExpressionChecker::MakeCallUseRecord(const std::string& calleeText, int firstLine, int lastLine,
                                                int resolved) const {
    FunUseData use;
    use.id = file.functionUseNumber + 1;
    use.clientFunSeq = function.currentFunctionIndex;
    use.clientFunName = function.currentFunctionName;
    use.serverFunName = calleeText;
    use.intCol12 = statementWork.controlStatementLine;
    use.callLine = firstLine;
    use.intCol24 = lastLine + 1;
    use.serverFunSeq = resolved;
    use.intCol42 = -1;
    use.intCol36 = -1;
    use.textItems = TopArgumentTexts();
    use.intCol48 = function.nestingDepth;
    use.intCol54 = scopes.blockLines.empty() ? 0 : scopes.blockLines.back();
    return use;
}

void ExpressionChecker::NoteCallee(int calledFunction) {
    if (!function.calleeNumberSet.insert(calledFunction).second) return;
    if (!function.callNumberText.empty()) function.callNumberText += ',';
    function.callNumberText += std::to_string(calledFunction);
}

void ExpressionChecker::CheckArgumentsAgainstParams(int calledFunction, const std::string& calleeText,
                                                    const std::vector<nodNew*>& arguments, int argumentCount,
                                                    bool templateExempt) {
    if (calledFunction < 1 || calledFunction >= kFirstForeignNumber) return;
    const auto index = static_cast<std::size_t>(calledFunction - 1);
    if (index >= file.tables.funNameTable.size()) return;  // no definition to compare with
    const FunNameData& definition = file.tables.funNameTable[index];
    const int parameterCount = definition.intCol6;
    const int defaultedCount = definition.intCol12;
    // An expanded pack ("t...") may be empty or fill any number of parameters: the count is
    // short only when the other arguments alone are too many, and the arguments from the
    // expansion on have no known parameter.
    const auto expansion = std::find_if(arguments.begin(), arguments.end(),
                                        [](const nodNew* a) { return a != nullptr && a->packExpanded; });
    const auto placed = static_cast<std::size_t>(expansion - arguments.begin());
    const bool expanded = placed < arguments.size();
    const int fewest = expanded ? argumentCount - 1 : argumentCount;
    // A parameter pack last ("T ...") takes any number of arguments, each of its own type.
    const bool parameterPack = file.fileKind == checker_kinds::kCppFile && !definition.paramTypes.empty() &&
                               DeclarationChecker::IsParameterPack(definition.paramTypes.back());
    const int typedCount = parameterPack ? parameterCount - 1 : parameterCount;
    const bool tooFew = !expanded && argumentCount < typedCount - defaultedCount;
    const bool tooMany = !parameterPack && fewest > parameterCount;
    if (!definition.spareFlag && (tooFew || tooMany)) {
        AddViolation(currentLine, rules::kArgumentCountMismatch, ViolationKind::kOrdinary, calleeText, -1);
    }
    const TemplateParamMap templateParams =
        templateExempt ? Declarations().GetFunctionRecord(calledFunction).spareMapB : TemplateParamMap();
    for (std::size_t j = 0; j < arguments.size(); ++j) {
        const std::string argumentType = typeModule.GetUltimateType(LiteralType(arguments[j]), 0);
        if (argumentType.empty()) continue;
        if (typeModule.HasToken(argumentType, "void")) {
            AddViolation(currentLine, rules::kVoidArgument, ViolationKind::kOrdinary, "void", -1);
        }
        if (j >= placed || static_cast<int>(j) >= typedCount || j >= definition.paramTypes.size()) continue;
        const std::string parameterType = typeModule.GetUltimateType(definition.paramTypes[j], 0);
        // OperandTypesDiffer also passes a type that depends on a template parameter in force here.
        if (NamesTemplateParameter(templateParams, parameterType) || !OperandTypesDiffer(argumentType, parameterType) ||
            IsBooleanConstantFor(parameterType, arguments[j])) {
            continue;
        }
        AddViolation(currentLine, rules::kArgumentTypeMismatch, ViolationKind::kOrdinary,
                     "形参数据类型：" + parameterType + ",实参数据类型：" + argumentType, -1);
    }
}

// A call of a function of the file: its definition (definition true) or a declaration of
// it. Only a definition's parameters are compared with the arguments and can make the call
// recursive (kRecursiveCall).
std::string ExpressionChecker::CheckResolvedCallArgs(nodNew* node, int callee, bool definition, int depth) {
    const std::string calleeText = CheckExpression(node->left, node, depth + 1, static_cast<std::string*>(nullptr));
    const ArgumentPart part = ReadArgumentPart(node->right);
    std::string argumentText = part.tokenText;
    std::string sourceText = part.tokenText;
    std::vector<std::string> texts;
    if (!part.lastFirst.empty()) {
        sourceText = JoinTexts(SourceTexts(part.lastFirst), ";");
        texts = CheckCallArgumentList(part.lastFirst, callee, definition);
        argumentText = JoinTexts(texts, ",");
    }
    if (definition) {
        const std::vector<nodNew*> arguments(part.lastFirst.rbegin(), part.lastFirst.rend());
        CheckArgumentsAgainstParams(callee, calleeText, arguments, static_cast<int>(texts.size()), true);
    }

    FunUseData use = MakeCallUseRecord(calleeText, node->firstLine, node->endLine, callee);
    use.textItems = texts;
    use.spareText2 = sourceText;
    file.tables.funUseTable[++file.functionUseNumber] = std::move(use);
    if (definition && function.currentFunctionIndex == callee) {
        AddViolation(node->firstLine, rules::kRecursiveCall, ViolationKind::kOrdinary, calleeText, -1);
    }
    NoteCallee(callee);
    return calleeText + "(" + argumentText + ")";
}

std::string ExpressionChecker::CheckCallArgs(nodNew* node, int calledFunction, int depth) {
    return CheckResolvedCallArgs(node, calledFunction, true, depth);
}

std::string ExpressionChecker::CheckNamedCallArgs(int calledFunction, const std::string& calleeName, nodNew* arguments,
                                                  int firstLine, int lastLine, int /*depth*/) {
    const std::vector<nodNew*> lastFirst = CollectCallArguments(arguments);
    std::vector<std::string> texts;
    if (!lastFirst.empty()) texts = CheckCallArgumentList(lastFirst, calledFunction, true);
    const std::string argumentText = JoinTexts(texts, ",");
    const std::vector<nodNew*> inOrder(lastFirst.rbegin(), lastFirst.rend());
    CheckArgumentsAgainstParams(calledFunction, calleeName, inOrder, static_cast<int>(texts.size()), false);

    FunUseData use = MakeCallUseRecord(calleeName, firstLine, lastLine, calledFunction);
    use.textItems = texts;
    use.spareText2 = argumentText;
    file.tables.funUseTable[++file.functionUseNumber] = std::move(use);
    if (function.currentFunctionIndex == calledFunction) {
        AddViolation(firstLine, rules::kRecursiveCall, ViolationKind::kOrdinary, calleeName, -1);
    }
    NoteCallee(calledFunction);
    return calleeName + "(" + argumentText + ")";
}

std::string ExpressionChecker::CheckDeclCallArgs(nodNew* node, int declaration, int depth) {
    return CheckResolvedCallArgs(node, declaration, false, depth);
}
