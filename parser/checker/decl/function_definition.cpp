// The body of a function definition and the function as a whole: its parameters against
// its earlier declaration, the parameter rules, the statements of the body, its jumps, and
// the blank lines after it.
#include <algorithm>

#include "core/paths/file_kind.h"
#include "parser/checker/core/checker_kinds.h"
#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/function_head_reader.h"
#include "parser/checker/decl/type_name_lookup.h"
#include "parser/checker/stmt/statement_checker.h"

namespace {

using namespace checker_kinds;

}  // namespace

void DeclarationChecker::CheckDefinitionAgainstPrototype(const FunDeclData& prototype) {
    // Owner of the findings about the function as a whole: the scope that encloses it.
    int ownerKind = 39;
    int ownerScope = function.functionIndex;
    if (scopes.records.size() >= 2) {
        const ScopeRecord& enclosing = scopes.records[scopes.records.size() - 2];
        if (enclosing.kind == kFileScope || enclosing.kind == kClassBody || enclosing.kind == kNamespaceBody) {
            ownerKind = enclosing.kind;
            ownerScope = enclosing.ownerId;
        }
    }

    if (prototype.id == 0 && function.currentFunctionName != "main") {
        if (ownerKind == kFileScope) {
            AddViolation(function.functionStartLine, rules::kFunctionWithoutPrototype, ViolationKind::kFile, function.currentFunctionName,
                         -1);
        } else {
            AddViolationAt(function.functionStartLine, rules::kFunctionWithoutPrototype, ViolationKindOf(ownerKind), ownerScope,
                           function.currentFunctionName, -1);
        }
    } else if (prototype.id > 0 && !function.declaratorList.empty() && prototype.paramTypes.empty()) {
        AddViolation(function.functionStartLine, rules::kPrototypeWithoutParameterTypes, ViolationKind::kOrdinary,
                     function.currentFunctionName, -1);
    }
    if (static_cast<int>(function.declaratorList.size()) > paramCountLimit) {
        AddViolation(function.functionStartLine, rules::kTooManyParameters, ViolationKind::kOrdinary, function.currentFunctionName, -1);
    }
}

TokenRange DeclarationChecker::CheckFunctionDef(TokenRange brace, iterator end) {
    if (IsEnd(brace)) {
        // The header ran to the end of the text: the walk ends there.
        if (!scopes.records.empty()) scopes.records.pop_back();
        return brace;
    }
    function.nestingDepth = 1;
    function.StartBody();
    function.breakCountAtStart = static_cast<int>(file.tables.breakTable.size());
    scopes.blockLines.push_back(currentLine);
    scopes.blockMarks.push_back(8);
    Statements().CheckBracePlacement(8);
    const int bodyLine = currentLine;
    const int functionKey = scopes.records.empty() ? function.functionStartLine : scopes.records.back().key;

    const FunDeclData prototype = FindPrototype(function.currentFunctionIndex);
    CheckDefinitionAgainstPrototype(prototype);
    RecordParameters(prototype, functionKey);
    // A constructor's initialiser arguments read its parameters and call functions: they
    // belong to its body, now that the parameters are known.
    FunctionHeads().CheckCtorArguments();

    // The statements of the body.
    const bool tryBody = Is(brace, "try");
    TokenRange t = brace;
    if (!tryBody) {
        lastToken = brace;
        t = NextToken(brace.second, end, 1);
    }
    while (!IsEnd(t) && !Is(t, "}") && !parseFailed) {
        t = Statements().CheckStatement(t, end, function.functionStartLine, Is(t, "{") ? 15 : 8, 1);
        if (tryBody) break;  // the try statement ends where its last handler ends
    }
    if (parseFailed) return TokenRange{};

    BuildFunctionRecord(function.functionStartLine, bodyLine);
    std::string functionName = function.currentFunctionName;
    function.currentFunctionName.clear();
    const int endLine = currentLine;
    if (!scopes.records.empty()) {
        ScopeRecord scope = scopes.records.back();
        scope.spareInt1 = endLine;
        scopes.closedScopes[scope.key] = scope;
        scopes.records.pop_back();
    }
    function.currentFunctionIndex = 0;
    // Past the body the next definition counts on from the methods of its local classes.
    function.functionIndex = std::max(function.functionIndex, file.highestFunctionIndex);
    CloseScope(functionKey, currentLine);
    if (IsEnd(t)) return t;

    TokenRange after = t;
    if (!tryBody) {
        lastToken = t;
        after = NextToken(t.second, end, 1);
    }
    if (!IsEnd(after)) {
        // The blank-line table is filled by the line checks after the walk; the count is
        // made then.
        file.pendingBlankLineChecks.push_back({function.functionStartLine, endLine, currentLine, functionName});
    }
    if (!scopes.blockLines.empty()) scopes.blockLines.pop_back();
    if (!scopes.blockMarks.empty()) scopes.blockMarks.pop_back();
    CheckJumpsOfFunction(function.functionStartLine, currentLine);
    return after;
}

