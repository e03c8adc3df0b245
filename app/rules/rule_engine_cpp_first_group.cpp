// C/C++ function rules, first group: labels named like variables (1002), the statements
// whose bodies the reformatter had to brace (loops 1006, if 1076, else 1007, else-if 1391,
// switch 1354), variable use (1019, 1022, 1361, 1084), returns of void and non-void
// functions (1013, 1029), calls of functions defined further down (1055) and essential
// knots (1050).
#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>

#include "app/rules/rule_engine.h"
#include "core/types/type_info.h"

namespace app::rules {

namespace {

// These numbers are compared with MarkerRecord::markerKind and are also passed to
// markedStatements.Find, so they must agree with the kinds stored in inputs.markerList.
constexpr int kMarkerIf = 1;
constexpr int kMarkerElse = 2;
constexpr int kMarkerWhile = 3;
constexpr int kMarkerFor = 4;
constexpr int kMarkerDo = 6;
constexpr int kMarkerSwitch = 9;
constexpr int kMarkerElseIf = 42;
// The name the parser gives a parameter written without one.
constexpr const char* kUnnamedParameterName = "oskavi_tempvar";

// The message of a marker rule: loops have none, an else-if names its condition.
std::string MarkerMessage(int blockType, const MarkedStatement& statement) {
    // If, else and switch share the default text; a kind newly handed to CheckMarkers gets it too
    // unless it is given its own case.
    switch (blockType) {
        case kMarkerWhile:
        case kMarkerFor:
        case kMarkerDo: return "";
        case kMarkerElseIf: return "else if(" + statement.condition + ")";
        default: return "源文件";
    }
}

}  // namespace

// Shared by the five marker checks below. It walks the whole marker list for each function and
// keeps markers of the requested kinds whose statement lies inside that function. The marker's own
// line is only a lookup key: the line of the statement found decides and is reported.
Findings CRuleEngine::CheckMarkers(int functionId, std::initializer_list<int> blockTypes, ::rules::RuleId rule) const {
    const FunctionInfo* function = FindFunction(functionId);
    if (!function) return {};
    Findings found;
    for (const MarkerRecord& marker : inputs.markerList) {
        if (std::find(blockTypes.begin(), blockTypes.end(), marker.markerKind) == blockTypes.end()) continue;
        const MarkedStatement statement = markedStatements.Find(marker.markerKind, marker.line);
        const int line = statement.line;
        // A marker whose statement is missing has line 0 and never lies inside a function.
        if (line <= function->declStartLine || line >= function->endLine) continue;
        found.push_back(MakeFinding(line, rule, MarkerMessage(marker.markerKind, statement), line));
    }
    return found;
}

Findings CRuleEngine::CheckLoopMarkers(int functionId) const {
    return CheckMarkers(functionId, {kMarkerWhile, kMarkerFor, kMarkerDo}, ::rules::kUnbracedLoopBody);
}

Findings CRuleEngine::CheckIfMarkers(int functionId) const { return CheckMarkers(functionId, {kMarkerIf}, ::rules::kUnbracedIfBody); }

// An else-if carries a marker kind of its own, so it is not reported here but by
// CheckElseIfMarkers.
Findings CRuleEngine::CheckElseMarkers(int functionId) const {
    return CheckMarkers(functionId, {kMarkerElse}, ::rules::kUnbracedElseBody);
}

Findings CRuleEngine::CheckElseIfMarkers(int functionId) const {
    return CheckMarkers(functionId, {kMarkerElseIf}, ::rules::kUnbracedElseIfBody);
}

Findings CRuleEngine::CheckSwitchMarkers(int functionId) const {
    return CheckMarkers(functionId, {kMarkerSwitch}, ::rules::kUnbracedSwitchBody);
}

// Compares each label strictly inside the line range with the variables declared after startLine,
// up to and including endLine. Variables declared on or above startLine, such as globals higher
// up, are not compared.
Findings CRuleEngine::CheckLabelNames(int startLine, int endLine) const {
    Findings found;
    for (const auto& [name, label] : inputs.labelMap) {
        if (label.labelLine <= startLine || label.labelLine >= endLine) continue;
        for (const auto& [number, variable] : inputs.variantMap) {
            const int line = variable.DeclLine();
            if (line <= startLine) continue;
            // Leaving the loop here relies on variantMap yielding variables in rising order of
            // declaration line; in another order, later matches would be missed.
            if (line > endLine) break;
            if (variable.name != name) continue;
            // The finding stands at the label, while its message gives the variable's line,
            // converted by SourceLineOf. A label matching two variables gives two findings.
            found.push_back(
                MakeFinding(label.labelLine, ::rules::kLabelNamedLikeVariable, "第" + std::to_string(SourceLineOf(line)) + "行", line));
        }
    }
    return found;
}

Findings CRuleEngine::CheckVariableUse(int functionId) const {
    const FunctionInfo* function = FindFunction(functionId);
    if (!function) return {};
    // Stays empty for a function outside any class, so the attribute-name test at the end of the
    // loop cannot match there.
    std::set<std::string> attributeNames;
    if (function->classId > 0) {
        if (const auto owner = inputs.classMap.find(function->classId); owner != inputs.classMap.end()) {
            for (const VariantData& attribute : owner->second.memberVars) attributeNames.insert(attribute.name);
        }
    }
    const auto [usesBegin, usesEnd] = inputs.varUseMap.equal_range(functionId);
    Findings found;
    for (const VariantData* record : index.VariablesOf(functionId)) {
        const VariantData& variable = *record;
        int uses = 0;
        // Counting stops at 2 because the rules only tell apart none, one and more. Reads and
        // writes count alike, since useType is not looked at.
        for (auto use = usesBegin; use != usesEnd && uses < 2; ++use) {
            if (use->second.varId == variable.id) ++uses;
        }
        const int line = variable.DeclLine();
        // Exempt parameters must be filtered inside this branch: with the exemptions moved into
        // the outer condition, they would fall through to the next one and be reported as unused
        // variables.
        if (uses == 0 && variable.kind == kParameterKind) {
            // A parameter without a name carries the generated name: nothing could use it;
            // one marked [[maybe_unused]] is left unused on purpose.
            if (function->name != "main" && variable.name != kUnnamedParameterName && !variable.MarkedMaybeUnused()) {
                found.push_back(MakeFinding(line, ::rules::kUnusedParameter, "参数" + variable.name, line));
            }
        } else if (uses == 0) {
            found.push_back(MakeFinding(line, ::rules::kUnusedVariable, "变量" + variable.name, line));
        } else if (uses == 1 && variable.kind == kLocalKind && !CTypeInfo().HasToken(variable.typeText, "volatile")) {
            found.push_back(MakeFinding(line, ::rules::kLocalUsedOnce, "变量" + variable.name, line));
        }
        // Separate from the chain above, so one variable can give two findings, for instance
        // unused and named like an attribute. Parameters are tested as well.
        if (inputs.fileKind == CFlowDataLoader::kFileKindCpp && attributeNames.contains(variable.name)) {
            found.push_back(MakeFinding(line, ::rules::kLocalNamedLikeAttribute, "变量:" + variable.name, line));
        }
    }
    return found;
}

// Gives at most one finding, at the function's start, naming the first recorded return. The
// returned text is not examined, so a recorded return without a value counts too.
Findings CRuleEngine::CheckVoidReturn(int functionId) const {
    const FunctionInfo* function = FindFunction(functionId);
    if (!function || function->returns.empty()) return {};
    const bool isVoid = function->retType == "void" || CTypeInfo().TypeTextsEqual(function->retType, "static void");
    if (!isVoid) return {};
    std::string path;
    const int firstReturn = inputs.loader.GetSourceLocation(function->returns.front().line, path);
    const int start = function->declStartLine;
    return {MakeFinding(start, ::rules::kReturnInVoidFunction, "第" + std::to_string(firstReturn) + "...行", start)};
}

Findings CRuleEngine::CheckNoReturnStatement(int functionId) const {
    const FunctionInfo* function = FindFunction(functionId);
    if (!function) return {};
    if (IsConstructorOrDestructor(*function) || ReturnsVoidInCpp(*function)) return {};
    // A function written without a return type is left to CheckMissingReturn.
    if (function->retType.empty()) return {};
    CTypeInfo types;
    for (const char* noValue : {"void", "static", "extern", "extern void"}) {
        if (types.IsCompatibleType(function->retType, noValue)) return {};
    }
    // One return anywhere is enough here; whether every path reaches one is not considered.
    if (!function->returns.empty()) return {};
    const int start = function->declStartLine;
    return {MakeFinding(start, ::rules::kMissingReturnStatement, function->name, start)};
}

Findings CRuleEngine::CheckCallOrder(int functionId) const {
    const FunctionInfo* caller = FindFunction(functionId);
    if (!caller) return {};
    Findings found;
    for (const int calleeId : caller->calleeIds) {
        const FunctionInfo* callee = FindFunction(calleeId);
        // Equality is skipped too, so a function calling itself is not reported.
        if (!callee || callee->declStartLine <= caller->declStartLine) continue;
        const std::string message = "函数定义所在行：" + std::to_string(SourceLineOf(callee->declStartLine));
        for (const FunUseData* call : index.CallsBy(functionId)) {
            if (call->serverFunSeq == calleeId) {
                found.push_back(MakeFinding(call->callLine, ::rules::kCallBeforeDefinition, message, call->callLine));
            }
        }
    }
    return found;
}

Findings CRuleEngine::CheckBasicKnots(int functionId, int startLine) const {
    const auto metrics = inputs.functionMetrics.find(functionId);
    // A function without metrics is passed over, and a single essential knot is enough for a
    // finding.
    if (metrics == inputs.functionMetrics.end() || metrics->second.essentialKnotCount <= 0) return {};
    const FunNameData* name = FindFunctionName(functionId);
    return {MakeFinding(startLine, ::rules::kUnstructuredControlFlow, "函数：" + (name ? name->name : std::string()), startLine)};
}

}  // namespace app::rules
