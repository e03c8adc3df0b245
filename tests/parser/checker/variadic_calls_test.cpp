// The arguments of library and variadic calls: the argument class of each C library name,
// which argument variables a call reads and which it writes (printf family, scanf family,
// string and memory functions, free, gets), variadic arguments, and functions of the file
// passed as arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "parser/checker/expression_test_util.h"
#include "parser/checker/stmt/lib_functions.h"

namespace KELVO_TEST_UNIT {

namespace {

using expr_test::ExpressionRun;

constexpr int kUseWrite = 0;
constexpr int kUseRead = 1;
constexpr int kUseMarkedWrite = 10;
constexpr int kUseVariadic = 11;

VariantData Local(int id, const std::string& name, const std::string& type, const std::string& prefix = "") {
    VariantData v;
    v.id = id;
    v.name = name;
    v.kind = 3;
    v.funSeq = 1;
    v.ownerTypeId = -1;
    v.intCol36 = -1;
    v.typeText = type;
    v.prefix = prefix;
    return v;
}

FunNameData Definition(int ordinal, const std::string& name) {
    FunNameData f;
    f.ordinal = ordinal;
    f.name = name;
    return f;
}

// Inside function 1 ("f", brace depth 2, statement line 9, innermost block on line 7),
// with the locals n, x, y, c, a pointer p, buffers buf and src, a stream out and a format
// fmt; the file defines cmp (2) and other (3).
class CallRun : public ExpressionRun {
public:
    CallRun() {
        checker.SetCurrentFunction(1, "f");
        checker.SetFunctionIndexForWalk(1);
        checker.SetNestingDepthForWalk(2);
        checker.Statements().SetControlStatementLine(9);
        checker.PushBlockLineForWalk(0);
        checker.PushBlockLineForWalk(7);
        const char* ints[] = {"n", "x", "y", "c"};
        int id = 0;
        for (const char* name : ints) checker.AddVariableRecord(Local(++id, name, "int"));
        checker.AddVariableRecord(Local(++id, "p", "char", "*"));
        checker.AddVariableRecord(Local(++id, "buf", "char", "*"));
        checker.AddVariableRecord(Local(++id, "src", "char", "*"));
        checker.AddVariableRecord(Local(++id, "out", "FILE", "*"));
        checker.AddVariableRecord(Local(++id, "fmt", "char", "*"));
        checker.SetFunNameTable({Definition(1, "f"), Definition(2, "cmp"), Definition(3, "other")});
    }
    // (variable name, use kind) of every use record, in the order they were made.
    std::vector<std::pair<std::string, int>> Uses() const {
        std::vector<std::pair<std::string, int>> out;
        std::map<int, std::pair<std::string, int>> byOrdinal;
        for (const auto& [key, use] : checker.GetVariableUseTable()) byOrdinal[use.id] = {use.text2, use.useType};
        for (const auto& [ordinal, use] : byOrdinal) out.push_back(use);
        return out;
    }
    void Library(const std::string& name, const std::string& arguments) {
        checker.Statements().CheckLibFunctionUse(arguments.empty() ? nullptr : Parse(arguments), name, std::string());
    }
    void Variadic(const std::string& name, const std::string& arguments) {
        checker.Statements().CheckVariadicArgs(arguments.empty() ? nullptr : Parse(arguments), name, std::string());
    }
};

using Uses = std::vector<std::pair<std::string, int>>;

TEST(VariadicCalls, ArgumentClassesOfLibraryNames) {
    struct Case {
        int argumentClass;
        std::vector<const char*> names;
    } cases[] = {
        {1, {"scanf"}},
        {2, {"fscanf", "sscanf"}},
        {3, {"frexp", "modf", "tmpnam", "fputc", "fputs", "putc", "fgetpos", "fsetpos", "rewind", "clearerr",
             "fwrite", "putw"}},
        {4, {"fprintf", "sprintf", "vprintf", "vsprintf", "fgets", "fseek", "memcpy", "memmove", "strcpy",
             "strncpy", "strcat", "strncat", "memset", "getcwd", "_getcwd", "setjmp"}},
        {5, {"free", "fclose"}},
        {6, {"itoa", "read", "_read"}},
        {8, {"gets"}},
        {0, {"vfprintf", "chdir", "mkdir", "rmdir", "_chdir", "_mkdir", "_rmdir", "printf", "qsort", "Scanf",
             "STRCPY", "Free", "scanf_s", "", "gets "}},
    };
    for (const auto& c : cases) {
        for (const char* name : c.names) EXPECT_EQ(ClassifyLibFunction(name), c.argumentClass) << name;
    }
}

TEST(VariadicCalls, LibraryArgumentsAreReadOrWrittenByClass) {
    struct Case {
        const char* name;
        const char* arguments;
        Uses uses;
    } cases[] = {
        // printf family
        {"printf", "\"%d %d\\n\", n, x", {{"n", kUseRead}, {"x", kUseRead}}},
        {"printf", "fmt, n", {{"fmt", kUseRead}, {"n", kUseRead}}},
        {"fprintf", "out, \"%d\", n", {{"out", kUseMarkedWrite}, {"n", kUseRead}}},
        {"sprintf", "buf, fmt, src", {{"buf", kUseMarkedWrite}, {"fmt", kUseRead}, {"src", kUseRead}}},
        {"vprintf", "fmt, p", {{"fmt", kUseMarkedWrite}, {"p", kUseRead}}},
        {"vfprintf", "out, fmt, p", {{"out", kUseRead}, {"fmt", kUseRead}, {"p", kUseRead}}},
        // scanf family: the format is read, the variables behind it written
        {"scanf", "\"%d %d\", &x, &y", {{"&x", kUseMarkedWrite}, {"&y", kUseMarkedWrite}}},
        {"scanf", "fmt, &x", {{"fmt", kUseRead}, {"&x", kUseMarkedWrite}}},
        {"sscanf", "src, fmt, &n", {{"src", kUseRead}, {"fmt", kUseRead}, {"&n", kUseMarkedWrite}}},
        // strings, memory, streams
        {"strcpy", "buf, src", {{"buf", kUseMarkedWrite}, {"src", kUseRead}}},
        {"memset", "0, c, n", {{"c", kUseRead}, {"n", kUseRead}}},
        {"fputc", "c, out", {{"c", kUseRead}, {"out", kUseRead}, {"out", kUseMarkedWrite}}},
        {"fputs", "src", {{"src", kUseRead}, {"src", kUseMarkedWrite}}},  // one argument is also the last
        {"read", "n, buf, x", {{"n", kUseRead}, {"buf", kUseMarkedWrite}, {"x", kUseRead}}},
        {"read", "n", {{"n", kUseRead}}},
        {"free", "p", {{"p", kUseRead}, {"p", kUseMarkedWrite}}},
        {"free", "p, x", {{"p", kUseRead}, {"p", kUseMarkedWrite}}},  // a second argument is not looked at
        {"fclose", "0", {}},
        {"gets", "buf", {{"buf", kUseMarkedWrite}}},
        {"qsort", "buf, n", {{"buf", kUseRead}, {"n", kUseRead}}},
        {"Strcpy", "buf, src", {{"buf", kUseRead}, {"src", kUseRead}}},
        {"printf", "", {}},
        {"strcpy", "x + y, src", {{"src", kUseRead}}},  // an operator consumes its operands
    };
    for (const auto& c : cases) {
        CallRun run;
        run.Library(c.name, c.arguments);
        EXPECT_EQ(run.Uses(), c.uses) << c.name << '(' << c.arguments << ')';
        // Every argument's record is removed, except the buffer that gets writes.
        const std::size_t kept = std::string(c.name) == "gets" ? 1u : 0u;
        EXPECT_EQ(run.checker.GetOperandStack().size(), kept) << c.name << '(' << c.arguments << ')';
        EXPECT_TRUE(run.checker.GetFunctionUseTable().empty()) << c.name;
    }
}

TEST(VariadicCalls, WritesThroughArgumentsAreMarkedAndLinked) {
    CallRun run;
    run.Check("y = 1");  // an earlier write of this function, before the call
    run.Library("strcpy", "buf, src");
    std::vector<VarUseData> uses;
    for (const auto& [key, use] : run.checker.GetVariableUseTable()) uses.push_back(use);
    ASSERT_EQ(uses.size(), 3u);
    const VarUseData& write = uses[1];
    EXPECT_EQ(write.text2, "buf");
    EXPECT_EQ(write.useType, kUseMarkedWrite);
    EXPECT_EQ(write.funSeq, 1);
    EXPECT_TRUE(write.intList.empty());  // the write before the argument is no source of it
    EXPECT_EQ(run.checker.GetLatestVarUseNumber(), write.id);
    EXPECT_EQ(uses[2].text2, "src");
    EXPECT_EQ(uses[2].useType, kUseRead);
}

TEST(VariadicCalls, TheDeferUseFlagHoldsOnlyWhileAnArgumentIsChecked) {
    CallRun run;
    // A write inside the argument is left to the call check: rule 1229, no write record.
    run.Library("strcpy", "x = n, src");
    const std::vector<int> rules = run.RuleIds();
    EXPECT_EQ(std::count(rules.begin(), rules.end(), 1229), 1);
    for (const auto& [name, kind] : run.Uses()) EXPECT_NE(kind, kUseWrite) << name;
    // After the call a write records again.
    run.Check("y = 2");
    const Uses uses = run.Uses();
    ASSERT_FALSE(uses.empty());
    EXPECT_EQ(uses.back(), (std::pair<std::string, int>{"y", kUseWrite}));
}

TEST(VariadicCalls, VariadicArgumentsAreRecordedAsSuch) {
    struct Case {
        const char* arguments;
        Uses uses;
    } cases[] = {
        {"\"%d %s\", n, p", {{"n", kUseVariadic}, {"p", kUseVariadic}}},
        {"fmt, &x", {{"fmt", kUseVariadic}, {"&x", kUseVariadic}}},
        {"1, 2", {}},
        {"n", {{"n", kUseVariadic}}},
        {"cmp", {{"cmp", kUseWrite}}},  // a function named as a value: its pointer-to-function use
        {"", {}},
    };
    for (const auto& c : cases) {
        CallRun run;
        run.Variadic("my_printf", c.arguments);
        EXPECT_EQ(run.Uses(), c.uses) << c.arguments;
        for (const auto& [key, use] : run.checker.GetVariableUseTable()) {
            EXPECT_EQ(use.ptToFunSeq, use.text2 == "cmp" ? 2 : 0) << c.arguments << ' ' << use.text2;
        }
        EXPECT_TRUE(run.checker.GetOperandStack().empty()) << c.arguments;
        EXPECT_TRUE(run.checker.GetFunctionUseTable().empty()) << c.arguments;
    }
}

TEST(VariadicCalls, FunctionsOfTheFilePassedAsArgumentsAreCalls) {
    CallRun run;
    run.checker.SetCurrentLine(12);
    run.Library("qsort", "buf, n, 4, cmp");
    run.Library("atexit", "cmp");
    run.Library("signal", "2, other");
    run.Library("memcpy", "cmp, other");  // a class of its own: no calls
    run.Library("qsort", "unknown, _x, 3");

    const auto& calls = run.checker.GetFunctionUseTable();
    ASSERT_EQ(calls.size(), 3u);
    const int expectedCallee[] = {2, 2, 3};
    int index = 0;
    for (const auto& [number, use] : calls) {
        EXPECT_EQ(number, index + 1);
        EXPECT_EQ(use.id, index + 1);
        EXPECT_EQ(use.clientFunSeq, 1);
        EXPECT_EQ(use.clientFunName, "f");
        EXPECT_EQ(use.serverFunSeq, expectedCallee[index]);
        EXPECT_EQ(use.serverFunName, expectedCallee[index] == 2 ? "cmp" : "other");
        EXPECT_EQ(use.intCol12, 9);
        EXPECT_EQ(use.callLine, 1);
        EXPECT_EQ(use.intCol24, 2);
        EXPECT_EQ(use.intCol42, -1);
        EXPECT_EQ(use.intCol36, -1);
        EXPECT_EQ(use.intCol48, 2);
        EXPECT_EQ(use.intCol54, 7);
        EXPECT_TRUE(use.textItems.empty());
        ++index;
    }
    // Each function once in the caller's list, in the order of its first pass.
    EXPECT_EQ(run.checker.GetCalleeListText(), "2,3");
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
