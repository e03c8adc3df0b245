#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "app/reports/data_sets.h"
#include "app/rules/rule_engine.h"
#include "metrics/parsed_sources.h"
#include "rules_test_folder.h"

namespace KELVO_TEST_UNIT {

using app::rules::CRuleEngine;
using app::rules::RuleEngineInputs;

// Classes with public, protected, private and static members, a private base, friends
// that do and do not read private attributes, a free function named like a method, an
// undefined declaration, a method nobody calls, an attribute only constructors use, a
// class without an open method and an abstract class with a public constructor. Members
// used and called in method bodies are written qualified (Counter::start,
// Counter::Twice()); plain and this-> names are tied to the member as well.
const char* const kClasses = R"(static int instances;
int total;

class Base {
public:
    virtual ~Base() {}
};

class Shape {
public:
    Shape();
    virtual double Area() const;
    int total;
};

Shape::Shape()
{
}

double Shape::Area() const
{
    return 0.0;
}

class Counter : private Base {
public:
    Counter();
    Counter(int s);
    static int Made();
    void reset();
    int Value() const;
    void Missing(int a, char b);
    friend void Print(const Counter& c);
    friend int Peek(const Counter& c);
protected:
    void Grow();
    int level;
private:
    int Twice() const;
    int start;
    int origin;
    int unused;
    char* name;
    int ready = 0;
    int step;
};

Counter::Counter()
{
    Counter::start = 0;
    Counter::origin = 0;
    instances = instances + 1;
}

Counter::Counter(int s)
{
    Counter::start = s;
}

int Counter::Made()
{
    return instances;
}

void Counter::reset()
{
    Counter::origin = 1;
}

int Counter::Value() const
{
    return Counter::Twice();
}

void Counter::Grow()
{
    Counter::level = 1;
    Counter::step = 2;
}

int Counter::Twice() const
{
    return 2;
}

void Print(const Counter& c)
{
    c.Value();
}

int Peek(const Counter& c)
{
    return c.unused;
}

int Value()
{
    return 1;
}

class Quiet {
    int hidden;
    void Work();
};

class Tool {
public:
    Tool();
    virtual int Run() const = 0;
};

void Quiet::Work()
{
    Work();
}
)";

// (class name, rule id, message) of an engine finding.
using Finding = std::tuple<std::string, int, std::string>;

class ClassPipelineTest : public testing::Test {
protected:
    void SetUp() override {
        const std::string source = sources.Parse("classes.cpp", kClasses);
        ASSERT_FALSE(source.empty());
        const reports::RunFolders folders{"", sources.Prog(), sources.Prog()};
        const auto loader = reports::LoadFileDataSet(folders, source);
        ASSERT_TRUE(loader);
        RuleEngineInputs inputs;
        app::rules::TakeLoaderTables(*loader, inputs);
        inputs.fileKind = 101;
        inputs.appFolder = rules_testing::ShippedDataFolder();
        for (int id = 1000; id < 1410; ++id) inputs.selectedRules.emplace(id, 0);
        // Limits of 0 let every count rule show.
        for (int key = 10; key <= 18; ++key) inputs.thresholds[key] = 0;
        engine.Fill(std::move(inputs));
        ASSERT_EQ(engine.Inputs().classMap.size(), 5u);
    }
    // The engine's findings (the parser's carry their kind) of every class.
    std::multimap<int, Finding> ClassFindings() {
        std::multimap<int, Finding> found;  // class id -> finding
        for (const auto& [key, info] : engine.Inputs().classMap) {
            for (const auto& [line, entry] : engine.CheckCppClass(info.classId)) {
                if (entry.kind == 0) found.emplace(info.classId, Finding{info.className, entry.ruleId, entry.message});
            }
        }
        return found;
    }
    metrics_test::ParsedSources sources;
    CRuleEngine engine;
};

