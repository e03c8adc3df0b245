// Slices of sources parsed by the pipeline: each function gets exactly what the file-wide
// tables give it (the slice built from the function's share equals the one built from the
// whole tables), and missing, empty or cut intermediate files give empty tables and slices.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/control_flow_access.h"
#include "flow/slice/base_data.h"
#include "flow_fixture.h"
#include "tests/support/whole_table_slice.h"

namespace KELVO_TEST_UNIT {

namespace {

using Access = CControlFlowAccess;

// Three functions; the second holds every kind of statement the C parser records, the
// third nests loops with breaks and continues, and a goto leaves them.
const char* const kSource =
    "#include <stdlib.h>\n"
    "int first(int x)\n"
    "{\n"
    "    return x + 1;\n"
    "}\n"
    "int second(int x)\n"
    "{\n"
    "    int y = 0;\n"
    "    if (x > 3)\n"
    "    {\n"
    "        y = 1;\n"
    "    }\n"
    "    else if (x > 2)\n"
    "    {\n"
    "        y = 2;\n"
    "    }\n"
    "    else if (x > 1)\n"
    "    {\n"
    "        y = 3;\n"
    "    }\n"
    "    else\n"
    "    {\n"
    "        y = 4;\n"
    "    }\n"
    "    switch (y)\n"
    "    {\n"
    "    case 1:\n"
    "        y = 5;\n"
    "        break;\n"
    "    default:\n"
    "        break;\n"
    "    }\n"
    "    do\n"
    "    {\n"
    "        y--;\n"
    "    } while (y > 0);\n"
    "    if (y < 0)\n"
    "    {\n"
    "        exit(1);\n"
    "    }\n"
    "    return y;\n"
    "}\n"
    "int third(int n)\n"
    "{\n"
    "    int i;\n"
    "    int s = 0;\n"
    "    for (i = 0; i < n; i++)\n"
    "    {\n"
    "        while (s < i)\n"
    "        {\n"
    "            s++;\n"
    "            if (s == 7)\n"
    "            {\n"
    "                goto done;\n"
    "            }\n"
    "            if (s == 5)\n"
    "            {\n"
    "                continue;\n"
    "            }\n"
    "            break;\n"
    "        }\n"
    "    }\n"
    "done:\n"
    "    return s;\n"
    "}\n";

// The function tables are reached through pointers, so they are dereferenced to compare contents
// and not addresses. EXPECT rather than ASSERT lets one run report each table that differs,
// labelled with the function id. A table left out of this list could differ without failing a
// test.
void ExpectSameSlice(const CBaseData& a, const CBaseData& b, int id) {
    const pathwork::SliceTables& x = a.InspectTables();
    const pathwork::SliceTables& y = b.InspectTables();
    EXPECT_EQ(*x.functions, *y.functions) << id;
    EXPECT_EQ(x.ifs, y.ifs) << id;
    EXPECT_EQ(x.elseIfs, y.elseIfs) << id;
    EXPECT_EQ(x.elses, y.elses) << id;
    EXPECT_EQ(x.switches, y.switches) << id;
    EXPECT_EQ(x.cases, y.cases) << id;
    EXPECT_EQ(x.fors, y.fors) << id;
    EXPECT_EQ(x.whiles, y.whiles) << id;
    EXPECT_EQ(x.dos, y.dos) << id;
    EXPECT_EQ(x.breaks, y.breaks) << id;
    EXPECT_EQ(x.returns, y.returns) << id;
    EXPECT_EQ(x.exits, y.exits) << id;
    EXPECT_EQ(x.gotos, y.gotos) << id;
    EXPECT_EQ(x.labels, y.labels) << id;
    EXPECT_EQ(x.continues, y.continues) << id;
    EXPECT_EQ(x.syncs, y.syncs) << id;
}

// Parses kSource and loads its statement tables anew for each test. A fatal failure in SetUp keeps
// the test body from running, so the bodies can rely on three loaded functions.
class ParsedSlices : public ::testing::Test {
protected:
    void SetUp() override {
        base = sources.Parse("src/three.c", kSource);
        ASSERT_FALSE(base.empty());
        Access::LoadStatementTables(flow, base);
        ASSERT_EQ(Access::Tables(flow).Functions().size(), 3u);
    }

