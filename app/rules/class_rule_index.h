#pragma once
// ClassRuleIndex: what the class rules look up, built once from the engine's inputs so that
// a class's rules ask about that class without walking the file's whole tables per class:
// a class record by id, its declarations and method names, the free functions by name, the
// definitions that name a declaration, the file-scope variable names and the class names.
// Every list keeps the order of the table it comes from, so a rule that reports in table
// order, or lets the first or the last match win, answers as a walk of the table would.
//
// It points into the inputs' maps: it is valid as long as they are neither changed nor
// destroyed (a moved map keeps its records where they are).
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/rules/rule_engine_inputs.h"

namespace app::rules {

class ClassRuleIndex {
public:
    using KeyedFunction = std::pair<int, const FunctionInfo*>;  // function-table key, record

    ClassRuleIndex() = default;
    explicit ClassRuleIndex(const RuleEngineInputs& inputs);

    // The first record of the class table with the class id, or null.
    const ClassInfo* ClassById(int classId) const;
    // The declarations whose class id is the class's, in declaration-table order.
    const std::vector<const FunDeclData*>& DeclarationsOf(int classId) const;
    // The names of the functions whose class id is the class's.
    const std::set<std::string>& MethodNamesOf(int classId) const;
    // The functions outside any class (class id 0 or less) of the name, in function-table order.
    const std::vector<KeyedFunction>& FreeFunctionsNamed(const std::string& name) const;
    // The functions that name the declaration as theirs, in function-table order.
    const std::vector<const FunctionInfo*>& DefinitionsOf(int declarationId) const;
    // The names of the file-scope variables.
    const std::set<std::string>& FileScopeNames() const { return fileScopeNames; }
    bool IsClassName(const std::string& name) const { return classNames.contains(name); }

private:
    std::unordered_map<int, const ClassInfo*> classesById;
    std::unordered_map<int, std::vector<const FunDeclData*>> declarationsByClass;
    std::unordered_map<int, std::set<std::string>> methodNamesByClass;
    std::unordered_map<std::string, std::vector<KeyedFunction>> freeFunctionsByName;
    std::unordered_map<int, std::vector<const FunctionInfo*>> definitionsByDeclaration;
    std::set<std::string> fileScopeNames;
    std::unordered_set<std::string> classNames;
};

}  // namespace app::rules
