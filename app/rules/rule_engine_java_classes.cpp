// The class entry of a Java file and its attribute rules: equals without hashCode, calls of
// an undefined toString, then the attribute, method, local-variable and static-member
// checks. Every check works on the class of the id it is given: of two classes of one name
// each is checked as itself.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/rules/java_record_fields.h"
#include "app/rules/rule_engine.h"
#include "core/types/type_info.h"

namespace app::rules {

namespace fields = java_fields;

namespace {

// Non-final static attributes a class may have before each further one is reported.
constexpr int kNonFinalStaticLimit = 2;

// The whole text must match: java.sql.Connection is accepted, PooledConnection is not.
bool IsConnectionType(const std::string& type) { return type == "Connection" || type == "java.sql.Connection"; }

// The short name matches whatever package it comes from, as only the text is compared.
bool IsLoggerType(const std::string& type) {
    CTypeInfo types;
    return type == "Logger" || types.TypeTextsEqual(type, "java.util.logging.Logger");
}

// How the methods of the class use one private attribute.
struct PrivateUse {
    // Stays false when no method of the class itself uses the attribute; uses from other classes
    // are not searched.
    bool used = false;
    bool modified = false;
    // Starts true and is cleared by the first use outside a constructor, so it means something
    // only when used is true.
    bool constructorOnly = true;
    // Keyed by id, so three uses in one method count once while two overloads of one name count as
    // two.
    std::map<int, std::string> methods;  // method id -> name
};

// Counts that run over the whole class.
struct AttributeCounts {
    int nonFinalStatics = 0;
    int privateCount = 0;
    int protectedCount = 0;
    int publicCount = 0;
    // These point into the attribute list that CheckJavaAttributes holds, in list order, and serve
    // only during that call.
    std::vector<const VariantData*> loggers;
};

}  // namespace

// Gathers the engine's own findings for the class first, then joins them with those the parser
// recorded on the class's lines. An unknown id gives an empty list.
ViolationList CRuleEngine::CheckJavaClass(int classId) const {
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    ViolationList found;
    std::map<std::string, const FunctionInfo*> equalsOrHash;  // the first method of each name
    bool definesToString = false;
    for (const auto& [id, method] : fields::Methods(*info)) {
        if (method.name == "equals" || method.name == "hashCode") equalsOrHash.emplace(method.name, &method);
        if (method.name == "toString") definesToString = true;
    }
    // Only two names can be keys, so a size of one means that one of the pair is missing,
    // whichever it is. Two equals overloads without hashCode still give size one and a single
    // finding, at the first overload.
    if (equalsOrHash.size() == 1) {
        const FunctionInfo& only = *equalsOrHash.begin()->second;
        AddClassFinding(found, fields::DeclLine(only), ::rules::kJavaEqualsWithoutHashCode, only.name);
    }
    // Call records are matched by the class of the caller and the called name, so calls made from
    // other classes of the file are passed over. A call whose caller is not in the function table
    // is skipped.
    if (!definesToString) {
        for (const auto& [number, call] : inputs.fuiMap) {
            const FunctionInfo* caller = FindFunction(call.clientFunSeq);
            if (!caller || fields::ClassId(*caller) != info->classId || call.serverFunName != "toString") continue;
            AddClassFinding(found, fields::CallLine(call), ::rules::kJavaToStringCalledNotDefined, "toString");
        }
    }
    const std::string& className = info->className;
    MergeFindings(found, CheckJavaAttributes(classId, className));
    MergeFindings(found, CheckJavaMethods(classId, className));
    MergeFindings(found, CheckLocalHidesAttribute(classId, className));
    MergeFindings(found, CheckStaticMembers(classId, className));

    // The parser's records carry over by line range and class kind, not by class id, so the range
    // must be that of this very class.
    const Findings parserViolations = GetClassParseViolations(fields::StartLine(*info), fields::EndLine(*info));
    EntryCollector collector = Collector(parserViolations);
    collector.AddParserViolations(parserViolations);
    collector.AddEngineFindings(found);
    return collector.Take();
}

namespace {

// Walks the class's methods and, for each, the use records stored under its id, keeping those that
// name the attribute. One pass answers all the questions of CheckPrivateJavaAttribute.
PrivateUse FindPrivateUse(const ClassInfo& info, const VariantData& attribute,
                          const std::multimap<int, VarUseData>& varUseMap) {
    PrivateUse result;
    for (const auto& [methodId, method] : fields::Methods(info)) {
        const auto [first, last] = varUseMap.equal_range(methodId);
        for (auto it = first; it != last; ++it) {
            if (it->second.varId != attribute.id) continue;
            result.used = true;
            result.methods.emplace(methodId, method.name);
            // A constructor is recognised by bearing the class's name.
            if (method.name != info.className) result.constructorOnly = false;
            // One write anywhere is enough, in a constructor too.
            if (fields::Writes(it->second)) result.modified = true;
        }
    }
    return result;
}

void CheckPrivateJavaAttribute(const ClassInfo& info, const VariantData& attribute,
                               const std::multimap<int, VarUseData>& varUseMap, ViolationList& found) {
    const PrivateUse use = FindPrivateUse(info, attribute, varUseMap);
    const int line = fields::Line(attribute);
    // With "private int limit = 5;" and no later write, the attribute is reported; a single
    // assignment in any method prevents it. An attribute without an initial value is never taken
    // for a constant.
    if (!fields::InitialValue(attribute).empty() && !fields::IsFinal(attribute) && !use.modified) {
        AddClassFinding(found, line, ::rules::kJavaConstantNotFinal, "私有常量[" + attribute.name + "]没有定义成final");
    }
    // Must be tested before constructorOnly, which is still true for an attribute without uses.
    if (!use.used) {
        AddClassFinding(found, line, ::rules::kJavaUnusedPrivateAttribute, "私有属性[" + attribute.name + "]没有任何应用");
    } else if (use.constructorOnly) {
        AddClassFinding(found, line, ::rules::kJavaPrivateAttributeUsedOnlyInConstructors,
                        "私有属性[" + attribute.name + "]仅仅在构造函数中使用");
    }
    // Independent of the tests above: an attribute used in a single constructor gets this finding
    // as well as the previous one. The message names the method, not the attribute.
    if (use.methods.size() == 1) AddClassFinding(found, line, ::rules::kJavaPrivateAttributeUsedByOneMethod, use.methods.begin()->second);
}

}  // namespace

ViolationList CRuleEngine::CheckJavaAttributes(int classId, const std::string& className) const {
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    ViolationList found;
    // Findings about counts concern the class as a whole and are placed on its first line; the
    // others go to the attribute's line.
    const int classLine = fields::StartLine(*info);
    // Rule 1503 compares with the attributes of the first base class when the file has it.
    std::set<std::string> baseAttributeNames;
    bool compareWithBase = false;
    // The base is looked up by name among the classes of this file, and the first match in table
    // order is taken. Without a match the comparison is left out.
    if (!info->baseClasses.empty()) {
        for (const auto& [id, candidate] : inputs.classMap) {
            if (candidate.className != info->baseClasses.begin()->first) continue;
            for (const VariantData& attribute : fields::Attributes(candidate)) baseAttributeNames.insert(attribute.name);
            compareWithBase = true;
            break;
        }
    }
    const std::vector<VariantData>& attributes = fields::Attributes(*info);
    // The limit itself is still allowed: with a limit of 30, the 31st attribute causes the
    // finding.
    if (static_cast<int>(attributes.size()) > Threshold(10, 30)) {
        AddClassFinding(found, classLine, ::rules::kJavaTooManyAttributes, className);
    }
    AttributeCounts counts;
    for (const VariantData& attribute : attributes) {
        const int line = fields::Line(attribute);
        const bool isStatic = fields::IsStatic(attribute);
        if (attribute.kind == kPublicAccess) AddClassFinding(found, line, ::rules::kJavaPublicAttribute, attribute.name);
        if (isStatic && IsConnectionType(fields::Type(attribute))) {
            AddClassFinding(found, line, ::rules::kJavaStaticConnection, attribute.name);
        }
        if (isStatic && fields::ClassFlag(*info) != 0) {
            AddClassFinding(found, line, ::rules::kJavaStaticAttributeInFlaggedClass, attribute.name);
        }
        if (IsLoggerType(fields::Type(attribute))) counts.loggers.push_back(&attribute);
        // The counter comes last in the condition, so it rises only for static attributes that are
        // not final. With four of them, the third and the fourth are each reported.
        if (isStatic && !fields::IsFinal(attribute) && ++counts.nonFinalStatics > kNonFinalStaticLimit) {
            AddClassFinding(found, line, ::rules::kJavaTooManyNonFinalStatics, "非final型static成员变量数多于2个");
        }
        // An attribute with none of these three access kinds enters only the total checked above.
        if (attribute.kind == kPrivateAccess) {
            ++counts.privateCount;
            CheckPrivateJavaAttribute(*info, attribute, inputs.varUseMap, found);
        } else if (attribute.kind == kProtectedAccess) {
            ++counts.protectedCount;
        } else if (attribute.kind == kPublicAccess) {
            ++counts.publicCount;
        }
        // Names alone are compared, so a different type does not prevent the finding.
        if (compareWithBase && baseAttributeNames.contains(attribute.name)) {
            AddClassFinding(found, line, ::rules::kJavaAttributeHidesBaseAttribute, attribute.name);
        }
    }
    // The counts are complete only after the loop, so these limits cannot be tested inside it.
    if (counts.privateCount > Threshold(11, 20)) AddClassFinding(found, classLine, ::rules::kJavaTooManyPrivateAttributes, className);
    if (counts.protectedCount > Threshold(12, 20)) {
        AddClassFinding(found, classLine, ::rules::kJavaTooManyProtectedAttributes, className);
    }
    if (counts.publicCount > Threshold(13, 20)) AddClassFinding(found, classLine, ::rules::kJavaTooManyPublicAttributes, className);
    // Starts at the second logger, as one is allowed: three loggers give two findings, and none or
    // one gives nothing.
    for (std::size_t i = 1; i < counts.loggers.size(); ++i) {
        AddClassFinding(found, fields::Line(*counts.loggers[i]), ::rules::kJavaSeveralLoggers, counts.loggers[i]->name);
    }
    return found;
}

// The class's functions are those whose class id names it (the function record carries
// no class name). The message keeps the whole variable name.
ViolationList CRuleEngine::CheckLocalHidesAttribute(int classId, const std::string&) const {
    const ClassInfo* info = FindClass(classId);
    if (!info) return {};
    // Holds only the attributes the class declares itself, not those of its base class.
    std::set<std::string> attributeNames;
    for (const VariantData& attribute : fields::Attributes(*info)) attributeNames.insert(attribute.name);
    // Collected beforehand, so that each variable of the file needs one lookup instead of a walk
    // over the functions.
    std::set<int> methods;
    for (const auto& [id, function] : inputs.functionMap) {
        if (fields::ClassId(function) == info->classId) methods.insert(id);
    }
    ViolationList found;
    for (const auto& [id, variable] : inputs.variantMap) {
        // Parameters have a kind of their own and are passed over, so a setter whose parameter is
        // named like the attribute is not reported.
        if (variable.kind != kLocalKind || !methods.contains(fields::OwnerFunctionId(variable))) continue;
        if (!attributeNames.contains(variable.name)) continue;
        AddClassFinding(found, fields::Line(variable), ::rules::kLocalNamedLikeAttribute,
                        "局部变量<" + variable.name + ">与属性同名");
    }
    return found;
}

}  // namespace app::rules
