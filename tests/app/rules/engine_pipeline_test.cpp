#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/reports/data_sets.h"
#include "app/rules/rule_engine.h"
#include "metrics/parsed_sources.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

using app::rules::CRuleEngine;
using app::rules::RuleEngineInputs;

// Unbraced bodies, unused parameters and locals, a void function with a return, a call of
// a function defined further down, several exits with setjmp, a repeated argument, an
// uncalled static function and file-level globals. Line numbers below are this text's.
const char* const kSource = R"(#include <stdlib.h>
#include <setjmp.h>

static int counter;
int shared;
int unused_global;
static int lonely;
jmp_buf env;

int later(int n);

static int helper(int x, int unused)
{
    int once = x;
    int never;
    if (x > 0)
        return once;
    else
        counter++;
    return 0;
}

void noisy(void)
{
    int i;
    for (i = 0; i < 3; i++)
        later(i);
    while (i > 0)
        i--;
    shared = i;
    return;
}

static void spare(void (*callback)(int))
{
    shared = 2;
}

int later(int n)
{
    if (n > 1) {
        exit(1);
    }
    if (setjmp(env) != 0) {
        return 1;
    }
    return n;
}

long twice(long n)
{
    return twice(n - 1) + later(n);
}

int main(int argc, char *argv[])
{
    noisy();
    counter = later(argc);
    return helper(argc, argc) + (int)twice(1) + lonely;
}
)";

// Statements without braces of every kind the reformatter marks, chained and nested.
const char* const kBranches = R"(int pick(int a, int b)
{
    int s = 0;
    if (a > 0)
        s = 1;
    else if (a < -5)
        s = 2;
    else if (a < -9)
        s = 6;
    else
        s = 3;
    while (b > 0)
        b--;
    for (; a < 3; a++)
        if (b)
            s++;
        else
            s--;
    do
        s--;
    while (s > 10);
    switch (a)
        case 1: s = 4;
    if (b > 1) {
        s = 5;
    }
    return s;
}

int main(void)
{
    int i;
    for (i = 0; i < 2; i++)
        while (i > 5)
            if (pick(i, 2))
                return 1;
    return 0;
}
)";

// The parser's violations are left out: they carry their kind, the engine's findings none.
// (owner: a function's name or "file", rule id, source line, message) of an engine finding.
using Finding = std::tuple<std::string, int, int, std::string>;

class EnginePipelineTest : public testing::Test {
protected:
    // The engine filled from the intermediate files of a single-file parse of kSource.
    bool Load(const std::string& name = "unbraced.c", const char* text = kSource) {
        const std::string source = sources.Parse(name, text);
        if (source.empty()) return false;
        const reports::RunFolders folders{"", sources.Prog(), sources.Prog()};
        const auto loader = reports::LoadFileDataSet(folders, source);
        if (!loader) return false;
        // The parser's violations, as the rule-check step reads them: its own 1100 for the
        // direct self-call of twice keeps the engine's out.
        loader->LoadVioFile(reports::GetAuxBasePath(folders, source));
        RuleEngineInputs inputs;
        app::rules::TakeLoaderTables(*loader, inputs);
        inputs.sourceFile = source;
        inputs.outputFolder = sources.Prog();
        auxBase = reports::GetAuxBasePath(folders, source);
        for (int id = 1000; id < 1410; ++id) inputs.selectedRules.emplace(id, 0);
        engine.Fill(std::move(inputs));
        return !engine.Inputs().functionMap.empty();
    }
    // The engine's own findings (the parser's carry their kind) of the file and every function.
    std::set<Finding> EngineFindings() {
        std::set<Finding> found;
        for (const auto& [line, entry] : engine.CheckFile()) {
            if (entry.kind == 0) found.emplace("file", entry.ruleId, entry.sourceLine, entry.message);
        }
        for (const auto& [id, function] : engine.Inputs().functionMap) {
            for (const auto& [line, entry] : engine.CheckFunction(id)) {
                if (entry.kind == 0) found.emplace(function.name, entry.ruleId, entry.sourceLine, entry.message);
            }
        }
        return found;
    }
    metrics_test::ParsedSources sources;
    CRuleEngine engine;
    std::string auxBase;
};

