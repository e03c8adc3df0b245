#pragma once
// CRuleEngine: the model-level rule check of one source file. It answers, per function,
// file, class and namespace, with the findings of its own rules and the parser's recorded
// violations of the selected rules, as a list keyed by formatted line (one line's entries
// in the order found). Nothing is written or shown.
//
// One source per group of rules: rule_engine.cpp (entries), rule_engine_filters.cpp (the
// parser violations passed on), rule_engine_recursion.cpp (1100), rule_engine_classes.cpp
// (class entries), rule_engine_function_rules.cpp (the language dispatchers),
// rule_engine_cpp_first_group.cpp and rule_engine_cpp_second_group.cpp (the C/C++ function
// rules), rule_engine_return_paths.cpp (1020), rule_engine_file_rules.cpp (the file rules),
// rule_engine_class_attributes.cpp, rule_engine_class_methods.cpp, rule_engine_class_origin.cpp
// (declared methods, free functions and the class library list), rule_engine_friends.cpp and
// rule_engine_shared_class_rules.cpp (the C++ class rules), rule_engine_java_functions.cpp,
// rule_engine_java_classes.cpp and rule_engine_java_methods.cpp (the Java rules, reading the
// records through java_record_fields.h), rule_engine_lookups.cpp (shared lookups);
// marked_statements.h finds the statements the reformatter's markers name.
//
// Rule 1020 (a path that runs off a function without a return) enumerates the function's
// paths on a pathwork flow object, made at the first function that needs it; the object
// leaves the file's .flo as the metric step wrote it.
//
// Every entry returns only entries of selected rules, the engine's own findings included.
// An engine finding with the rule id and formatted line of a parser violation the same
// entry passes on is not added: the checker already records a direct self-call as 1100
// (and a prototype without return type as 1209), and one fault must count once.
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/rules/class_rule_index.h"
#include "app/rules/marked_statements.h"
#include "app/rules/rule_engine_index.h"
#include "app/rules/rule_engine_inputs.h"
#include "model/rules/rule_registry.h"

class CControlFlow;

namespace app::rules {

// Violations by formatted line, ascending; one line's entries in insertion order.
using ViolationList = std::multimap<int, ViolationEntry>;
using Findings = std::vector<ViolationEntry>;

// A finding that carries the line, the rule id and the text only (source line and file name
// left unset).
inline ViolationEntry PlainFinding(int line, ::rules::RuleId rule, std::string message) {
    ViolationEntry entry;
    entry.line = line;
    entry.ruleId = rule.Number();
    entry.message = std::move(message);
    return entry;
}

inline constexpr int kFunctionLengthKey = 21;
inline constexpr int kDefaultFunctionLengthLimit = 200;

// Variable kinds of the variable records.
inline constexpr int kGlobalKind = 1;
inline constexpr int kParameterKind = 2;
inline constexpr int kLocalKind = 3;

// Access codes of members, methods and base classes.
inline constexpr int kPublicAccess = 5;
inline constexpr int kPrivateAccess = 6;
inline constexpr int kProtectedAccess = 7;

// Virtual kind of a pure virtual method declaration.
inline constexpr int kPureVirtual = 3;

// Friend declaration id -> id of the function outside the class that defines it (0: none).
using FriendDefinitionMap = std::map<int, int>;

// Files a class-rule finding: the class rules set only the line, the rule id and the text.
void AddClassFinding(ViolationList& list, int line, ::rules::RuleId rule, std::string message);
// Inserts every entry of `from`, in its order, under its line.
void MergeFindings(ViolationList& into, const ViolationList& from);
// The text with the letters a to z made upper case; every other byte as it was.
std::string ToUpperText(std::string text);
// Parameter type texts joined by "," ("" for none), as the class rules' messages show them.
std::string JoinParameterTypes(const std::vector<std::string>& types);

// Builds one entry's list: knows the parser violations the entry passes on before anything
// is added, so that an engine finding repeating one of them is left out wherever it comes.
class EntryCollector {
public:
    EntryCollector(const Findings& passedOn, const std::map<int, int>& selectedRules);
    void AddParserViolations(const Findings& found);
    // Adds engine findings of selected rules, leaving out any with the rule id and line of a
    // passed-on one.
    void AddEngineFindings(const Findings& found);
    void AddEngineFindings(const ViolationList& found);
    ViolationList Take() { return std::move(list); }

private:
    void AddEngineFinding(const ViolationEntry& entry);

