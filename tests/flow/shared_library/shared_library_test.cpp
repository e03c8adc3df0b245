// libpathwork.so as a caller links it: its dynamic symbol table offers CControlFlow's members
// and nothing else, and an object of the class loads a parsed source through the library's
// own code.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "flow/control_flow_access.h"
#include "flow_fixture.h"

namespace KELVO_TEST_UNIT {

namespace {

// One loop: two paths, the body once and the loop skipped.
const char* const kCountSource =
    "int count(int n)\n"
    "{\n"
    "    int i = 0;\n"
    "    while (i < n)\n"
    "    {\n"
    "        i++;\n"
    "    }\n"
    "    return i;\n"
    "}\n";

using Access = CControlFlowAccess;

const std::string kLibrary = std::string(KELVO_PROGRAM_DIR) + "/libpathwork.so";

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

TEST(PathworkLibrary, ExportsOnlyTheClassMembers) {
    const std::string symbols = Output("nm -D --defined-only -C '" + kLibrary + "' 2>&1");
    std::size_t members = 0;
    std::size_t start = 0;
    while (start < symbols.size()) {
        std::size_t end = symbols.find('\n', start);
        if (end == std::string::npos) end = symbols.size();
        const std::string line = symbols.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // "ADDRESS TYPE NAME": the name starts after the second blank.
        const std::size_t name = line.find(' ', line.find(' ') + 1);
        ASSERT_NE(name, std::string::npos) << line;
        EXPECT_EQ(line.compare(name + 1, 14, "CControlFlow::"), 0) << line;
        ++members;
    }
    // The constructors, destructors, settings, load step, slice and lookups at least.
    EXPECT_GT(members, 30u) << symbols;
    for (const char* member : {"CControlFlow::Init()", "CControlFlow::AddOneDataObject(int)",
                               "CControlFlow::GetFunInfoByLine(int)", "CControlFlow::operator=",
                               "CControlFlow::GetSpecPathUltimateConStr(int, int, int&, int*, int*, char*)",
                               "CControlFlow::DealPointerOper", "CControlFlow::GetObjPropUltimatStr",
                               "CControlFlow::GetLoopBlockByForcedExitNode(int, int)"}) {
        EXPECT_NE(symbols.find(member), std::string::npos) << member;
    }
}

TEST(PathworkLibrary, LoadsAParsedSourceThroughTheLibrary) {
    // This program reaches CControlFlow only through the shared library.
    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    EXPECT_NE(mapped.find("libpathwork.so"), std::string::npos);

    flow_testing::ParsedSources sources;
    const std::string base = sources.Parse("src/count.c", kCountSource);
    ASSERT_FALSE(base.empty());
    CControlFlow flow;
    EXPECT_EQ(Access::LoadSourceTables(flow, sources.Source("src/count.c").c_str(), "", sources.Prog().c_str()), base);
    const FunctionInfo count = Access::GetFunInfoBySeq(flow, 1);
    EXPECT_EQ(count.name, "count");
    EXPECT_EQ(Access::GetFunInfoByLine(flow, count.endLine - 1), count);
    EXPECT_EQ(Access::GetFunInfoByLine(flow, count.endLine + 5), FunctionInfo{});
    ASSERT_EQ(Access::Tables(flow).whileList.size(), 1u);
    const WhileData loop = Access::Tables(flow).whileList[0];
    EXPECT_EQ(loop.funSeq, 1);
    EXPECT_EQ(Access::GetWhileByBeginLine(flow, loop.beginLine), loop);
    CControlFlow copy(flow);
    EXPECT_EQ(Access::GetWhileByStartLine(copy, loop.startLine), loop);
    EXPECT_EQ(copy.GetFunNodeCount(), 0);
}

TEST(PathworkLibrary, EnumeratesPathsThroughTheLibrary) {
    flow_testing::ParsedSources sources;
    const std::string base = sources.Parse("src/count.c", kCountSource);
    ASSERT_FALSE(base.empty());
    CControlFlow flow;
    // The loop's body once, then the loop skipped.
    EXPECT_EQ(flow.GetAllFunPath(nullptr, sources.Source("src/count.c").c_str(), sources.Prog().c_str(), 1, 0), 2);
    EXPECT_GT(flow.GetFunNodeCount(), 0);
    EXPECT_EQ(flow.GetPathNodeCount(1), 2);
    EXPECT_EQ(flow_testing::ReadFile(sources.Prog() + "/auxfiles/fun_node.dat").size(), 2u * 24u + 1u);
    EXPECT_FALSE(flow_testing::ReadFile(base + ".flo").empty());
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