TEST_F(EnginePipelineTest, FunctionAndFileRulesOnAParsedFile) {
    ASSERT_TRUE(Load());
    // The call-order message names the callee's definition by its source line.
    const std::string laterAt = "函数定义所在行：39";
    const std::set<Finding> expected{
        {"helper", 1019, 12, "参数unused"},
        {"helper", 1022, 15, "变量never"},
        {"helper", 1076, 16, "源文件"},
        {"helper", 1007, 18, "源文件"},
        {"helper", 1077, 12, "出口所在行：17,20"},
        {"noisy", 1006, 26, ""},
        {"noisy", 1006, 28, ""},
        {"noisy", 1013, 23, "第31...行"},
        {"noisy", 1055, 27, laterAt},
        {"spare", 1019, 34, "参数callback"},
        {"later", 1077, 39, "出口所在行：42,45,47"},
        {"later", 1405, 39, "入口所在行：42,45,47,44"},
        {"main", 1103, 59, "被调用函数：helper"},
        {"file", 1022, 6, "unused_global"},
        {"file", 1057, 7, "lonely"},
        {"file", 1057, 8, "env"},
        {"file", 1243, 34, "函数：spare"},
    };
    EXPECT_EQ(EngineFindings(), expected);
}

// Braces on the line of their statement: the reformatter writes each on a line of its own,
// so formatted lines run ahead of the source's. The lines a message names are the source's,
// as the location column beside it: a reader looks them up in the file.
const char* const kShiftedLines = R"(static int callee(int n);
int first(int n) {
    int k = 0;
    if (n > 0) { k = 1; } else { k = 2; }
    if (n > 1) { k = 3; } else { k = 4; }
    return k + callee(n);
}
int lab(int n) {
    int done = 0;
    if (n > 0) { done = 1; }
    goto done;
done:
    return done;
}
int noret(int n) {
    if (n > 0) { return 1; }
}
static int callee(int n) {
    return n;
}
)";

struct MessageRow {
    int rule;
    const char* function;
    int line;             // the finding's source line
    const char* message;  // the lines it names, the source's
};

TEST_F(EnginePipelineTest, MessagesNameSourceLines) {
    ASSERT_TRUE(Load("shifted.c", kShiftedLines));
    const MessageRow rows[] = {
        {1055, "first", 6, "函数定义所在行：18"},  // callee is defined on line 18
        {1002, "lab", 9, "第9行"},  // the label done (line 12) is named like the variable of line 9, where it is placed
        {1020, "noret", 15, "15,16,17"},         // the path runs off the end at line 17
    };
    const std::set<Finding> found = EngineFindings();
    for (const MessageRow& row : rows) {
        const Finding expected{row.function, row.rule, row.line, row.message};
        EXPECT_TRUE(found.contains(expected)) << row.rule << " " << row.message << "; found:\n" << [&] {
            std::string all;
            for (const auto& [function, rule, line, message] : found) {
                if (rule == row.rule) all += function + " " + std::to_string(line) + " " + message + "\n";
            }
            return all;
        }();
    }
}

// The reformatter numbers the statements it braces, the checker lists them: each marker of
// a function must lead its rule to the line on which the reformatter wrote the keyword.
TEST_F(EnginePipelineTest, MarkersNameTheStatementsTheReformatterBraced) {
    ASSERT_TRUE(Load("branches.c", kBranches));
    const std::map<int, int> ruleOfKind{{1, 1076}, {2, 1007}, {3, 1006}, {4, 1006}, {6, 1006}, {9, 1354}, {42, 1391}};
    std::multiset<std::pair<int, int>> marked;  // (output line, rule)
    for (const MarkerRecord& marker : engine.Inputs().markerList) {
        if (ruleOfKind.contains(marker.markerKind)) marked.emplace(marker.value, ruleOfKind.at(marker.markerKind));
    }
    EXPECT_EQ(marked.size(), 13u);  // 3 if, 2 else-if, 2 else, 2 while, 2 for, do, switch
    std::multiset<std::pair<int, int>> found;
    for (const auto& [id, function] : engine.Inputs().functionMap) {
        for (const auto& [line, entry] : engine.CheckFunction(id)) {
            if (std::set<int>{1076, 1007, 1006, 1354, 1391}.contains(entry.ruleId)) found.emplace(line, entry.ruleId);
        }
    }
    EXPECT_EQ(found, marked);
}

