// The body of a function definition and the function as a whole: its parameters against
// its earlier declaration, the parameter rules, the statements of the body, its jumps, and
// the blank lines after it.
#include "parser/checker/decl/decl_kinds.h"
#include "parser/checker/rule_checker.h"

namespace {

using namespace decl_kinds;

}  // namespace

TokenRange CRuleChecker::CheckFunctionDef(TokenRange brace, iterator end) {
    if (IsEnd(brace)) {
        // The header ran to the end of the text: the walk ends there.
        if (!scopeStack.empty()) scopeStack.pop_back();
        return brace;
    }
    nestingDepth = 1;
    breakCountAtFunctionStart = static_cast<int>(breakTable.size());
    bool savedBodyFlag = bodyFlag;
    bodyFlag = false;
    loopJumpMap.clear();
    functionGotoMap.clear();
    argumentLineMap.clear();
    callNumberText.clear();
    calleeNumberSet.clear();
    parameterLineMap.clear();
    returnTypeList.clear();
    blockLineStack.push_back(currentLine);
    blockMarkStack.push_back(8);
    CheckBracePlacement(8);
    const int bodyLine = currentLine;
    const int functionKey = scopeStack.empty() ? functionStartLine : scopeStack.back().key;

    // Owner of the findings about the function as a whole: the scope that encloses it.
    int ownerKind = 39;
    int ownerScope = functionIndex;
    if (scopeStack.size() >= 2) {
        const ScopeRecord& enclosing = scopeStack[scopeStack.size() - 2];
        if (enclosing.kind == kFileScope || enclosing.kind == kClassBody || enclosing.kind == kNamespaceBody) {
            ownerKind = enclosing.kind;
            ownerScope = enclosing.ownerId;
        }
    }

    FunDeclData prototype = FindPrototype(currentFunctionIndex);
    if (prototype.id == 0 && currentFunctionName != "main") {
        if (ownerKind == kFileScope) {
            AddViolation(functionStartLine, rules::kFunctionWithoutPrototype, ViolationKind::kFile, currentFunctionName,
                         -1);
        } else {
            AddViolationAt(functionStartLine, rules::kFunctionWithoutPrototype, ViolationKindOf(ownerKind), ownerScope,
                           currentFunctionName, -1);
        }
    } else if (prototype.id > 0 && !declaratorList.empty() && prototype.paramTypes.empty()) {
        AddViolation(functionStartLine, rules::kPrototypeWithoutParameterTypes, ViolationKind::kOrdinary,
                     currentFunctionName, -1);
    }
    if (static_cast<int>(declaratorList.size()) > paramCountLimit) {
        AddViolation(functionStartLine, rules::kTooManyParameters, ViolationKind::kOrdinary, currentFunctionName, -1);
    }
    RecordParameters(prototype, functionKey);

    // The statements of the body.
    lastToken = brace;
    TokenRange t = NextToken(brace.second, end, 1);
    while (!IsEnd(t) && !Is(t, "}") && !parseFailed) {
        t = CheckStatement(t, end, functionStartLine, Is(t, "{") ? 15 : 8, 1);
    }
    if (parseFailed) return TokenRange{};

    bodyFlag = savedBodyFlag;
    BuildFunctionRecord(functionStartLine, bodyLine);
    std::string functionName = currentFunctionName;
    currentFunctionName.clear();
    const int endLine = currentLine;
    if (!scopeStack.empty()) {
        ScopeRecord scope = scopeStack.back();
        scope.spareInt1 = endLine;
        scopeMap[scope.key] = scope;
        scopeStack.pop_back();
    }
    currentFunctionIndex = 0;
    CloseScope(functionKey, currentLine);
    if (IsEnd(t)) return t;

    lastToken = t;
    TokenRange after = NextToken(t.second, end, 1);
    if (!IsEnd(after)) {
        // The blank-line table is filled by the line checks after the walk; the count is
        // made then.
        pendingBlankLineChecks.push_back({functionStartLine, endLine, currentLine, functionName});
    }
    if (!blockLineStack.empty()) blockLineStack.pop_back();
    if (!blockMarkStack.empty()) blockMarkStack.pop_back();
    CheckJumpsOfFunction(functionStartLine, currentLine);
    return after;
}

void CRuleChecker::RecordParameters(const FunDeclData& prototype, int functionKey) {
    std::vector<VariantData> recorded;
    bool withType = false;
    bool withoutType = false;
    for (std::size_t i = 0; i < declaratorList.size(); ++i) {
        const VariantData& param = declaratorList[i];
        for (const std::string& dim : param.dimList) {
            if (dim == "-1") {
                AddViolation(param.intCol18, rules::kUnsizedArrayParameter, ViolationKind::kOrdinary, "-1", -1);
            }
        }
        DeclNameData declared;
        declared.name = param.name;
        declared.nameKind = 2;
        declared.line = param.intCol18;
        scopeNameTable[functionKey].emplace(param.name, std::move(declared));
        if (param.typeText.empty()) {
            AddViolation(param.intCol18, rules::kDefinitionParameterWithoutType, ViolationKind::kOrdinary, param.name,
                         -1);
            withoutType = true;
        } else {
            withType = true;
        }

        VariantData variable = param;
        variable.id = ++lastVariableNumber;
        variable.funSeq = functionIndex;
        variable.intCol24 = nestingDepth;
        variable.intCol30 = functionKey;
        CheckVariableRecord(variable);
        variableTable[variable.id] = variable;
        functionVariableMap.emplace(functionIndex, variable);
        declaredNameMap.emplace(functionKey, variable.id);
        recorded.push_back(variable);

        if (prototype.params.size() > i && prototype.params[i].name != param.name &&
            prototype.params[i].name != kUnnamed) {
            AddViolation(currentLine, rules::kParameterNameDiffersFromDeclaration, ViolationKind::kOrdinary,
                         "声明中的参数名称:" + prototype.params[i].name, -1);
        }
    }
    parameterListMap[currentFunctionIndex] = std::move(recorded);
    if (withType && withoutType) {
        AddViolation(functionStartLine, rules::kParametersWithAndWithoutType, ViolationKind::kOrdinary,
                     currentFunctionName, -1);
    }
    if (functionIndex >= 1 && functionIndex <= static_cast<int>(funNameList.size())) {
        funNameList[functionIndex - 1].params = declaratorList;
    }
}