    flow_testing::ParsedSources sources;
    // Path prefix of the intermediate files; a suffix such as ".ret" or ".fun" is appended to name
    // one of them.
    std::string base;
    CControlFlow flow;
};

TEST_F(ParsedSlices, EachFunctionGetsWhatTheWholeTablesGiveIt) {
    // The source has functions 1 to 3. Ids 0 and 4 lie just outside, where both ways of building a
    // slice must still agree.
    for (int id : {0, 1, 2, 3, 4}) {
        const auto slice = Access::AddOneDataObject(flow, id);
        ExpectSameSlice(*slice, *flow_testing::SliceFromWholeTables(flow, id), id);
    }
}

TEST_F(ParsedSlices, FunctionsHoldTheirOwnStatements) {
    struct Count {
        int id;
        // The rows below fill these members by position, so their order must match the rows as
        // well as the got and want lists.
        std::size_t ifs, elseIfs, elses, switches, cases, fors, whiles, dos, breaks, returns, exits, gotos, labels,
            continues;
    };
    // Counted by hand from kSource. Function 2 has two ifs (x > 3 and y < 0), two else-ifs and one
    // else; its default label counts as a case, which makes two cases, each with a break. Function
    // 3 has two ifs (s == 7 and s == 5) and a single break, the one that ends the while body.
    const Count counts[] = {
        {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
        {2, 2, 2, 1, 1, 2, 0, 0, 1, 2, 1, 1, 0, 0, 0},
        {3, 2, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1},
    };
    for (const Count& c : counts) {
        const auto slice = Access::AddOneDataObject(flow, c.id);
        const pathwork::SliceTables& s = slice->InspectTables();
        const std::vector<std::size_t> got = {s.ifs.size(),   s.elseIfs.size(), s.elses.size(),  s.switches.size(),
                                              s.cases.size(), s.fors.size(),    s.whiles.size(), s.dos.size(),
                                              s.breaks.size(), s.returns.size(), s.exits.size(), s.gotos.size(),
                                              s.labels.size(), s.continues.size()};
        // Compared as whole vectors, so a failure prints all the counts of the function side by
        // side.
        const std::vector<std::size_t> want = {c.ifs,   c.elseIfs, c.elses,  c.switches, c.cases,  c.fors,  c.whiles,
                                               c.dos,   c.breaks,  c.returns, c.exits,   c.gotos,  c.labels, c.continues};
        EXPECT_EQ(got, want) << "function " << c.id;
    }
    // The if chain of the second function: if, two else-ifs, else.
    const auto second = Access::AddOneDataObject(flow, 2);
    // The first if must be the x > 3 one, as the later y < 0 has no else-if or else to look up.
    const IfData head = second->InspectTables().ifs.begin()->second;
    const ElseIfData last = second->GetChainElseIf(head.beginLine);
    // Stops here unless an else-if was found, because the next check calls back(), which needs a
    // non-empty list.
    ASSERT_GT(last.ordinal, 0);
    EXPECT_EQ(second->GetElseIfListByIfBeginLine(head.beginLine, 0).back(), last);
    EXPECT_GT(second->GetChainElse(head.beginLine).beginLine, last.beginLine);
    EXPECT_EQ(second->GetLabelByName("done").labelLine, 0);
    const auto third = Access::AddOneDataObject(flow, 3);
    EXPECT_GT(third->GetLabelByName("done").labelLine, 0);
}

TEST_F(ParsedSlices, MissingEmptyAndCutFilesGiveEmptyTables) {
    // The intact text from the fixture's own parse; the cut case writes back only its beginning.
    const std::string full = flow_testing::ReadFile(base + ".ret");
    ASSERT_FALSE(full.empty());
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture; the intact .ret text is
        // therefore passed as an argument.
        void (*damage)(const std::string& base, const std::string& ret);
        bool functions;  // the function table is still read
    };
    // The files fail independently: without .qk the functions survive but the ifs do not, while an
    // empty .fun loses the functions and keeps the ifs.
    const Case cases[] = {
        {"no .qk", [](const std::string& b, const std::string&) { std::filesystem::remove(b + ".qk"); }, true},
        {"empty .fun", [](const std::string& b, const std::string&) { std::ofstream(b + ".fun", std::ios::trunc); },
         false},
        {"cut .ret",
         [](const std::string& b, const std::string& ret) {
             std::ofstream(b + ".ret", std::ios::binary | std::ios::trunc) << ret.substr(0, 20);
         },
         true},
        {"nothing", [](const std::string& b, const std::string&) { std::filesystem::remove_all(std::filesystem::path(b).parent_path()); },
         false},
    };
    // Each case parses again and loads into a new object, so neither damaged files nor loaded
    // tables carry over to the next case.
    for (const Case& c : cases) {
        flow_testing::ParsedSources fresh;
        const std::string b = fresh.Parse("src/three.c", kSource);
        ASSERT_FALSE(b.empty()) << c.name;
        c.damage(b, full);
        CControlFlow damaged;
        Access::LoadStatementTables(damaged, b);
        const pathwork::FileTables& t = Access::Tables(damaged);
        EXPECT_EQ(t.Functions().size(), c.functions ? 3u : 0u) << c.name;
        std::size_t returns = 0;
        // Returns are kept inside the function records, so they are summed over the functions;
        // with no functions the sum stays 0.
        for (const auto& [id, f] : t.Functions()) returns += f.returns.size();
        // Derived from the case names, so renaming a case means changing it here too. The
        // std::string makes this a comparison of text, not of pointers.
        const bool statements = std::string(c.name) != "no .qk" && std::string(c.name) != "nothing";
        EXPECT_EQ(t.ifList.empty(), !statements) << c.name;
        for (int id : {1, 2, 3}) {
            const auto slice = Access::AddOneDataObject(damaged, id);
            const pathwork::SliceTables& s = slice->InspectTables();
            if (!statements) {
                EXPECT_TRUE(s.ifs.empty() && s.breaks.empty() && s.gotos.empty()) << c.name;
            }
            // With an empty .fun the file-wide if list is still filled, yet a slice for an id
            // without a function record must hold no breaks, labels or returns.
            if (!c.functions) {
                EXPECT_TRUE(s.breaks.empty() && s.labels.empty() && s.returns.empty()) << c.name;
            }
            // Holds for missing functions as well: the lookup then gives an empty record with no
            // returns, matching the empty slice.
            EXPECT_EQ(s.returns.size(), Access::GetFunInfoBySeq(damaged, id).returns.size()) << c.name;
        }
        if (std::string(c.name) == "cut .ret") {
            // The intact file gives three returns, one per function, so the cut must lose at least
            // one; how many survive is left open.
            EXPECT_LT(returns, 3u);
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