    const std::map<int, int>& selectedRules;
    ViolationList list;
    std::set<std::pair<int, int>> parserKeys;  // (rule id, formatted line)
};

class CRuleEngine {
public:
    CRuleEngine();
    CRuleEngine(CRuleEngine&&) noexcept;
    CRuleEngine& operator=(CRuleEngine&&) noexcept;
    ~CRuleEngine();

    // Takes the file's tables; the entries then answer from them.
    void Fill(RuleEngineInputs value);
    const RuleEngineInputs& Inputs() const { return inputs; }
    void SetFileKind(int kind) { inputs.fileKind = kind; }

    // ---- Entry points ----------------------------------------------------------------
    ViolationList CheckFunction(int functionId);
    ViolationList CheckFile();
    ViolationList CheckNamespace(int namespaceId) const;
    // Reads the class library list first, so it is not const.
    ViolationList CheckCppClass(int classId);
    ViolationList CheckJavaClass(int classId) const;

    // ---- Parts of the entries --------------------------------------------------------
    // The selected kind-39 parser violations with start <= line <= end; an unknown source
    // line (-1) is looked up.
    Findings GetFunctionParserViolations(int startLine, int endLine) const;
    // The selected parser violations of the file-level map, unchanged, then those of the
    // first map on a line outside every function that no class or namespace section takes:
    // ordinary, struct and union kinds, the namespace kind whose scope is no namespace, the
    // class kind outside every class (an unknown source line looked up).
    Findings GetFileParserViolations() const;
    // The selected kind-12 parser violations with start <= line <= end.
    Findings GetClassParseViolations(int startLine, int endLine) const;
    Findings CheckCppFunction(int functionId, int startLine, int endLine);
    Findings CheckJavaFunction(int functionId, int startLine, int endLine) const;
    Findings CheckRecursion(int functionId, int startLine);
    // Whether the callee lists lead from `fromId` to `targetId`; marks what it explores in
    // the visited set, which CheckRecursion empties.
    bool ReachesFunction(int targetId, int fromId);
    NamespaceInfo GetNamespaceRecord(int namespaceId) const;

    // ---- C/C++ function rules, first group (each returns its new findings) -----------
    Findings CheckLabelNames(int startLine, int endLine) const;   // 1002
    Findings CheckLoopMarkers(int functionId) const;              // 1006
    Findings CheckVariableUse(int functionId) const;              // 1019, 1022, 1361, 1084
    Findings CheckIfMarkers(int functionId) const;                // 1076
    Findings CheckElseMarkers(int functionId) const;              // 1007
    Findings CheckElseIfMarkers(int functionId) const;            // 1391
    Findings CheckSwitchMarkers(int functionId) const;            // 1354
    Findings CheckVoidReturn(int functionId) const;               // 1013
    Findings CheckNoReturnStatement(int functionId) const;        // 1029
    Findings CheckCallOrder(int functionId) const;                // 1055
    Findings CheckBasicKnots(int functionId, int startLine) const;  // 1050

    // ---- C/C++ function rules, second group -------------------------------------------
    Findings CheckParamTypeMatch(int functionId) const;             // 1054
    Findings CheckReturnTypeMatch(int functionId) const;            // 1053
    Findings CheckMainSignature(int functionId) const;              // 1142, 1237
    Findings CheckMissingReturn(int functionId);                    // 1209, 1020
    Findings CheckRepeatedArguments(int functionId) const;          // 1103
    Findings CheckMarkedLines(int startLine, int endLine) const;    // 1254
    Findings CheckComplexity(int functionId, int startLine) const;  // 1099
    Findings CheckExitPoints(int functionId) const;                 // 1077, 1405

    // ---- Java function rules (java_record_fields.h names the fields they read) ----------
    Findings CheckJavaVariables(int functionId) const;  // 1211, 1190, 1132, 1009, 1010
    Findings CheckJavaCtorCalls(int functionId) const;  // 1209
    // A copy of the function's record; an empty record with id 0 when the table lacks it.
    FunctionInfo GetFunctionInfoById(int functionId) const;

