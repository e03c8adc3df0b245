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
    const auto found = classLookup.methodCounts.find(classId);
    return found == classLookup.methodCounts.end() ? 0 : found->second;
}

CFunMetricEngine::ClassLookup CFunMetricEngine::MakeClassLookup() const {
    ClassLookup lookup;
    lookup.methodCounts = CountMethodsByClass();
    for (const auto& [id, record] : tables.classes) {
        lookup.parentMap.emplace(record.className, record.baseClasses);
        lookup.idsByName[record.className].push_back(id);
        for (const auto& [base, access] : record.baseClasses) ++lookup.childCounts[base];
    }
    return lookup;
}

const std::vector<int>& CFunMetricEngine::ClassIdsNamed(const std::string& name) const {
    static const std::vector<int> none;
    const auto found = classLookup.idsByName.find(name);
    return found == classLookup.idsByName.end() ? none : found->second;
}

std::map<int, int> CFunMetricEngine::CountMethodsByClass() const {
    // The methods each class declares (.fde) and those its body defines without a
    // declaration of their own, each once: a declared method defined outside the body
    // names its declaration. One pass over the tables serves every class query.
    std::map<int, int> methods;
    std::set<std::pair<int, int>> declared;  // (class id, declaration id)
    for (const auto& [name, declaration] : tables.declarations) {
        ++methods[declaration.classId];
        declared.emplace(declaration.classId, declaration.id);
    }
    for (const auto& [id, function] : tables.functions) {
        if (function.classId <= 0) continue;
        if (function.MatchingDeclaration() <= 0 ||
            !declared.contains({function.classId, function.MatchingDeclaration()})) {
            ++methods[function.classId];
        }
    }
    return methods;
}

bool CFunMetricEngine::GetClassMetrics(int classId, int /*n*/, int* out) {
    walk = InheritWalkState{};

    std::string targetName;
    ParentList targetParents;
    auto target = tables.classes.find(classId);
    if (target != tables.classes.end()) {
        targetName = target->second.className;
        targetParents = target->second.baseClasses;
    }

    const auto named = classLookup.childCounts.find(targetName);
    const int children = named == classLookup.childCounts.end() ? 0 : named->second;

    // Of several classes with the target's name, the last in id order gives the attributes.
    int attributes = 0;
    if (const std::vector<int>& ids = ClassIdsNamed(targetName); !ids.empty()) {
        attributes = static_cast<int>(tables.classes.at(ids.back()).memberVars.size());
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
    auto found = classLookup.parentMap.find(name);
    if (found == classLookup.parentMap.end() || found->second.empty()) return;
    const int next = level + 1;
    walk.deepestLevel = std::max(walk.deepestLevel, next);
    chain.push_back(name);
    for (const auto& [parent, access] : found->second) WalkInheritDepth(parent, next, chain);
    chain.pop_back();
}

void CFunMetricEngine::WalkInheritAttributes(const std::string& name, int accessFilter, NameChain& chain) {
    if (OnChain(chain, name) || ++walk.steps > kMaxWalkSteps) return;
    chain.push_back(name);
    for (int id : ClassIdsNamed(name)) {
        const ClassInfo& record = tables.classes.at(id);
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
    for (int id : ClassIdsNamed(name)) {
        const ClassInfo& record = tables.classes.at(id);
        walk.inheritedMethods += CountDeclaredMethods(id);
        for (const auto& [parent, access] : record.baseClasses) {
            if (FollowsBase(access, accessFilter)) WalkInheritMethods(parent, accessFilter, chain);
        }
    }
    chain.pop_back();
}
