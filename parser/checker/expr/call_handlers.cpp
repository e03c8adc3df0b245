// Handlers of calls and of '++' and '--': which resolver a callee goes to, the use of a
// void result, calls and increments in the right operand of && and ||. Also the services
// the dispatcher asks of the operator-overload, comparison and name-set checks.
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/expr/call_resolver.h"
#include "parser/checker/expr/expression_checker.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/expr/variable_use_recorder.h"

std::string ExpressionChecker::CheckCall(nodNew* node, nodNew* parent, int depth) {
    CExpBinTreeParser printer;
    const std::string callee = printer.ExpTreeToString(node->left, node);
    const int calleeKind = node->left != nullptr ? node->left->kind : kExpLeaf;
    const bool comparedBefore = expressionWork.comparisonValueFlag;
    expressionWork.sideEffectFlag = true;
    PushArgumentTexts();
    std::string text;
    const bool chained = file.fileKind == checker_kinds::kCppFile && parent != nullptr && parent != node &&
                         (parent->kind == kExpDot || parent->kind == kExpArrow) && parent->right == node;
    std::optional<std::string> chainedText;
    if (chained) chainedText = CheckChainedMemberCall(node, parent, depth);
    if (chainedText) {
        text = *chainedText;
    } else if (calleeKind == kExpDot || calleeKind == kExpArrow) {
        text = CheckMemberCall(node, depth);
    } else if (calleeKind == kExpScope) {
        text = CheckQualifiedCall(node, depth);
    } else {
        text = CheckPlainNameCall(node, parent, depth);
    }
    // A call counts as one use of the operator its callee spells.
    file.distinctOperatorSet.emplace(callee, 1);
    file.distinctOperatorCount = static_cast<int>(file.distinctOperatorSet.size());
    ++file.operatorCounter;
    PopArgumentTexts();
    // A comparison in the argument of assert (the standard header's macro, or a call the text
    // names) is the condition the assertion tests: its value is used.
    if (callee == "assert") expressionWork.comparisonValueFlag = comparedBefore;
    CheckSideEffectInLogicalRight(node, text);
    return text;
}

std::string ExpressionChecker::CheckPlainNameCall(nodNew* node, nodNew* parent, int depth) {
    // Taken before the call is resolved, which may relabel the argument part.
    const int enclosingKind = EnclosingKind(node);
    expressionWork.operatorKindTrail.push_back(kExpCall);
    int target = Calls().ResolveCallTarget(node);
    if (target > 0 && NamesClassRatherThan(node, target)) target = 0;
    const std::string returnType = ResolvedReturnType(target);
    // A definition, a declaration or (0) a library function or unknown name.
    const std::string text = target > 0   ? CheckCallArgs(node, target, depth)
                             : target < 0 ? CheckDeclCallArgs(node, target, depth)
                                          : CheckLibCall(node, depth);
    if (target == 0) {
        AddTemporaryConstructorCall(node);
        AddCallOperatorCall(node);
    }
    // A void result used as an operand; the branches of a conditional may be void.
    if (returnType == "void" && parent != nullptr && parent != node && enclosingKind != kExpColon) {
        AddViolation(currentLine, rules::kVoidCallInExpression, ViolationKind::kOrdinary, text, -1);
    }
    return text;
}

// "Bool(x)" where the file has a class Bool and, elsewhere, a function Bool() that takes no
// argument: the fallback by name found the function, but the class's constructor takes the
// call and the function cannot.
bool ExpressionChecker::NamesClassRatherThan(nodNew* call, int target) {
    if (file.fileKind != checker_kinds::kCppFile || call->left == nullptr || call->left->kind != kExpLeaf) return false;
    if (target < 1 || target > static_cast<int>(file.tables.funNameTable.size())) return false;
    const FunNameData& chosen = file.tables.funNameTable[static_cast<std::size_t>(target - 1)];
    const auto made = TypeNames().ConstructedClass(call->left->text2);
    if (made.classNumber <= 0 || chosen.spareInt4 == made.classNumber) return false;
    const std::vector<std::string> argTypes =
        call->right != nullptr ? Calls().ArgumentTypes(call->right->right) : std::vector<std::string>{};
    return !Calls().TakesArgumentCount(chosen, argTypes) &&
           FindConstructor(made.classNumber, made.constructorName, argTypes) != 0;
}

// "S()", "S(1, 2)" in C++: a temporary of class S, made by a call of its constructor.
void ExpressionChecker::AddTemporaryConstructorCall(nodNew* call) {
    nodNew* named = call->left;
    if (file.fileKind != checker_kinds::kCppFile || named == nullptr || named->kind != kExpLeaf) return;
    const auto made = TypeNames().ConstructedClass(named->text2);
    if (made.classNumber <= 0) return;
    std::vector<nodNew*> lastFirst;
    if (call->right != nullptr && call->right->kind == kExpParen) lastFirst = CollectCallArguments(call->right->right);
    const int constructor = FindConstructor(made.classNumber, made.constructorName, CallArgumentTypes(lastFirst));
    if (constructor == 0) return;
    // The call was filed as a library call of that name just before: it is the constructor's.
    auto filed = file.tables.funUseTable.find(file.functionUseNumber);
    if (filed != file.tables.funUseTable.end() && filed->second.serverFunSeq == kUnresolvedDeclaration &&
        filed->second.serverFunName == named->text2 && filed->second.callLine == call->firstLine) {
        filed->second.serverFunSeq = constructor;
        return;
    }
    AddCallUseRecord(call, named->text2, constructor, {});
}

std::string ExpressionChecker::ResolvedReturnType(int target) const {
    if (target > 0 && target <= static_cast<int>(file.tables.funNameTable.size())) {
        return CTokenScanner::TrimLeftBlanks(file.tables.funNameTable[static_cast<std::size_t>(target - 1)].text2);
    }
    if (target < 0) {
        // A declaration's type is compared as it stands.
        const FunDeclData* declaration = Declarations().FindDeclaredFunction(-target);
        if (declaration != nullptr) return declaration->text2;
    }
    return std::string();
}

std::string ExpressionChecker::CheckIncDec(nodNew* node, nodNew* parent, int depth) {
    const bool increment = node->kind == kExpIncrement;
    const char* op = increment ? "++" : "--";
    expressionWork.sideEffectFlag = true;
    const int previousWrite = file.latestVarUseNumber;
    const std::size_t recordsBefore = walk.operandStack.size();
    const std::string result = node->right != nullptr ? op + CheckChild(node->right, node, depth)
                                                      : CheckChild(node->left, node, depth) + op;
    // The operand is read and written with its new value; its record stays for the caller.
    if (walk.operandStack.size() > recordsBefore) {
        const std::string written = walk.operandStack.back().text + (increment ? "+1" : "-1");
        VariableUses().RecordVarRead(std::string(), 0);
        VariableUses().RecordVarWrite(written, previousWrite, false);
    }
    AddViolation(currentLine, rules::kIncrementOrDecrement, ViolationKind::kOrdinary, result, -1);
    if (parent != nullptr && parent != node) {
        AddViolation(currentLine, rules::kIncrementInExpression, ViolationKind::kOrdinary, result, -1);
    }
    CheckSideEffectInLogicalRight(node, result);
    return result;
}
