/*
 * Walks each input table once and files pointers to its records under the keys the class rules ask
 * by. Lookups afterwards are plain map searches that return references into the index, so the
 * index must outlive what callers hold, just as the inputs must outlive the index.
 */
#include "app/rules/class_rule_index.h"

#include "app/rules/rule_engine.h"

namespace app::rules {
namespace {

template <class Key, class Value>
const Value& EntryOf(const std::unordered_map<Key, Value>& entries, const Key& key) {
    // One shared empty value per instantiation, static so that the reference returned for an
    // unknown key stays valid after the call.
    static const Value none{};
    const auto found = entries.find(key);
    return found == entries.end() ? none : found->second;
}

}  // namespace

ClassRuleIndex::ClassRuleIndex(const RuleEngineInputs& inputs) {
    for (const auto& [key, info] : inputs.classMap) {
        // try_emplace leaves an existing entry alone, so the first record wins when a class id
        // occurs twice.
        classesById.try_emplace(info.classId, &info);
        classNames.insert(info.className);
    }
    for (const auto& [name, declaration] : inputs.fdeMap) declarationsByClass[declaration.classId].push_back(&declaration);
    for (const auto& [key, function] : inputs.functionMap) {
        // Free functions are entered here too, under their own class id of 0 or less.
        methodNamesByClass[function.classId].insert(function.name);
        if (function.classId <= 0) freeFunctionsByName[function.name].emplace_back(key, &function);
        definitionsByDeclaration[function.MatchingDeclaration()].push_back(&function);
    }
    for (const VariantData& variable : inputs.variantList) {
        if (variable.kind == kGlobalKind) fileScopeNames.insert(variable.name);
    }
}

const ClassInfo* ClassRuleIndex::ClassById(int classId) const {
    const auto found = classesById.find(classId);
    return found == classesById.end() ? nullptr : found->second;
}

const std::vector<const FunDeclData*>& ClassRuleIndex::DeclarationsOf(int classId) const {
    return EntryOf(declarationsByClass, classId);
}

const std::set<std::string>& ClassRuleIndex::MethodNamesOf(int classId) const {
    return EntryOf(methodNamesByClass, classId);
}

const std::vector<ClassRuleIndex::KeyedFunction>& ClassRuleIndex::FreeFunctionsNamed(const std::string& name) const {
    return EntryOf(freeFunctionsByName, name);
}

const std::vector<const FunctionInfo*>& ClassRuleIndex::DefinitionsOf(int declarationId) const {
    return EntryOf(definitionsByDeclaration, declarationId);
}

}  // namespace app::rules
