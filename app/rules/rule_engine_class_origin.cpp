// Where a class's names come from and go to: the class library list of the program folder,
// declared methods that no definition implements (1080), and functions outside any class
// that bear a method's name (1082).
#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/rules/rule_engine.h"
#include "core/types/type_info.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace app::rules {

namespace {

constexpr std::string_view kTemplateLibraryHeader = "[Standard Template Library]";
constexpr std::string_view kFrameworkHeader = "[Microsoft Foundation Class Library Version 6.0]";
constexpr std::string_view kUserDefinedHeader = "[User Defined Class Library]";

}  // namespace

// Once the template-library header has been read every later name is a template-library
// name, the framework header notwithstanding; the user-defined section is not read.
void CRuleEngine::LoadClassLibraries() {
    const std::optional<std::string> text = platform::ReadFile(platform::JoinPath(inputs.appFolder, "Cppclass.dat"));
    if (!text) return;
    bool inTemplateLibrary = false;
    bool inFramework = false;
    for (const std::string& line : platform::SplitLines(*text)) {
        if (line.find(kUserDefinedHeader) != std::string::npos) break;
        if (line.find(kFrameworkHeader) != std::string::npos) {
            inFramework = true;
        } else if (line.find(kTemplateLibraryHeader) != std::string::npos) {
            inTemplateLibrary = true;
        } else if (inTemplateLibrary) {
            stlClassNames.insert(line);
        } else if (inFramework) {
            mfcClassNames.insert(line);
        }
    }
}

ViolationList CRuleEngine::CheckUnimplementedMethods(int classId, const std::string&) const {
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    // The class's definitions by name, so that a declaration is matched against its
    // namesakes only: a walk of every definition for each declaration made a large class
    // cost the square of its methods.
    std::unordered_map<std::string, std::vector<int>> definitionsByName;
    for (const auto& [functionId, method] : info->memberFunctions) definitionsByName[method.name].push_back(functionId);
    static const std::vector<int> kNoDefinitions;
    std::set<std::pair<std::string, std::string>> missing;  // (name, joined parameter types)
    for (const auto& [name, declaration] : info->methodDecls) {
        if (declaration.VirtualKind() == kPureVirtual || declaration.FriendFlag() != 0 ||
            declaration.IsDefaultedOrDeleted()) {
            continue;
        }
        const auto named = definitionsByName.find(declaration.name);
        if (!IsMethodImplemented(declaration, named == definitionsByName.end() ? kNoDefinitions : named->second)) {
            missing.emplace(declaration.name, JoinParameterTypes(declaration.paramTypes));
        }
    }
    ViolationList found;
    for (const auto& [name, types] : missing) {
        AddClassFinding(found, 0, ::rules::kDeclaredMethodNotDefined, "声明的方法" + name + "(" + types + ")没有实现");
    }
    return found;
}

// One of the class's definitions with the declaration's name (namesakes, by function
// number) whose parameter types are, position by position, compatible.
bool CRuleEngine::IsMethodImplemented(const FunDeclData& declaration, const std::vector<int>& namesakes) const {
    CTypeInfo types;
    for (const int functionId : namesakes) {
        const FunNameData* definition = FindFunctionName(functionId);
        if (!definition || definition->paramTypes.size() != declaration.paramTypes.size()) continue;
        bool matches = true;
        for (std::size_t i = 0; matches && i < declaration.paramTypes.size(); ++i) {
            matches = types.IsCompatibleType(definition->paramTypes[i], declaration.paramTypes[i]);
        }
        if (matches) return true;
    }
    return false;
}

// The function table names no class for a function, only its class id; a function with a
// class id of 0 or less is outside any class.
ViolationList CRuleEngine::CheckFreeFunctionNames(int classId, const std::string&) const {
    ViolationList found;
    if (classId <= 0) return found;
    // Reported in function-table order, as a walk of the table meets them.
    std::vector<ClassRuleIndex::KeyedFunction> namesakes;
    for (const std::string& name : classIndex.MethodNamesOf(classId)) {
        const auto& named = classIndex.FreeFunctionsNamed(name);
        namesakes.insert(namesakes.end(), named.begin(), named.end());
    }
    std::sort(namesakes.begin(), namesakes.end(),
              [](const auto& left, const auto& right) { return left.first < right.first; });
    for (const auto& [key, function] : namesakes) {
        AddClassFinding(found, function->declStartLine, ::rules::kFreeFunctionNamedLikeMethod,
                        "类外函数<" + function->name + ">与方法同名");
    }
    return found;
}

}  // namespace app::rules