FunDeclData CRuleChecker::FindPrototype(int index) {
    if (index < 1 || index > static_cast<int>(funNameList.size())) return FunDeclData{};
    const FunNameData& entry = funNameList[index - 1];
    const int owner = GetClassRecord(entry.spareInt4).classId;
    FunDeclData taken;
    if (fileKind == 102) return taken;
    auto [first, last] = functionDeclTable.equal_range(entry.name);
    for (auto it = first; it != last; ++it) {
        const FunDeclData& record = it->second;
        if (record.intCol30 != 0) {
            if (owner < 1 && fileKind == 101 && record.paramTypes == entry.paramTypes) return record;
            continue;
        }
        // A free function's declaration carries no owner (-1) where the list entry's
        // lookup gives 0: both mean "no class".
        bool sameOwner = record.classId == owner || (owner < 1 && record.classId < 1);
        if (!sameOwner) continue;
        if (fileKind == 101) {
            if (record.paramTypes == entry.paramTypes) return record;
        } else {
            taken = record;  // a C file: the last one wins
        }
    }
    return taken;
}

void CRuleChecker::CheckJumpsOfFunction(int startLine, int endLine) {
    for (const auto& [gotoLine, jump] : functionGotoMap) {
        auto block = loopJumpMap.find(jump.ownerLine);
        if (block == loopJumpMap.end()) continue;
        auto [first, last] = gotoLabelTable.equal_range(jump.targetLabel);
        for (auto label = first; label != last; ++label) {
            int line = label->second.labelLine;
            bool inFunction = startLine < line && line < endLine;
            bool outsideBlock = line < block->first || line > block->second.lastLine;
            if (inFunction && outsideBlock) {
                AddViolation(gotoLine, rules::kGotoLabelOutsideBlock, ViolationKind::kOrdinary,
                             "第" + std::to_string(line) + "行的goto", -1);
                break;
            }
        }
    }
    for (const auto& [loopLine, loop] : loopJumpMap) {
        int jumps = CountJumpRecords(loopLine, loop.lastLine, startLine, endLine);
        if (jumps > 0) AddViolation(loopLine, rules::kLoopWithJump, ViolationKind::kOrdinary, loop.text, -1);
        if (jumps > 1) AddViolation(loopLine, rules::kLoopWithSeveralJumps, ViolationKind::kOrdinary, loop.text, -1);
        if (jumps <= 0 && loop.flag == 1) {
            AddViolation(loopLine, rules::kEndlessLoopWithoutJump, ViolationKind::kOrdinary, loop.text, -1);
        }
    }
}

int CRuleChecker::CountJumpRecords(int loopLine, int loopLastLine, int functionStart, int functionEnd) const {
    int count = 0;
    for (std::size_t i = static_cast<std::size_t>(breakCountAtFunctionStart); i < breakTable.size(); ++i) {
        if (breakTable[i].exitLine == loopLine) ++count;
    }
    // A goto inside the loop to a label outside it leaves the loop. A label name may
    // recur in other functions of the file: the label is the one of this function.
    for (const auto& [gotoLine, jump] : functionGotoMap) {
        if (gotoLine <= loopLine || gotoLine >= loopLastLine) continue;
        auto [first, last] = gotoLabelTable.equal_range(jump.targetLabel);
        for (auto label = first; label != last; ++label) {
            const int line = label->second.labelLine;
            if (line <= functionStart || line >= functionEnd) continue;
            if (line < loopLine || line > loopLastLine) ++count;
            break;
        }
    }
    return count;
}

FunDeclData CRuleChecker::FindDeclaredFunction(int number) const {
    for (const auto& [name, record] : functionDeclTable) {
        if (record.id == number) return record;
    }
    return FunDeclData{};
}

bool CRuleChecker::IsTypedefName(const std::string& name) const {
    for (const TypedefData& record : typedefTable) {
        if (record.secondText == name) return true;
    }
    return false;
}

void CRuleChecker::CheckBlankLinesAfterFunctions() {
    for (const PendingBlankLineCheck& check : pendingBlankLineChecks) {
        int blanks = 0;
        for (int line = check.endLine + 1; line < check.nextTokenLine && blankLineTable.count(line) != 0; ++line) {
            ++blanks;
        }
        if (blanks < blankLineLimit) {
            AddViolation(check.startLine, rules::kTooFewBlankLinesAfterFunction, ViolationKind::kOrdinary, check.name,
                         -1);
        }
    }
    pendingBlankLineChecks.clear();
}