// Member functions written without a return type (old code relying on implicit int): the
// path rule names the first path that runs off the end, and only there.
const char* const kNoReturnType = R"(class Gauge
{
public:
    level(int x)
    {
        if (x > 2) {
            return;
        }
        x++;
    }
    always(int x)
    {
        if (x > 2) {
            return;
        }
        return;
    }
};
)";

TEST_F(EnginePipelineTest, PathRuleNamesThePathThatRunsOffTheEnd) {
    ASSERT_TRUE(Load("gauge.cpp", kNoReturnType));
    const std::string flo = platform::ReadFile(auxBase + ".flo").value_or("");
    std::map<std::string, std::vector<std::string>> messages;  // function name -> 1020 messages
    for (const auto& [id, function] : engine.Inputs().functionMap) {
        for (const auto& [line, entry] : engine.CheckFunction(id)) {
            if (entry.ruleId != 1020) continue;
            EXPECT_EQ(line, function.declStartLine);
            messages[function.name].push_back(entry.message);
        }
    }
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(messages["level"].size(), 1u);
    // The path's lines, in order, from the body to the statement after the if.
    std::vector<int> lines;
    std::stringstream text(messages["level"][0]);
    for (std::string item; std::getline(text, item, ',');) lines.push_back(std::stoi(item));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << messages["level"][0];
    // Source lines: level's head is line 4, always's line 11.
    EXPECT_GT(lines.front(), 4);
    EXPECT_LT(lines.back(), 11);
    // The rule reads the paths only.
    EXPECT_EQ(platform::ReadFile(auxBase + ".flo").value_or(""), flo);
}

// Functions that return a value: the path rule names each one that control can leave
// through its end, as a compiler warns that control reaches the end of a non-void
// function; an endless loop, a call that never returns or a return on every path leaves
// none, main may run off its end, and a void function has no value to return. A function
// without a return type that returns a value returns an int; one that returns none is
// rule 1209's.
const char* const kReturnPaths = R"(#include <stdlib.h>
int halfway(int a)
{
    if (a) {
        return 1;
    }
}

int switched(int a)
{
    switch (a) {
    case 1:
        return 1;
    case 2:
        return 2;
    }
}

int looping(int a)
{
    while (1) {
        if (a > 3) {
            return a;
        }
        a++;
    }
}

int repeating(int a)
{
    do {
        if (a > 3) {
            return a;
        }
        a++;
    } while (1);
}

int forever(int a)
{
    for (;;) {
        if (a > 3) {
            return a;
        }
    }
}

int aborting(int a)
{
    if (a) {
        return 1;
    }
    abort();
}

int leaving(int a)
{
    switch (a) {
    case 1:
        return 2;
    default:
        exit(3);
    }
}

int everywhere(int a)
{
    if (a) {
        return 1;
    }
    return 2;
}

static const char *named(int a)
{
    if (a) {
        return "a";
    }
}

int breaking(int a)
{
    while (1) {
        if (a > 3) {
            break;
        }
        a++;
    }
}

implicit(int a)
{
    if (a) {
        return 1;
    }
}

valueless(int a)
{
    a++;
}

static UNKNOWN_INLINE void macroed(int a)
{
    if (a) {
        return;
    }
    a++;
}

static void nothing(int a)
{
    if (a) {
        return;
    }
    a++;
}

int main(void)
{
    nothing(2);
}
)";

TEST_F(EnginePipelineTest, PathRuleNamesEveryFunctionThatRunsOffItsEnd) {
    ASSERT_TRUE(Load("returns.c", kReturnPaths));
    std::set<std::string> named;
    for (const auto& [id, function] : engine.Inputs().functionMap) {
        for (const auto& [line, entry] : engine.CheckFunction(id)) {
            if (entry.ruleId == 1020) named.insert(function.name);
        }
    }
    EXPECT_EQ(named, (std::set<std::string>{"halfway", "switched", "named", "breaking", "implicit"}));
}

}  // namespace KELVO_TEST_UNIT