void DeclarationChecker::RecordParameters(const FunDeclData& prototype, int functionKey) {
    std::vector<VariantData> recorded;
    bool withType = false;
    bool withoutType = false;
    for (std::size_t i = 0; i < function.declaratorList.size(); ++i) {
        const VariantData& param = function.declaratorList[i];
        for (const std::string& dim : param.dimList) {
            if (dim == "-1") {
                AddViolation(param.intCol18, rules::kUnsizedArrayParameter, ViolationKind::kOrdinary, "-1", -1);
            }
        }
        DeclNameData declared;
        declared.name = param.name;
        declared.nameKind = 2;
        declared.line = param.intCol18;
        scopes.nameTable[functionKey].emplace(param.name, std::move(declared));
        if (param.typeText.empty()) {
            AddViolation(param.intCol18, rules::kDefinitionParameterWithoutType, ViolationKind::kOrdinary, param.name,
                         -1);
            withoutType = true;
        } else {
            withType = true;
        }

        VariantData variable = param;
        variable.id = ++file.lastVariableNumber;
        variable.funSeq = function.functionIndex;
        variable.intCol24 = function.nestingDepth;
        variable.intCol30 = functionKey;
        CheckVariableRecord(variable);
        file.variableTable.Put(variable);
        file.functionVariableMap.emplace(function.functionIndex, variable);
        file.declaredNameMap.emplace(functionKey, variable.id);
        recorded.push_back(variable);

        if (prototype.params.size() > i && prototype.params[i].name != param.name &&
            prototype.params[i].name != kUnnamed) {
            AddViolation(currentLine, rules::kParameterNameDiffersFromDeclaration, ViolationKind::kOrdinary,
                         "声明中的参数名称:" + prototype.params[i].name, -1);
        }
    }
    file.parameterListMap[function.currentFunctionIndex] = std::move(recorded);
    if (withType && withoutType) {
        AddViolation(function.functionStartLine, rules::kParametersWithAndWithoutType, ViolationKind::kOrdinary,
                     function.currentFunctionName, -1);
    }
    if (function.functionIndex >= 1 && function.functionIndex <= static_cast<int>(file.tables.funNameTable.size())) {
        file.tables.funNameTable[function.functionIndex - 1].params = function.declaratorList;
    }
}

FunDeclData DeclarationChecker::FindPrototype(int index) {
    if (index < 1 || index > static_cast<int>(file.tables.funNameTable.size())) return FunDeclData{};
    const FunNameData& entry = file.tables.funNameTable[index - 1];
    const int owner = TypeNames().GetClassRecord(entry.spareInt4).classId;
    FunDeclData taken;
    if (file.fileKind == FILE_KIND_HEADER) return taken;
    auto [first, last] = file.tables.funDeclTable.equal_range(entry.name);
    for (auto it = first; it != last; ++it) {
        const FunDeclData& record = it->second;
        if (record.intCol30 != 0) {
            if (owner < 1 && file.fileKind == FILE_KIND_CPP && record.paramTypes == entry.paramTypes) return record;
            continue;
        }
        // A free function's declaration carries no owner (-1) where the list entry's
        // lookup gives 0: both mean "no class".
        bool sameOwner = record.classId == owner || (owner < 1 && record.classId < 1);
        if (!sameOwner) continue;
        if (file.fileKind == FILE_KIND_CPP) {
            if (record.paramTypes == entry.paramTypes) return record;
        } else {
            taken = record;  // a C file: the last one wins
        }
    }
    return taken;
}