TEST_F(ClassPipelineTest, EveryClassRuleShows) {
    std::set<int> rules;
    std::set<Finding> findings;
    for (const auto& [id, finding] : ClassFindings()) {
        rules.insert(std::get<1>(finding));
        findings.insert(finding);
    }
    for (int rule : {1258, 1362, 1327, 1328, 1329, 1330, 1337, 1244, 1081, 1078, 1086, 1335, 1331, 1332, 1333,
                     1334, 1336, 1355, 1367, 1079, 1338, 1343, 1080, 1082, 1407}) {
        EXPECT_TRUE(rules.contains(rule)) << rule;
    }
    const std::set<Finding> expected{
        {"Shape", 1337, "total"},
        {"Counter", 1362, "private"},
        {"Counter", 1258, "reset"},
        {"Counter", 1244, "Made"},
        {"Counter", 1367, "instances"},
        {"Counter", 1086, "私有属性[start]仅仅在构造函数中使用"},
        {"Counter", 1335, "Grow"},
        {"Counter", 1078, "私有属性[unused]没有任何应用"},
        {"Counter", 1080, "声明的方法Missing(int,char)没有实现"},
        {"Counter", 1082, "类外函数<Value>与方法同名"},
        {"Counter", 1407, "Print"},
        {"Counter", 1343, "name"},
        {"Quiet", 1338, "Quiet"},
        {"Quiet", 1079, "私有方法《Work()》没有任何应用"},
        {"Tool", 1355, "Tool"},
    };
    for (const Finding& finding : expected) {
        EXPECT_TRUE(findings.contains(finding)) << std::get<0>(finding) << " " << std::get<1>(finding) << " "
                                                << std::get<2>(finding);
    }
    // Written by a constructor and reset: two methods. Read by a friend: no 1407. Given
    // its value where declared: no 1343. Called by Value: used.
    for (const Finding& absent : {Finding{"Counter", 1086, "私有属性[origin]仅仅在构造函数中使用"},
                                  Finding{"Counter", 1407, "Peek"}, Finding{"Counter", 1343, "ready"},
                                  Finding{"Counter", 1079, "私有方法《Twice()》没有任何应用"},
                                  Finding{"Shape", 1080, "声明的方法Area()没有实现"},
                                  Finding{"Shape", 1355, "Shape"}, Finding{"Tool", 1080, "声明的方法Run()没有实现"}}) {
        EXPECT_FALSE(findings.contains(absent)) << std::get<1>(absent) << " " << std::get<2>(absent);
    }
}

// The name a class-rule message carries, for the rules whose message names a member.
std::string MemberNamed(int rule, const std::string& message) {
    auto between = [&](const std::string& open, const std::string& close) {
        const auto from = message.find(open);
        const auto to = message.find(close, from == std::string::npos ? 0 : from + open.size());
        if (from == std::string::npos || to == std::string::npos) return std::string("?");
        return message.substr(from + open.size(), to - from - open.size());
    };
    switch (rule) {
    case 1078:
    case 1086: return between("[", "]");
    case 1079: return between("《", "(");
    case 1080: return between("的方法", "(");
    case 1082: return between("<", ">");
    case 1258:
    case 1335:
    case 1337:
    case 1244:
    case 1081:
    case 1343: return message;
    default: return {};
    }
}

// Every attribute or method a class-rule message names belongs to the class whose section
// holds the message.
TEST_F(ClassPipelineTest, NamesInMessagesAreMembersOfTheirClass) {
    int checked = 0;
    for (const auto& [classId, finding] : ClassFindings()) {
        const auto& [className, rule, message] = finding;
        const std::string member = MemberNamed(rule, message);
        if (member.empty()) continue;
        const ClassInfo info = engine.GetClassInfoById(classId);
        std::set<std::string> members;
        for (const VariantData& attribute : info.memberVars) members.insert(attribute.name);
        for (const auto& [name, declaration] : info.methodDecls) members.insert(name);
        for (const auto& [id, method] : info.memberFunctions) members.insert(method.name);
        EXPECT_TRUE(members.contains(member)) << className << " " << rule << " " << message;
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

}  // namespace KELVO_TEST_UNIT