    // ---- File rules ----------------------------------------------------------------------
    Findings CheckFileLength() const;          // 1238, 1239 (Java 3040, 3041)
    Findings CheckUnextendedClasses() const;   // 1130
    Findings CheckHiddenMethods() const;       // 1142
    Findings CheckUncalledFunctions() const;   // 1004, 1243, 1097
    // Whether no other file can call the function (1243): in C a static function; in C++ a
    // static free function or one in an unnamed namespace, never a member.
    bool HasInternalLinkage(const FunctionInfo& function) const;
    bool IsInUnnamedNamespace(int namespaceId) const;
    Findings CheckGlobalVariables() const;     // 1057, 1022, 1256, 1389

    // ---- C++ class rules (each returns its findings by formatted line) ------------------
    // Reads Cppclass.dat of the program folder into the two library name sets, which only
    // grow; a missing file leaves them as they are.
    void LoadClassLibraries();
    const std::set<std::string>& StlClassNames() const { return stlClassNames; }
    const std::set<std::string>& MfcClassNames() const { return mfcClassNames; }
    // 1327-1330, 1337, 1244, 1081, 1078, 1086, 1335. The class is the one of that id; the
    // name is what the messages and the constructor test use.
    ViolationList CheckCppClassAttributes(const std::string& className, int classId) const;
    // 1331-1334, 1336, 1355, 1367, 1079, 1338, 1343.
    ViolationList CheckCppClassMethods(int classId, const std::string& className) const;
    ViolationList CheckUnimplementedMethods(int classId, const std::string& className) const;  // 1080
    // 1082: a method is tied to its class by the function's class id.
    ViolationList CheckFreeFunctionNames(int classId, const std::string& className) const;
    ViolationList CheckFriendFunctions(int classId, const std::string& className,
                                       FriendDefinitionMap friends) const;  // 1407
    // The member an expression selects next to its object (a.b -> b, p->q->r -> q,
    // x.f(1) -> f, a.m[2] -> m); "" for anything else or a text the parser cannot read.
    static std::string GetMemberNameOfExpr(const std::string& expression);
    // 1244 for the attributes and method declarations of the class that are static.
    ViolationList CheckStaticMembers(int classId, const std::string& className) const;
    // Whether an attribute must get a value: a pointer, an array, or a type that is neither
    // a container nor a known class.
    bool NeedsInitialising(const VariantData& attribute) const;

    // ---- Java class rules: the class is the one of that id; the name is what the messages
    // and the constructor tests use ----------------------------------------------------------
    // 3055-3058, 1506, 3067, 1005, 1214, 1181, 1121, 3005, 1025,
    // 1503, 1223.
    ViolationList CheckJavaAttributes(int classId, const std::string& className) const;
    // 3059-3063, 1537, 1437, 1439, 1446, 1131, 1212, 1221, 3074, 3075, 1583, 1558, 1001, 1249.
    ViolationList CheckJavaMethods(int classId, const std::string& className) const;
    // 1084: a local variable of a method named like an attribute of the method's class.
    ViolationList CheckLocalHidesAttribute(int classId, const std::string& className) const;

    // ---- Lookups shared with the class rules ----------------------------------------------
    // The variable of that number; an unknown number gives an empty record numbered -1.
    VariantData GetVariant(int variableNumber) const;
    // The name of the first class of the class map with that id; "" when none.
    std::string GetClassNameById(int classId) const;
    // A copy of that class; an empty record (class id 0) when none.
    ClassInfo GetClassInfoById(int classId) const;