void DeclarationChecker::CheckJumpsOfFunction(int startLine, int endLine) {
    for (const auto& [gotoLine, jump] : function.functionGotoMap) {
        auto block = function.loopJumpMap.find(jump.ownerLine);
        if (block == function.loopJumpMap.end()) continue;
        auto [first, last] = file.tables.labelTable.equal_range(jump.targetLabel);
        for (auto label = first; label != last; ++label) {
            int line = label->second.labelLine;
            bool inFunction = startLine < line && line < endLine;
            bool outsideBlock = line < block->first || line > block->second.lastLine;
            if (inFunction && outsideBlock) {
                // The label's line as the source has it, not as the formatted text has it.
                std::string labelFile;
                const int labelLine = SourcePositionOf(line, labelFile);
                AddViolation(gotoLine, rules::kGotoLabelOutsideBlock, ViolationKind::kOrdinary,
                             "第" + std::to_string(labelLine) + "行的goto", -1);
                break;
            }
        }
    }
    for (const auto& [loopLine, loop] : function.loopJumpMap) {
        int jumps = CountJumpRecords(loopLine, loop.lastLine, startLine, endLine);
        if (jumps > 0) AddViolation(loopLine, rules::kLoopWithJump, ViolationKind::kOrdinary, loop.text, -1);
        if (jumps > 1) AddViolation(loopLine, rules::kLoopWithSeveralJumps, ViolationKind::kOrdinary, loop.text, -1);
        if (jumps <= 0 && loop.flag == 1) {
            AddViolation(loopLine, rules::kEndlessLoopWithoutJump, ViolationKind::kOrdinary, loop.text, -1);
        }
    }
}

int DeclarationChecker::CountJumpRecords(int loopLine, int loopLastLine, int functionStart, int functionEnd) const {
    int count = 0;
    for (std::size_t i = static_cast<std::size_t>(function.breakCountAtStart); i < file.tables.breakTable.size(); ++i) {
        if (file.tables.breakTable[i].exitLine == loopLine) ++count;
    }
    // A goto inside the loop to a label outside it leaves the loop. A label name may
    // recur in other functions of the file: the label is the one of this function.
    for (const auto& [gotoLine, jump] : function.functionGotoMap) {
        if (gotoLine <= loopLine || gotoLine >= loopLastLine) continue;
        auto [first, last] = file.tables.labelTable.equal_range(jump.targetLabel);
        for (auto label = first; label != last; ++label) {
            const int line = label->second.labelLine;
            if (line <= functionStart || line >= functionEnd) continue;
            if (line < loopLine || line > loopLastLine) ++count;
            break;
        }
    }
    return count;
}

const FunDeclData* DeclarationChecker::FindDeclaredFunction(int number) const {
    // A call asks for every declaration it may resolve to: a scan of the table for each
    // grew with the product of calls and declarations.
    if (file.functionDeclsIndexed != file.tables.funDeclTable.size()) {
        file.functionDeclsByNumber.clear();
        for (const auto& [name, record] : file.tables.funDeclTable) file.functionDeclsByNumber.try_emplace(record.id, &record);
        file.functionDeclsIndexed = file.tables.funDeclTable.size();
    }
    auto found = file.functionDeclsByNumber.find(number);
    return found == file.functionDeclsByNumber.end() ? nullptr : found->second;
}

bool DeclarationChecker::IsTypedefName(const std::string& name) const {
    for (const TypedefData& record : file.tables.typedefTable) {
        if (record.secondText == name) return true;
    }
    return false;
}

void DeclarationChecker::CheckBlankLinesAfterFunctions() {
    for (const PendingBlankLineCheck& check : file.pendingBlankLineChecks) {
        int blanks = 0;
        for (int line = check.endLine + 1; line < check.nextTokenLine && file.tables.blankLines.count(line) != 0; ++line) {
            ++blanks;
        }
        if (blanks < blankLineLimit) {
            AddViolation(check.startLine, rules::kTooFewBlankLinesAfterFunction, ViolationKind::kOrdinary, check.name,
                         -1);
        }
    }
    file.pendingBlankLineChecks.clear();
}
