// File rules: file length (1238, 1239; Java 3040, 3041), Java classes that nothing extends
// (1130), methods that hide those of a related type (1142), functions that no call reaches
// (1004, 1243, 1097) and the use of global variables (1057, 1022, 1256, 1389).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/rules/rule_engine.h"
#include "core/types/type_info.h"
#include "platform/paths.h"

namespace app::rules {

namespace {

// The name the checker gives a namespace written without one starts so (a number follows).
constexpr const char* kUnnamedNamespaceName = "QK_NONAME_NS_";

constexpr int kFileLengthKey = 19;
constexpr int kDefaultFileLengthLimit = 3000;
constexpr int kFileCodeLengthKey = 20;
constexpr int kDefaultFileCodeLengthLimit = 2000;

}  // namespace

// The lengths are those of the file as written, not of the formatted text, which holds every
// header read in place and the reformatter's added lines: its lines (.qk 000), less its own
// blank lines and the lines of the comments the line map places in it.
Findings CRuleEngine::CheckFileLength() const {
    const int lineLimit = Threshold(kFileLengthKey, kDefaultFileLengthLimit);
    const int codeLimit = Threshold(kFileCodeLengthKey, kDefaultFileCodeLengthLimit);
    const int lines = inputs.fileBase.srcLineCount;
    // Widened: the counts come from the file and must not overflow when subtracted.
    const long long codeLines = static_cast<long long>(lines) - OwnCommentLineCount() - inputs.sourceBlankLineCount;
    Findings found;
    if (lines > lineLimit) {
        found.push_back(FileFinding(IsJava() ? ::rules::kJavaFileTooLong : ::rules::kFileTooLong,
                                    "超过了" + std::to_string(lineLimit) + "行"));
    }
    if (codeLines > codeLimit) {
        found.push_back(FileFinding(IsJava() ? ::rules::kJavaFileTooManyCodeLines : ::rules::kFileTooManyCodeLines,
                                    "超过了" + std::to_string(codeLimit)));
    }
    return found;
}

long long CRuleEngine::OwnCommentLineCount() const {
    const std::string own = platform::NormalizePath(inputs.sourceFile);
    long long count = 0;
    for (const AnotateData& comment : inputs.comments) {
        std::string path;
        inputs.loader.GetSourceLocation(comment.startLine, path);
        if (!path.empty() && platform::NormalizePath(path) == own) count += comment.endLine - comment.startLine + 1;
    }
    return count;
}

// A finding about the whole file: under formatted line 0, placed at the file's first line.
ViolationEntry CRuleEngine::FileFinding(::rules::RuleId rule, std::string message) const {
    ViolationEntry entry = PlainFinding(0, rule, std::move(message));
    entry.fileName = inputs.sourceFile;
    entry.sourceLine = 1;
    return entry;
}

Findings CRuleEngine::CheckUnextendedClasses() const {
    std::set<int> related;
    std::vector<const ClassInfo*> candidates;
    for (const auto& [id, info] : inputs.classMap) {
        for (const auto& [relatedId, same] : info.relatedIds) related.insert(relatedId);
        if (info.classNum18 == 0) candidates.push_back(&info);
    }
    Findings found;
    for (const ClassInfo* info : candidates) {
        if (!related.contains(info->classId)) {
            found.push_back(PlainFinding(info->startLine, ::rules::kJavaUnextendedClass, info->className));
        }
    }
    return found;
}

Findings CRuleEngine::CheckHiddenMethods() const {
    Findings found;
    for (const auto& [typeName, type] : inputs.kind293Map) {
        const JavaMethodData* hidden = nullptr;
        for (const auto& [relatedName, code] : type.nameCodes) {
            if (const auto match = inputs.kind293Map.find(relatedName); match != inputs.kind293Map.end()) {
                hidden = &match->second;
                break;
            }
        }
        if (!hidden) continue;
        for (const auto& [methodName, declaration] : type.methodDecls) {
            if (hidden->methodDecls.contains(methodName)) {
                found.push_back(PlainFinding(declaration.DeclLine(), ::rules::kJavaHiddenMethod, methodName));
            }
        }
    }
    return found;
}

Findings CRuleEngine::CheckUncalledFunctions() const {
    std::set<int> called;
    for (const auto& [number, call] : inputs.fuiMap) called.insert(call.serverFunSeq);
    // A function whose address is taken (a pointer-to-function use) is used as a call uses it.
    for (const auto& [caller, use] : inputs.varUseMap) {
        if (use.useType == 0 && use.ptToFunSeq > 0) called.insert(use.ptToFunSeq);
    }
    Findings found;
    for (const auto& [id, function] : inputs.functionMap) {
        if (function.name == "main" || called.contains(id)) continue;
        for (const VariantData* variable : index.VariablesOf(id)) {
            if (variable->kind == kParameterKind && variable->typeText == "pointer_to_fun") {
                found.push_back(
                    MakeFinding(variable->DeclLine(), ::rules::kUncalledFunctionWithFunctionPointerParameter, variable->name, variable->DeclLine()));
            }
        }
        const int start = function.declStartLine;
        const std::string message = "函数：" + function.name;
        if (HasInternalLinkage(function)) {
            found.push_back(MakeFinding(start, ::rules::kUncalledStaticFunction, message, start));
        } else if (inputs.kind11Flag) {
            found.push_back(MakeFinding(start, ::rules::kUncalledFunction, message, start));
        }
        for (auto it = markedLines.lower_bound(start); it != markedLines.end() && it->first <= function.endLine; ++it) {
            found.push_back(MakeFinding(start, ::rules::kUncalledFunctionWithFunctionPointerParameter, message, start));
        }
    }
    return found;
}

bool CRuleEngine::HasInternalLinkage(const FunctionInfo& function) const {
    // A definition after a static declaration is static without the word.
    const bool isStatic = CTypeInfo().HasToken(function.retType, "static") || function.isStatic;
    if (inputs.fileKind != CFlowDataLoader::kFileKindCpp) return isStatic;
    // A static member function has external linkage: other files call it through its class.
    if (function.classId > 0 || function.namespaceId < 0) return false;
    return isStatic || IsInUnnamedNamespace(function.namespaceId);
}

// Whether the namespace, or one that encloses it, was written without a name.
bool CRuleEngine::IsInUnnamedNamespace(int namespaceId) const {
    if (namespaceId <= 0) return false;
    const std::string mark = kUnnamedNamespaceName;
    for (const auto& [key, body] : inputs.namespaceMap) {
        if (body.namespaceId != namespaceId) continue;
        const std::string& path = body.wholeName;
        return path.compare(0, mark.size(), mark) == 0 || path.find("::" + mark) != std::string::npos;
    }
    return false;
}

Findings CRuleEngine::CheckGlobalVariables() const {
    const bool single = inputs.projectFolder.empty();
    Findings found;
    for (const VariantData& variable : inputs.variantList) {
        if (variable.kind != kGlobalKind) continue;
        const auto users = inputs.varUseIndexMap.find(variable.id);
        std::optional<::rules::RuleId> ruleId;
        if (users != inputs.varUseIndexMap.end()) {
            if (users->second.size() == 1 && (single || variable.isStatic)) ruleId = ::rules::kGlobalUsedByOneFunction;
        } else if (single) {
            ruleId = ::rules::kUnusedVariable;
        } else if (variable.isStatic) {
            ruleId = ::rules::kUnusedStaticGlobal;
        } else if (variable.isExtern) {
            ruleId = ::rules::kUnusedExternGlobal;
        }
        if (ruleId) found.push_back(MakeFinding(variable.DeclLine(), *ruleId, variable.name, variable.DeclLine()));
    }
    return found;
}

}  // namespace app::rules
