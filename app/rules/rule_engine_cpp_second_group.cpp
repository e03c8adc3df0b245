// C/C++ function rules, second group: definition against prototype (parameter types 1054,
// return type 1053), the signature of main (1142, 1237), functions without a return type
// (1209; a member function goes to the path check 1020 instead, as does every function
// that returns a value), calls that
// pass one argument text twice (1103), marked lines (1254), cyclomatic complexity (1099)
// and functions with several exits or with setjmp / longjmp (1077, 1405).
#include <set>
#include <sstream>
#include <string>

#include "app/rules/rule_engine.h"
#include "core/types/type_info.h"

namespace app::rules {

namespace {

constexpr int kComplexityKey = 9;
constexpr int kDefaultComplexityLimit = 15;

bool IsIntParameter(const VariantData& parameter) {
    return parameter.typeText == "int" && parameter.prefix.empty() && parameter.dimList.empty();
}

// char *argv[]: base char, one '*', one open dimension.
bool IsArgumentVector(const VariantData& parameter) {
    return parameter.typeText == "char" && parameter.prefix == "*" && parameter.dimList.size() == 1 &&
           parameter.dimList.front() == "-1";
}

// A return type that gives no value: void, with nothing but words beside it, such as a
// storage class, a function specifier or a macro that stands for one (static CGEN_INLINE
// void), or only a storage class (static, extern); a pointer (void *) returns one.
bool ReturnsNothing(const std::string& returnType) {
    static const std::set<std::string> kStorageClasses{"static", "extern"};
    if (returnType.find_first_of("*(&") != std::string::npos) return false;
    std::istringstream words(returnType);
    std::string word;
    bool onlyStorageClasses = true;
    while (words >> word) {
        if (word == "void") return true;
        if (kStorageClasses.count(word) == 0) onlyStorageClasses = false;
    }
    return onlyStorageClasses;
}

// C and C++ define running off the end of main as returning 0.
bool IsMain(const FunctionInfo& function) { return function.name == "main" && function.classId <= 0; }

}  // namespace

Findings CRuleEngine::CheckParamTypeMatch(int functionId) const {
    const FunNameData* definition = FindFunctionName(functionId);
    if (!definition) return {};
    const FunDeclData* prototype = FindFreePrototype(definition->name);
    if (!prototype || prototype->paramTypes.empty() || prototype->paramTypes.size() != definition->paramTypes.size()) {
        return {};
    }
    CTypeInfo types;
    for (std::size_t i = 0; i < definition->paramTypes.size(); ++i) {
        if (types.TypeTextsEqual(definition->paramTypes[i], prototype->paramTypes[i])) continue;
        const int start = FindFunction(functionId) ? FindFunction(functionId)->declStartLine : 0;
        return {MakeFinding(start, ::rules::kParameterTypeDiffersFromPrototype, "第" + std::to_string(i + 1) + "个参数类型不一致", start)};
    }
    return {};
}

Findings CRuleEngine::CheckReturnTypeMatch(int functionId) const {
    const FunctionInfo* function = functionId > 0 ? FindFunction(functionId) : nullptr;
    if (!function || !OwnerClassName(*function).empty()) return {};
    // Without a prototype there is nothing to compare the definition with.
    const FunDeclData* prototype = FindFreePrototype(function->name);
    if (!prototype) return {};
    CTypeInfo types;
    const auto strip = [&types](const std::string& text) { return text.empty() ? text : types.StripStorageClass(text); };
    const std::string declared = strip(prototype->text2);
    const std::string defined = strip(function->retType);
    if (types.IsCompatibleType(declared, defined)) return {};
    // The parser writes a prototype's type through its typedefs but a definition's as
    // written ("unsigned long" against "uLong"): compare them through the file's typedefs.
    types.ViewTypedefLists(inputs.typedefList);
    if (types.IsCompatibleType(types.GetUltimateType(declared, 0), types.GetUltimateType(defined, 0))) return {};
    const int start = function->declStartLine;
    return {MakeFinding(start, ::rules::kReturnTypeDiffersFromPrototype, "函数声明返回值类型：" + declared, start)};
}

Findings CRuleEngine::CheckMainSignature(int functionId) const {
    const FunctionInfo* function = FindFunction(functionId);
    if (!function || function->name != "main") return {};
    const FunNameData* signature = FindFunctionName(function->id);
    if (!signature) return {};
    const int start = function->declStartLine;
    if (signature->text2 != "int") return {MakeFinding(start, ::rules::kMainNotReturningInt, "", start)};
    const std::size_t count = signature->paramTypes.size();
    if (count == 0) return {};
    if (count != 2) return {MakeFinding(start, ::rules::kBadMainParameters, "", start)};
    std::vector<const VariantData*> parameters;
    for (const VariantData* variable : index.VariablesOf(function->id)) {
        if (variable->kind == kParameterKind) parameters.push_back(variable);
    }
    if (parameters.size() < 2) return {};
    if (!IsIntParameter(*parameters[0]) || !IsArgumentVector(*parameters[1])) {
        return {MakeFinding(start, ::rules::kBadMainParameters, "", start)};
    }
    return {};
}

Findings CRuleEngine::CheckMissingReturn(int functionId) {
    const FunctionInfo* function = FindFunction(functionId);
    if (!function) return {};
    if (IsConstructorOrDestructor(*function) || ReturnsVoidInCpp(*function)) return {};
    const std::string returnType = CTypeInfo().StripStorageClass(function->retType);
    // A function that returns a value must not run off its end (main may: that returns 0).
    if (!returnType.empty()) {
        if (ReturnsNothing(returnType) || IsMain(*function)) return {};
        return CheckLackReturnPath(*function);
    }
    // Without a return type, a function that returns a value returns an int, as old C reads
    // it: it goes to the path check (main excepted).
    for (const RetData& statement : function->returns) {
        if (statement.text.empty()) continue;
        return IsMain(*function) ? Findings{} : CheckLackReturnPath(*function);
    }
    // A function outside any class carries the class id -1 or 0; a member function goes to
    // the path check instead.
    if (function->classId > 0) return CheckLackReturnPath(*function);
    const int start = function->declStartLine;
    return {MakeFinding(start, ::rules::kPrototypeWithoutReturnType, "", start)};
}

Findings CRuleEngine::CheckRepeatedArguments(int functionId) const {
    CTypeInfo types;
    Findings found;
    for (const FunUseData* record : index.CallsBy(functionId)) {
        const FunUseData& call = *record;
        std::set<std::string> distinct;
        for (const std::string& argument : call.textItems) distinct.insert(types.StripStorageClass(argument));
        if (distinct.size() < call.textItems.size()) {
            found.push_back(MakeFinding(call.callLine, ::rules::kRepeatedArgument, "被调用函数：" + call.serverFunName,
                                        call.callLine));
        }
    }
    return found;
}

Findings CRuleEngine::CheckMarkedLines(int startLine, int endLine) const {
    Findings found;
    for (auto it = markedLines.lower_bound(startLine); it != markedLines.end() && it->first < endLine; ++it) {
        found.push_back(MakeFinding(it->first, ::rules::kMarkedLine, it->second, it->first));
    }
    return found;
}

Findings CRuleEngine::CheckComplexity(int functionId, int startLine) const {
    const auto metrics = inputs.functionMetrics.find(functionId);
    if (metrics == inputs.functionMetrics.end()) return {};
    if (metrics->second.cyclomatic <= Threshold(kComplexityKey, kDefaultComplexityLimit)) return {};
    const FunNameData* name = FindFunctionName(functionId);
    return {MakeFinding(startLine, ::rules::kComplexityTooHigh, "函数：" + (name ? name->name : std::string()), startLine)};
}

Findings CRuleEngine::CheckExitPoints(int functionId) const {
    const FunctionInfo* function = functionId > 0 ? FindFunction(functionId) : nullptr;
    if (!function) return {};
    std::string path;
    const auto sourceLine = [this, &path](int line) {
        return std::to_string(inputs.loader.GetSourceLocation(line, path));
    };
    std::string exits;
    int lastBlockLine = 0;
    const auto addExit = [&](int line, int blockLine) {
        exits += (exits.empty() ? "" : ",") + sourceLine(line);
        lastBlockLine = blockLine;
    };
    const auto [callsBegin, callsEnd] = inputs.kind41Map.equal_range(functionId);
    for (auto call = callsBegin; call != callsEnd; ++call) addExit(call->second.line, call->second.ownerLine);
    for (const RetData& statement : function->returns) addExit(statement.line, statement.ownerLine);

    const int start = function->declStartLine;
    Findings found;
    if (exits.find(',') != std::string::npos) {
        found.push_back(MakeFinding(start, ::rules::kSeveralExitPoints, "出口所在行：" + exits, start));
    } else if (lastBlockLine > 0 && lastBlockLine != function->bodyStartLine) {
        // The only exit stands in an inner block: leaving through the closing brace is the
        // second one.
        found.push_back(
            MakeFinding(start, ::rules::kSeveralExitPoints, "出口所在行：" + exits + "," + sourceLine(function->endLine), start));
    }
    for (const FunUseData* record : index.CallsBy(functionId)) {
        const FunUseData& call = *record;
        if (call.serverFunName == "setjmp") {
            found.push_back(MakeFinding(start, ::rules::kSetjmpEntryPoint, "入口所在行：" + exits + "," + sourceLine(call.callLine), start));
        } else if (call.serverFunName == "longjmp") {
            found.push_back(MakeFinding(start, ::rules::kSeveralExitPoints, "出口所在行：" + exits + "," + sourceLine(call.callLine), start));
        }
    }
    return found;
}

}  // namespace app::rules
