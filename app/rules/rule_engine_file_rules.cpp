// File rules: file length (1238, 1239; Java 3040, 3041), Java classes that nothing extends
// (1130), methods that hide those of a related type (1142), functions that no call reaches
// (1004, 1243, 1097) and the use of global variables (1057, 1022, 1256, 1389).
#include <set>
#include <string>
#include <vector>

#include "app/rules/rule_engine.h"
#include "core/types/type_info.h"
#include "platform/paths.h"

namespace app::rules {

namespace {

constexpr int kRuleFileLength = 1238;
constexpr int kRuleFileCodeLength = 1239;
constexpr int kRuleJavaFileLength = 3040;
constexpr int kRuleJavaFileCodeLength = 3041;
constexpr int kRuleUnextendedClass = 1130;
constexpr int kRuleHiddenMethod = 1142;
constexpr int kRuleUncalledPointerParameter = 1004;
constexpr int kRuleUncalledStatic = 1243;
constexpr int kRuleUncalledFunction = 1097;
constexpr int kRuleSingleUserGlobal = 1057;
constexpr int kRuleUnusedGlobal = 1022;
constexpr int kRuleUnusedStaticGlobal = 1256;
constexpr int kRuleUnusedExternGlobal = 1389;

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
        found.push_back(FileFinding(IsJava() ? kRuleJavaFileLength : kRuleFileLength,
                                    "超过了" + std::to_string(lineLimit) + "行"));
    }
    if (codeLines > codeLimit) {
        found.push_back(FileFinding(IsJava() ? kRuleJavaFileCodeLength : kRuleFileCodeLength,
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
ViolationEntry CRuleEngine::FileFinding(int ruleId, std::string message) const {
    ViolationEntry entry = PlainFinding(0, ruleId, std::move(message));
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
            found.push_back(PlainFinding(info->startLine, kRuleUnextendedClass, info->className));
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
                found.push_back(PlainFinding(declaration.intCol6, kRuleHiddenMethod, methodName));
            }
        }
    }
    return found;
}

Findings CRuleEngine::CheckUncalledFunctions() const {
    std::set<int> called;
    for (const auto& [number, call] : inputs.fuiMap) called.insert(call.serverFunSeq);
    CTypeInfo types;
    Findings found;
    for (const auto& [id, function] : inputs.functionMap) {
        if (function.name == "main" || called.contains(id)) continue;
        for (const auto& [number, variable] : inputs.variantMap) {
            if (variable.funSeq == id && variable.kind == kParameterKind && variable.typeText == "pointer_to_fun") {
                found.push_back(
                    MakeFinding(variable.intCol18, kRuleUncalledPointerParameter, variable.name, variable.intCol18));
            }
        }
        const int start = function.declStartLine;
        const std::string message = "函数：" + function.name;
        if (types.HasToken(function.retType, "static")) {
            found.push_back(MakeFinding(start, kRuleUncalledStatic, message, start));
        } else if (inputs.kind11Flag) {
            found.push_back(MakeFinding(start, kRuleUncalledFunction, message, start));
        }
        for (auto it = markedLines.lower_bound(start); it != markedLines.end() && it->first <= function.endLine; ++it) {
            found.push_back(MakeFinding(start, kRuleUncalledPointerParameter, message, start));
        }
    }
    return found;
}

Findings CRuleEngine::CheckGlobalVariables() const {
    const bool single = inputs.projectFolder.empty();
    Findings found;
    for (const VariantData& variable : inputs.variantList) {
        if (variable.kind != kGlobalKind) continue;
        const auto users = inputs.varUseIndexMap.find(variable.id);
        int ruleId = 0;
        if (users != inputs.varUseIndexMap.end()) {
            if (users->second.size() == 1 && (single || variable.isStatic)) ruleId = kRuleSingleUserGlobal;
        } else if (single) {
            ruleId = kRuleUnusedGlobal;
        } else if (variable.isStatic) {
            ruleId = kRuleUnusedStaticGlobal;
        } else if (variable.isExtern) {
            ruleId = kRuleUnusedExternGlobal;
        }
        if (ruleId != 0) found.push_back(MakeFinding(variable.intCol18, ruleId, variable.name, variable.intCol18));
    }
    return found;
}

}  // namespace app::rules