    int PathCount() const { return pathCount; }

private:
    // Rule 1020: the first enumerated path of the function that ends without a return and
    // that control can take.
    Findings CheckLackReturnPath(const FunctionInfo& function);
    // What tells a path control cannot take: the lines of the function's calls that never
    // return, and the steps (head line, line after the loop) that leave a loop whose
    // condition is constantly true.
    struct PathJudge {
        std::set<int> noReturnLines;
        std::set<std::pair<int, int>> endlessExits;
        // The edge from the last handler of a try past it: an exception no handler takes
        // leaves the function, it does not run on after the try.
        std::set<std::pair<int, int>> unhandledExits;
    };
    PathJudge MakePathJudge(const FunctionInfo& function) const;
    bool IsTakenPath(const PathJudge& judge, const std::vector<int>& lines) const;
    // A finding of the engine's own rules, with source line and file of `lookupLine`.
    ViolationEntry MakeFinding(int line, ::rules::RuleId rule, std::string message, int lookupLine) const;
    // A formatted line as the source line a message names: a reader looks it up in the file.
    int SourceLineOf(int formattedLine) const;
    Findings CheckFunctionLength(int startLine, int endLine) const;
    // The function's length in the lines of the file it is written in (last line minus
    // first), or in formatted lines when the line map does not place both in one file.
    long long FunctionLineSpan(int startLine, int endLine) const;
    // The lines of the comments that the line map places in the file itself.
    long long OwnCommentLineCount() const;
    ViolationEntry FileFinding(::rules::RuleId rule, std::string message) const;
    int Threshold(int key, int defaultValue) const;
    bool IsSelected(int ruleId) const { return inputs.selectedRules.contains(ruleId); }
    bool IsSelected(::rules::RuleId rule) const { return IsSelected(rule.Number()); }
    // The first class of the class map whose id is `classId`, or null.
    const ClassInfo* FindClass(int classId) const;
    // The function's record; the rules are only called for ids of the function table.
    const FunctionInfo* FindFunction(int functionId) const;
    // Entry functionId - 1 of the name list, or null outside it.
    const FunNameData* FindFunctionName(int functionId) const;
    // The name of the class a member function belongs to; "" outside any class.
    std::string OwnerClassName(const FunctionInfo& function) const;
    // A constructor or a destructor: it has no return type, so no return to miss (1020, 1029).
    bool IsConstructorOrDestructor(const FunctionInfo& function) const;
    // (C++) A result type that is void in every instantiation, written through enable_if
    // (std::enable_if_t<C, void>, std::enable_if_t<C>) or after specifiers (constexpr void):
    // no return to miss (1020, 1029).
    bool ReturnsVoidInCpp(const FunctionInfo& function) const;
    // The first prototype of that name outside any class, or null.
    const FunDeclData* FindFreePrototype(const std::string& name) const;
    // One finding per marker of the block types whose construct lies strictly inside the
    // function, in marker order.
    Findings CheckMarkers(int functionId, std::initializer_list<int> blockTypes, ::rules::RuleId rule) const;
    // Parts of the Java method check.
    struct JavaMethodWalk;
    using MethodsByName = std::multimap<std::string, const FunctionInfo*>;
    void CheckJavaMethod(const ClassInfo& info, const FunctionInfo& method, const MethodsByName& byName,
                         JavaMethodWalk& walk, ViolationList& found) const;
    void CheckCallsOfSharedNames(const FunctionInfo& method, const MethodsByName& byName, ViolationList& found) const;
    // Parts of the C++ class check.
    ViolationList CheckMethodNames(int classId, FriendDefinitionMap& friends) const;  // 1258
    void FindFriendDefinitions(int classId, FriendDefinitionMap& friends) const;
    ViolationList CheckBaseClassAccess(const ClassInfo& info) const;  // 1362
    void CheckPrivateAttributeUse(const VariantData& attribute, const ClassInfo* info,
                                  const std::string& className, ViolationList& found) const;
    void CollectConstructorWrites(int functionId, std::set<int>& written, ViolationList& found) const;
    bool IsCalledByOtherFunction(int functionId) const;
    bool IsMethodImplemented(const FunDeclData& declaration, const std::vector<int>& namesakes) const;
    bool ReadsPrivateAttribute(int functionId, int classId,
                               const std::map<std::string, VariantData>& attributes) const;
    bool IsJava() const { return inputs.fileKind == CFlowDataLoader::kFileKindJava; }
    // Java code declares every method in a class, so Java tables always hold class records.
    // A .java source read as C yields none; its columns mean other things, so the Java
    // function rules would compare unrelated numbers on it.
    bool HasJavaTables() const { return !inputs.classMap.empty(); }
    EntryCollector Collector(const Findings& passedOn) const { return EntryCollector(passedOn, inputs.selectedRules); }

    RuleEngineInputs inputs;
    int pathCount = 0;
    std::unique_ptr<CControlFlow> flow;  // made by the first function rule 1020 examines
    std::set<int> visitedFunctions;
    MarkedStatements markedStatements;  // built from the inputs by Fill
    RuleEngineIndex index;              // built from the inputs by Fill
    ClassRuleIndex classIndex;          // built from the inputs by Fill
    std::set<std::string> stlClassNames;  // from Cppclass.dat; never cleared
    std::set<std::string> mfcClassNames;
    // Texts keyed by formatted line, read by rule 1254 and the uncalled-function rule's
    // last step; nothing in the system fills them yet.
    std::map<int, std::string> markedLines;
};

}  // namespace app::rules
