// Class metrics: attributes, methods, parents, children and the inheritance walks.
//
// Parent lists name their bases by class name, and the class table meets them by name
// only, so same-named classes of different namespaces, or damaged data, can close a
// cycle. Each walk carries the names on its current chain: a name met again on its own
// chain ends that branch. An ancestor reached along two different chains is still
// counted on each; so that a lattice of many such chains cannot make a walk take
// exponential time, each of a query's three walks takes at most kMaxWalkSteps steps.
#include <algorithm>
#include <set>

#include "metrics/engine/fun_metric_engine.h"

namespace {

constexpr int kAccessPublic = 5;
constexpr int kAccessPrivate = 6;
constexpr int kAccessProtected = 7;
// The walks' filter at the top: private bases are followed too.
constexpr int kFollowPrivateBases = -1;
// Far above what real class hierarchies need (a step is one class visited on one chain).
constexpr int kMaxWalkSteps = 100000;

bool FollowsBase(int accessCode, int accessFilter) {
    if (accessCode == kAccessPublic || accessCode == kAccessProtected) return true;
    return accessCode == kAccessPrivate && accessFilter == kFollowPrivateBases;
}

bool OnChain(const std::vector<std::string>& chain, const std::string& name) {
    return std::find(chain.begin(), chain.end(), name) != chain.end();
}

}  // namespace

int CFunMetricEngine::CountDeclaredMethods(int classId) const {
    const auto found = walk.methodCounts.find(classId);
    return found == walk.methodCounts.end() ? 0 : found->second;
}

std::map<int, int> CFunMetricEngine::CountMethodsByClass() const {
    // The methods each class declares (.fde) and those its body defines without a
    // declaration of their own, each once: a declared method defined outside the body
    // names its declaration. One pass over the tables serves every class of the walks,
    // which visit a class once per step.
    std::map<int, int> methods;
    std::set<std::pair<int, int>> declared;  // (class id, declaration id)
    for (const auto& [name, declaration] : tables.declarations) {
        ++methods[declaration.classId];
        declared.emplace(declaration.classId, declaration.id);
    }
    for (const auto& [id, function] : tables.functions) {
        if (function.classId <= 0) continue;
        if (function.intCol90 <= 0 || !declared.contains({function.classId, function.intCol90})) {
            ++methods[function.classId];
        }
    }
    return methods;
}

bool CFunMetricEngine::GetClassMetrics(int classId, int /*n*/, int* out) {
    walk = InheritWalkState{};
    walk.methodCounts = CountMethodsByClass();

    std::string targetName;
    ParentList targetParents;
    auto target = tables.classes.find(classId);
    if (target != tables.classes.end()) {
        targetName = target->second.className;
        targetParents = target->second.baseClasses;
    }

    int children = 0;
    for (const auto& [id, record] : tables.classes) {
        walk.parentMap.emplace(record.className, record.baseClasses);
        children += static_cast<int>(record.baseClasses.count(targetName));
    }

    // Of several classes with the target's name, the last in id order gives the attributes.
    int attributes = 0;
    for (const auto& [id, record] : tables.classes) {
        if (record.className == targetName) attributes = static_cast<int>(record.memberVars.size());
    }

    NameChain chain{targetName};
    walk.steps = 0;
    if (!targetParents.empty()) {
        walk.deepestLevel = 1;
        for (const auto& [parent, access] : targetParents) WalkInheritDepth(parent, 1, chain);
    }
    if (target != tables.classes.end()) {
        chain.clear();
        walk.steps = 0;
        WalkInheritAttributes(targetName, kFollowPrivateBases, chain);
        walk.steps = 0;
        WalkInheritMethods(targetName, kFollowPrivateBases, chain);
    }

    const int values[kClassMetricCount] = {attributes,
                                           CountDeclaredMethods(classId),
                                           static_cast<int>(targetParents.size()),
                                           children,
                                           walk.deepestLevel,
                                           walk.inheritedAttributes,
                                           walk.inheritedMethods};
    std::copy(std::begin(values), std::end(values), out);
    return true;
}

void CFunMetricEngine::WalkInheritDepth(const std::string& name, int level, NameChain& chain) {
    if (OnChain(chain, name) || ++walk.steps > kMaxWalkSteps) return;
    auto found = walk.parentMap.find(name);
    if (found == walk.parentMap.end() || found->second.empty()) return;
    const int next = level + 1;
    walk.deepestLevel = std::max(walk.deepestLevel, next);
    chain.push_back(name);
    for (const auto& [parent, access] : found->second) WalkInheritDepth(parent, next, chain);
    chain.pop_back();
}

void CFunMetricEngine::WalkInheritAttributes(const std::string& name, int accessFilter, NameChain& chain) {
    if (OnChain(chain, name) || ++walk.steps > kMaxWalkSteps) return;
    chain.push_back(name);
    for (const auto& [id, record] : tables.classes) {
        if (record.className != name) continue;
        walk.inheritedAttributes += static_cast<int>(record.memberVars.size());
        for (const auto& [parent, access] : record.baseClasses) {
            if (FollowsBase(access, accessFilter)) WalkInheritAttributes(parent, accessFilter, chain);
        }
    }
    chain.pop_back();
}

void CFunMetricEngine::WalkInheritMethods(const std::string& name, int accessFilter, NameChain& chain) {
    if (OnChain(chain, name) || ++walk.steps > kMaxWalkSteps) return;
    chain.push_back(name);
    for (const auto& [id, record] : tables.classes) {
        if (record.className != name) continue;
        walk.inheritedMethods += CountDeclaredMethods(id);
        for (const auto& [parent, access] : record.baseClasses) {
            if (FollowsBase(access, accessFilter)) WalkInheritMethods(parent, accessFilter, chain);
        }
    }
    chain.pop_back();
}
