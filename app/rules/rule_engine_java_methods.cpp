// The method rules of a Java class: counts by access, overloads, names that differ only in
// case, private methods nobody calls, and what the framework base classes (Action,
// TestCase, Activity, EntityBean, Thread) expect of their subclasses.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/rules/java_record_fields.h"
#include "app/rules/rule_engine.h"
#include "core/types/trim_leading_space.h"

namespace app::rules {

namespace fields = java_fields;

namespace {

// Compares the whole recorded text of the base class name, so "Thread" and "java.lang.Thread" are
// two different bases and a rule that accepts both has to ask twice.
bool HasBase(const ClassInfo& info, const char* name) { return info.baseClasses.contains(name); }

}  // namespace

// What the walk over the methods notes for the checks after it.
struct CRuleEngine::JavaMethodWalk {
    int constructors = 0;
    int privateCount = 0;
    int protectedCount = 0;
    int publicCount = 0;
    bool hasMain = false;
    bool hasSuite = false;
    bool hasSaveState = false;
    // Flipped by each ejbCreate and each ejbPostCreate, so it is true after an odd number of them:
    // one of each leaves it false, a lone ejbCreate leaves it true.
    bool ejbToggle = false;
    int ejbLine = 0;
    bool hasParameterlessConstructor = false;
    bool hasRun = false;
    std::set<std::string> seenNames;
    // Holds each distinct spelling once, because seenNames lets only the first method of a name
    // through to it.
    std::multimap<std::string, std::string> caseIndex;  // upper-case name -> name, in order
    // Ids of the methods already walked; it keeps a pair of overloads from being compared twice.
    std::set<int> processed;
};

// Changes only the bytes a to z, so the result does not depend on the locale and the bytes of a
// multi-byte character stay as they are: "getId" becomes "GETID".
std::string ToUpperText(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Rule 1439 runs for a method whose second text is set; the loader leaves that text empty.
void CRuleEngine::CheckCallsOfSharedNames(const FunctionInfo& method, const MethodsByName& byName,
                                          ViolationList& found) const {
    if (TrimLeadingSpace(fields::SecondText(method)).empty()) return;
    for (const auto& [number, call] : inputs.fuiMap) {
        if (call.clientFunSeq != method.id) continue;
        const FunctionInfo* callee = FindFunction(call.serverFunSeq);
        // The callee is looked up among the functions of the file, but its name is counted among
        // this class's methods only. Two or more entries under that name make it overloaded, and
        // the finding carries the caller's name.
        if (callee && byName.count(callee->name) >= 2) {
            AddClassFinding(found, fields::CallLine(call), ::rules::kJavaCallOfOverloadedName, method.name);
        }
    }
}

// Handles one method and is called once for each, in id order. It reports what can be judged from
// the method and byName at once, and leaves in walk the counts and marks that CheckJavaMethods
// judges after the last method.
void CRuleEngine::CheckJavaMethod(const ClassInfo& info, const FunctionInfo& method, const MethodsByName& byName,
                                  JavaMethodWalk& walk, ViolationList& found) const {
    const int line = fields::DeclLine(method);
    const std::string& name = method.name;
    if (name == info.className) ++walk.constructors;
    walk.hasMain = walk.hasMain || name == "main";
    walk.hasSuite = walk.hasSuite || name == "suite";
    walk.hasSaveState = walk.hasSaveState || name == "onSaveInstanceState";
    if (name == "ejbCreate" || name == "ejbPostCreate") {
        walk.ejbToggle = !walk.ejbToggle;
        walk.ejbLine = line;
    }
    if (fields::Access(method) == kPublicAccess && HasBase(info, "Action")) {
        AddClassFinding(found, line, ::rules::kJavaPublicMethodInAction, name);
    }
    if (inputs.kind73Map.contains(method.id)) {
        const auto [first, last] = byName.equal_range(name);
        // The method finds itself under its own name, so its id is skipped. The first other
        // overload is enough, which gives one finding however many there are.
        for (auto it = first; it != last; ++it) {
            if (it->second->id == method.id) continue;
            AddClassFinding(found, line, ::rules::kJavaMarkedMethodOverloaded, name);
            break;
        }
    }
    CheckCallsOfSharedNames(method, byName, found);
    // Overloads share one spelling and are looked up only once. With getId, getID and GETID in
    // that order, getID is reported against getId, and GETID against both.
    if (walk.seenNames.insert(name).second) {
        const std::string upper = ToUpperText(name);
        const auto [first, last] = walk.caseIndex.equal_range(upper);
        for (auto it = first; it != last; ++it) {
            if (it->second != name) AddClassFinding(found, line, ::rules::kJavaMethodNamesDifferOnlyInCase, name + "," + it->second);
        }
        walk.caseIndex.emplace(upper, name);
    }
    // Null means that no parameter list is known, which is not the same as an empty list: the
    // checks below that depend on parameters then stay silent, and the private method message
    // shows empty brackets.
    const std::vector<std::string>* params = fields::ParamTypes(inputs.fnmList, method.id);
    const int access = fields::Access(method);
    if (access == kPrivateAccess) {
        ++walk.privateCount;
        if (!IsCalledByOtherFunction(method.id)) {
            const std::string types = params ? JoinParameterTypes(*params) : std::string();
            AddClassFinding(found, line, ::rules::kJavaUnusedPrivateMethod, "私有方法《" + name + "(" + types + ")》没有任何应用");
        }
    } else if (access == kProtectedAccess) {
        ++walk.protectedCount;
    } else if (access == kPublicAccess) {
        ++walk.publicCount;
    }
    if (params && params->empty() && name == info.className) walk.hasParameterlessConstructor = true;
    if (params && params->empty() && name == "run") walk.hasRun = true;
    // Must come before the loop, so that the method skips itself. Each pair is then met once, at
    // the earlier method: with overloads 4, 7 and 9, method 4 is compared with 7 and 9, method 7
    // with 9, and method 9 with none.
    walk.processed.insert(method.id);
    const auto [first, last] = byName.equal_range(name);
    for (auto it = first; it != last; ++it) {
        const FunctionInfo& other = *it->second;
        if (walk.processed.contains(other.id)) continue;
        const std::vector<std::string>* otherParams = fields::ParamTypes(inputs.fnmList, other.id);
        if (params && otherParams && otherParams->size() == params->size()) {
            AddClassFinding(found, line, ::rules::kJavaOverloadsWithEqualParameterCount, name);
        }
        // Needs no parameter lists, so it also applies where they are unknown; one pair can give
        // both findings.
        if (fields::Access(other) != access) AddClassFinding(found, line, ::rules::kJavaOverloadsWithDifferentAccess, name);
    }
}

ViolationList CRuleEngine::CheckJavaMethods(int classId, const std::string& className) const {
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    ViolationList found;
    const int classLine = fields::StartLine(*info);
    const std::map<int, FunctionInfo>& methods = fields::Methods(*info);
    // The limit itself is still allowed: with a threshold of 30, a class of 30 methods passes and
    // one of 31 is reported. The constructor and access counts below are compared the same way.
    if (static_cast<int>(methods.size()) > Threshold(14, 30)) {
        AddClassFinding(found, classLine, ::rules::kJavaTooManyMethods, className);
    }
    // Filled completely before the walk, because the overload checks look at methods the walk has
    // not reached yet. It points into the class's own method records, which must stay in place
    // until the walk ends.
    MethodsByName byName;
    for (const auto& [id, method] : methods) byName.emplace(method.name, &method);
    JavaMethodWalk walk;
    for (const auto& [id, method] : methods) CheckJavaMethod(*info, method, byName, walk, found);
    // The base-class rules point at the last method; a class without methods at itself.
    const int lastLine = methods.empty() ? classLine : fields::DeclLine(methods.rbegin()->second);
    if (HasBase(*info, "TestCase")) {
        if (!walk.hasMain) AddClassFinding(found, lastLine, ::rules::kJavaTestCaseWithoutMain, "main");
        if (walk.hasSuite) AddClassFinding(found, lastLine, ::rules::kJavaTestCaseWithSuite, "suite");
    }
    if (HasBase(*info, "Activity") && !walk.hasSaveState) {
        AddClassFinding(found, lastLine, ::rules::kJavaActivityStateNotSaved, "onSaveInstanceState()");
    }
    // A true toggle means at least one of the two methods was met, so ejbLine is set here and
    // names the last of them.
    if (walk.ejbToggle && HasBase(*info, "EntityBean")) {
        AddClassFinding(found, walk.ejbLine, ::rules::kJavaUnpairedEjbCreate, "ejbPostCreate");
    }
    if (walk.constructors > Threshold(18, 5)) AddClassFinding(found, classLine, ::rules::kJavaTooManyConstructors, className);
    if (walk.privateCount > Threshold(15, 20)) AddClassFinding(found, classLine, ::rules::kJavaTooManyPrivateMethods, className);
    if (walk.protectedCount > Threshold(16, 20)) {
        AddClassFinding(found, classLine, ::rules::kJavaTooManyProtectedMethods, className);
    }
    if (walk.publicCount > Threshold(17, 20)) AddClassFinding(found, classLine, ::rules::kJavaTooManyPublicMethods, className);
    if (!walk.hasParameterlessConstructor && fields::ClassFlag(*info) != 0) {
        AddClassFinding(found, classLine, ::rules::kJavaNoDefaultConstructor, className);
    }
    if ((HasBase(*info, "Thread") || HasBase(*info, "java.lang.Thread")) && !walk.hasRun) {
        AddClassFinding(found, classLine, ::rules::kJavaThreadWithoutRun, className);
    }
    return found;
}

}  // namespace app::rules
