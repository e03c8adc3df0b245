// The class records of C++ sources, read back through the loader as the class rules read
// them: which class owns each function definition, the virtual kind of each declaration,
// which classes are abstract, the members and their static flags and initial values, and
// which variable each use in a method names. One small source a row.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/loader/flow_data_loader.h"
#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"

namespace KELVO_TEST_UNIT {

using pipeline_test::LoadRun;

// A variable as the rules see it: its owning class ("" none), kind, static flag and
// initial value.
struct Variable {
    std::string owner;
    // The rows expect 1 for a variable of the file and 5 for a class member; Variables() drops
    // kinds 2 and 3 before any comparison.
    int kind = 0;
    bool isStatic = false;
    // Holds the text after the equals sign, such as "7" or "nullptr". A brace initialiser is not
    // kept: the rows expect an empty string for "int c{1}".
    std::string initialValue;

    // Compares all four fields, so a row must state the whole record even when it is about one of
    // them.
    bool operator==(const Variable&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints both records when a comparison
// fails. The quotes make an empty initial value visible, as in {Box kind 5 = ''}.
std::ostream& operator<<(std::ostream& out, const Variable& v) {
    return out << "{" << v.owner << " kind " << v.kind << (v.isStatic ? " static" : "") << " = '" << v.initialValue
               << "'}";
}

// How strictly a member is checked differs. Owners, declaration kinds and calls are checked for
// the listed names; variables and member uses, once a row lists any, must be complete; the
// abstract classes are compared in full for every row, listed or not.
struct ClassCase {
    const char* name;
    const char* text;
    // The members after the text default to empty, so a case names only what it checks.
    std::map<std::string, std::string> functionOwners = {};  // function -> class name ("" free)
    // The rows show the other two values as well: 1 for a method that is not virtual and 2 for a
    // virtual one that is not pure.
    std::map<std::string, int> declarationKinds = {};        // "Class::name" -> virtual kind (3 pure)
    std::set<std::string> abstractClasses = {};              // every other class is not abstract
    std::map<std::string, Variable> variables = {};          // "Class::name" or name -> the record
    // Per function, the names of the class members its uses name (resolved to a member).
    std::map<std::string, std::multiset<std::string>> memberUses = {};
    // A vector, so the callees must match in the order of the call records, repeats included.
    std::map<std::string, std::vector<std::string>> calls = {};  // per function, the functions it calls
};

// Rows rely on the aggregate's field order, with {} holding the place of a check they skip. In the
// row about abstract bases, Still inherits Area unimplemented and stays abstract, while Square
// defines it and Declared merely declares an override; neither of those is abstract, since a
// declared override is enough. The pure destructor of Shape does not make them abstract either,
// because a derived class gets its own destructor implicitly.
const ClassCase kCases[] = {
    {"inline and out-of-class methods of a nested class",
     "class Outer {\n public:\n  class Inner {\n   public:\n    int g() { return 1; }\n    int k();\n  };\n"
     "  int f() { return 2; }\n};\nint Outer::Inner::k() { return 3; }\n",
     {{"g", "Inner"}, {"k", "Inner"}, {"f", "Outer"}},
     {{"Inner::k", 1}},
     {},
     {},
     {}},
    {"a method of a class in a namespace defined with the namespace as qualifier",
     "namespace ns {\nclass C {\n public:\n  int f();\n};\n}\nint ns::C::f() { return 1; }\n",
     {{"f", "C"}},
     {{"C::f", 1}},
     {},
     {},
     {}},
    {"pure virtual methods after their qualifiers",
     "class A {\n public:\n  A();\n  virtual ~A() = 0;\n  virtual void f() const = 0;\n"
     "  virtual int g(int x) const noexcept = 0;\n  virtual void h() override = 0;\n  virtual void k() const;\n};\n",
     {},
     {{"A::~A", 3}, {"A::f", 3}, {"A::g", 3}, {"A::h", 3}, {"A::k", 2}, {"A::A", 1}},
     {"A"},
     {},
     {}},
    {"abstract through a base until every pure method is defined",
     "class Shape {\n public:\n  virtual double Area() const = 0;\n  virtual ~Shape() = 0;\n};\n"
     "class Still : public Shape {\n public:\n  int n() { return 1; }\n};\n"
     "class Square : public Still {\n public:\n  double Area() const override { return 1.0; }\n};\n"
     "class Declared : public Shape {\n public:\n  double Area() const override;\n};\n",
     {{"n", "Still"}, {"Area", "Square"}},
     {},
     {"Shape", "Still"},
     {},
     {}},
    {"static members, their definitions and a compile-time assertion in the body",
     "class Counter {\n public:\n  static int count;\n  static const int limit = 3;\n  int plain;\n"
     "  static Counter* self;\n  static_assert(sizeof(int) >= 2, \"int\");\n};\n"
     "int Counter::count = 7;\nCounter* Counter::self = nullptr;\nint total = 1;\n",
     {},
     {},
     {},
     {{"Counter::count", {"Counter", 5, true, "7"}},
      {"Counter::limit", {"Counter", 5, true, "3"}},
      {"Counter::plain", {"Counter", 5, false, ""}},
      {"Counter::self", {"Counter", 5, true, "nullptr"}},
      {"total", {"", 1, false, "1"}}},
     {}},
    {"pointers to member function and to data member as members",
     "class NativeArray {\n public:\n  int size;\n  void (NativeArray::*clone)(const int*, int);\n"
     "  int NativeArray::*field;\n  static int (NativeArray::*pick)(int);\n};\n",
     {},
     {},
     {},
     {{"NativeArray::size", {"NativeArray", 5, false, ""}},
      {"NativeArray::clone", {"NativeArray", 5, false, ""}},
      {"NativeArray::field", {"NativeArray", 5, false, ""}},
      {"NativeArray::pick", {"NativeArray", 5, true, ""}}},
     {}},
    {"brace-initialised declarators of a class and of the file",
     "class S {\n public:\n  int c{1}, d{2};\n};\nint v{1}, w{2};\n",
     {},
     {},
     {},
     {{"S::c", {"S", 5, false, ""}}, {"S::d", {"S", 5, false, ""}}, {"v", {"", 1, false, ""}}, {"w", {"", 1, false, ""}}},
     {}},
    {"a class annotated by a macro left unexpanded before its name",
     "class EXPORT_API Box {\n public:\n  int Get() { return 1; }\n  int size;\n};\n"
     "class Last final {\n public:\n  int Put() { return 2; }\n};\n",
     {{"Get", "Box"}, {"Put", "Last"}},
     {},
     {},
     {{"Box::size", {"Box", 5, false, ""}}},
     {}},
    {"members named plainly, through this and through a base in methods",
     "class Base {\n protected:\n  int level;\n};\n"
     "class Box : public Base {\n public:\n  int Get();\n  int Sum(int n) { return n + this->size + size; }\n"
     "  void Set(int size) { this->size = size; }\n private:\n  int size;\n};\n"
     "int Box::Get() { return size + level; }\nint size = 4;\nint Free() { return size; }\n",
     {{"Get", "Box"}, {"Sum", "Box"}, {"Set", "Box"}, {"Free", ""}},
     {},
     {},
     {},
     // Set's plain size is its parameter; Free's is the global.
     {{"Sum", {"size", "size"}}, {"Set", {"size"}}, {"Get", {"size", "level"}}}},
    {"methods called plainly and through this",
     "class Box {\n public:\n  int Get() { return 1; }\n  int Put() { return 2; }\n"
     "  int Both() { return Get() + this->Put(); }\n  int Out();\n};\nint Box::Out() { return Get(); }\n",
     {{"Both", "Box"}, {"Out", "Box"}},
     {},
     {},
     {},
     {},
     {{"Both", {"Get", "Put"}}, {"Out", {"Get"}}}},
};

// Loads one run's records once and offers them as containers keyed by name, since the ids are
// given by the run and a row cannot state them.
class ClassRecords {
public:
    explicit ClassRecords(const std::string& auxBase) {
        loader.LoadAll(auxBase);
        // Must follow LoadAll, which fills the class map. The key is the record's own classId, the
        // number that function, declaration and variable records refer to.
        for (const auto& [id, info] : loader.GetClassMap()) classNames[info.classId] = info.className;
    }
    // An id without a class record gives an empty string, the value the rows use for a free
    // function.
    std::string ClassName(int classId) const {
        const auto found = classNames.find(classId);
        return found == classNames.end() ? std::string() : found->second;
    }
    // Keyed by the bare name, so a later function of the same name replaces an earlier one. A row
    // that checks owners therefore needs distinct names among its definitions.
    std::map<std::string, std::string> FunctionOwners() const {
        std::map<std::string, std::string> owners;
        for (const auto& [id, function] : loader.GetFunctionMap()) owners[function.name] = ClassName(function.classId);
        return owners;
    }
    std::map<std::string, int> DeclarationKinds() const {
        std::map<std::string, int> kinds;
        for (const auto& [name, declaration] : loader.GetFdeMap()) {
            // intCol18 is the field that carries the virtual kind. A declaration outside any class
            // gets a key that starts with "::".
            kinds[ClassName(declaration.classId) + "::" + name] = declaration.intCol18;
        }
        return kinds;
    }
    std::set<std::string> AbstractClasses() const {
        std::set<std::string> names;
        for (const auto& [id, info] : loader.GetClassMap()) {
            if (info.isAbstract == 1) names.insert(info.className);
        }
        return names;
    }
    // An owner id that is not positive, or that has no class record, leaves the bare name, so a
    // global and a member of the same name keep separate keys: "size" and "Box::size".
    std::string VariableKey(const VariantData& v) const {
        const std::string owner = v.ownerTypeId > 0 ? ClassName(v.ownerTypeId) : std::string();
        return owner.empty() ? v.name : owner + "::" + v.name;
    }
    std::map<std::string, Variable> Variables() const {
        std::map<std::string, Variable> variables;
        for (const auto& [id, v] : loader.GetVariantMap()) {
            if (v.kind == 2 || v.kind == 3) continue;  // parameters and locals
            const std::string owner = v.ownerTypeId > 0 ? ClassName(v.ownerTypeId) : std::string();
            // emplace keeps the first record for a key and ignores later ones, so the size
            // compared by the test counts distinct keys, not records.
            variables.emplace(VariableKey(v), Variable{owner, v.kind, v.isStatic, v.defaultVal});
        }
        return variables;
    }
    // The call records (.fui), which the class rules read: member calls are among them.
    std::map<std::string, std::vector<std::string>> Calls() const {
        std::map<int, std::string> names;
        for (const auto& [id, function] : loader.GetFunctionMap()) names[id] = function.name;
        std::map<std::string, std::vector<std::string>> calls;
        for (const auto& [id, call] : loader.GetFuiMap()) {
            // A caller id without a function record is grouped under an empty name. A callee that
            // has no entry in names becomes "?", so an unresolved call shows up in the comparison
            // instead of vanishing.
            calls[names[call.clientFunSeq]].push_back(names.contains(call.serverFunSeq) ? names[call.serverFunSeq] : "?");
        }
        return calls;
    }
    // Joins each use to its variable by varId and to its function by funSeq. For Sum, "n +
    // this->size + size" gives {"size", "size"}: both forms resolve to the member and the multiset
    // keeps the repeat, while the parameter n is left out.
    std::map<std::string, std::multiset<std::string>> MemberUses() const {
        std::map<int, std::string> functionNames;
        for (const auto& [id, function] : loader.GetFunctionMap()) functionNames[id] = function.name;
        const auto variables = loader.GetVariantMap();
        std::map<std::string, std::multiset<std::string>> uses;
        for (const auto& [function, use] : loader.GetVarUseMap()) {
            const auto variable = variables.find(use.varId);
            // Drops uses whose variable has no record or no owning class. That is why Free, which
            // names the global size, has no entry in the result.
            if (variable == variables.end() || variable->second.ownerTypeId <= 0) continue;
            uses[functionNames[use.funSeq]].insert(variable->second.name);
        }
        return uses;
    }

private:
    CFlowDataLoader loader;
    // Class id to class name, filled by the constructor and read through ClassName().
    std::map<int, std::string> classNames;
};

// Runs the pipeline on each row's source, then loads what it wrote and compares. A failed ASSERT
// ends the whole test, later rows included, whereas a failed EXPECT lets the remaining checks go
// on.
TEST(ClassRecords, ReadBackAsTheClassRulesReadThem) {
    for (const ClassCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop so that a row gets its own run, and every row can use the same
        // source name.
        LoadRun run;
        const std::string source = run.Write("src/a.cc", c.text);
        Pipeline pipeline;
        // Run returns 1 on success; without that there are no records worth comparing.
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
        EXPECT_EQ(pipeline.GetPassOvers().count, 0);
        const ClassRecords records(pipeline.GetUnit().auxBase);

        const auto owners = records.FunctionOwners();
        for (const auto& [function, owner] : c.functionOwners) {
            // Checked first because at() throws on a missing key, which would hide the name that
            // was not found.
            ASSERT_TRUE(owners.contains(function)) << function;
            EXPECT_EQ(owners.at(function), owner) << function;
        }
        const auto kinds = records.DeclarationKinds();
        for (const auto& [declaration, kind] : c.declarationKinds) {
            ASSERT_TRUE(kinds.contains(declaration)) << declaration;
            EXPECT_EQ(kinds.at(declaration), kind) << declaration;
        }
        // A compile-time assertion is no declaration of a method.
        for (const auto& [declaration, kind] : kinds) EXPECT_EQ(declaration.find("static_assert"), std::string::npos);
        // Outside any condition, so a row with an empty set also asserts that none of its classes
        // is abstract.
        EXPECT_EQ(records.AbstractClasses(), c.abstractClasses);

        const auto variables = records.Variables();
        for (const auto& [name, expected] : c.variables) {
            ASSERT_TRUE(variables.contains(name)) << name;
            EXPECT_EQ(variables.at(name), expected) << name;
        }
        // Together with the lookups above, equal sizes mean there is no unexpected variable. The
        // static member row lists five, so a sixth, for instance one made out of the
        // static_assert, would fail.
        if (!c.variables.empty()) {
            EXPECT_EQ(variables.size(), c.variables.size());
        }

        const auto uses = records.MemberUses();
        for (const auto& [function, names] : c.memberUses) {
            const auto found = uses.find(function);
            // A function without recorded uses is compared as an empty multiset, so the failure
            // prints the names that were expected.
            EXPECT_EQ(found == uses.end() ? std::multiset<std::string>{} : found->second, names) << function;
        }
        // The reverse direction: once a row lists member uses, a function with uses that the row
        // does not name is a failure.
        for (const auto& [function, names] : uses) {
            if (!c.memberUses.empty()) {
                EXPECT_TRUE(c.memberUses.contains(function)) << function;
            }
        }
        const auto calls = records.Calls();
        // Checks the listed callers alone; calls recorded for other functions are not looked at.
        for (const auto& [function, callees] : c.calls) {
            const auto found = calls.find(function);
            EXPECT_EQ(found == calls.end() ? std::vector<std::string>{} : found->second, callees) << function;
        }
    }
}

}  // namespace KELVO_TEST_UNIT
