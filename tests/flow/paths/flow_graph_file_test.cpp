// pathwork's loader additions: the .flo writer (record layout, the first record of the
// file, each node's edges once in depth-first order, the blank-split form of numbers too
// wide for six columns) read back by the shared loader, and the specinfo.txt reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "flow/flow_fixture.h"
#include "flow/paths/path_graphs.h"
#include "flow/pathwork_loader.h"
#include "platform/files.h"

namespace KELVO_TEST_UNIT {

namespace {

using namespace path_testing;

// A folder of its own, made in the constructor and removed with its contents in the destructor.
// The .flo writer appends to a file that already exists, so the exact texts expected below hold
// only when each case begins in an empty folder.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvo_flo_XXXXXX").string();
        // mkdtemp puts the final name over the six X characters in place, so the pattern has to be
        // a writable string and not a literal.
        root = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(root); }
    std::string File(const std::string& name) const { return (root / name).string(); }

private:
    std::filesystem::path root;
};

// The arguments of one writer call. The id goes to the first column of every record the call
// writes and the flag to the second.
struct Write {
    NodeMap graph;
    int id;
    int flag;
};

// Performs the calls in order and returns the whole file. Every call gets a new loader, so what
// the calls share is the file on disk and not loader state. The base carries no extension; the
// writer adds .flo.
std::string Written(const std::vector<Write>& writes, const std::string& base) {
    for (const Write& write : writes) {
        CPathworkLoader loader;
        loader.SetFlowGraph(write.graph);
        loader.WriteFlowGraphFile(base, write.id, write.flag);
    }
    return flow_testing::ReadFile(base + ".flo");
}

TEST(FlowGraphFile, RecordsInWalkOrder) {
    struct Case {
        const char* name;
        std::vector<Write> writes;
        std::string text;
    };
    // An edge given without a third number is written with 2 in the last column, as the cases with
    // {10, 20} show.
    const NodeMap one = Graph({{10, 20, 2}});
    // A record is id, flag, node, successor and edge kind, each right-aligned in six columns. Line
    // breaks stand before records, not after them, so only function 1 with flag 0 opens without
    // one. All edges of a node come before the walk goes down: for 10 to 20 and 30, both to 40,
    // and 40 to 50, the order is 10-20, 10-30, 20-40, 40-50, 30-40. The number -150000 has seven
    // characters, so its whole record changes to single blanks.
    const std::vector<Case> cases = {
        {"function 1 starts the file without a line break", {{one, 1, 0}}, "     1     0    10    20     2"},
        {"function 2 starts with a line break", {{one, 2, 0}}, "\n     2     0    10    20     2"},
        {"a flag starts with a line break", {{one, 1, 1}}, "\n     1     1    10    20     2"},
        {"two calls append", {{one, 1, 0}, {Graph({{30, 31, 3}}), 2, 0}},
         "     1     0    10    20     2\n     2     0    30    31     3"},
        {"a successor of the first node that an earlier one reaches is written once",
         {{Graph({{10, 20}, {10, 30, 3}, {20, 30}, {30, 40}}), 1, 0}},
         "     1     0    10    20     2\n     1     0    10    30     3\n     1     0    20    30     2\n"
         "     1     0    30    40     2"},
        {"a node reached on two ways is written under the first",
         {{Graph({{10, 20}, {10, 30}, {20, 40}, {30, 40}, {40, 50}}), 1, 0}},
         "     1     0    10    20     2\n     1     0    10    30     2\n     1     0    20    40     2\n"
         "     1     0    40    50     2\n     1     0    30    40     2"},
        {"nodes the first node does not reach are left out", {{Graph({{10, 20}, {50, 60}}), 1, 0}},
         "     1     0    10    20     2"},
        {"an empty graph writes nothing", {{NodeMap{}, 1, 0}}, ""},
        {"a virtual exit too wide for its columns", {{Graph({{10, 20}, {20, -150000, 3}}), 1, 0}},
         "     1     0    10    20     2\n 1 0 20 -150000 3"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        EXPECT_EQ(Written(c.writes, folder.File("a")), c.text) << c.name;
    }
}

TEST(FlowGraphFile, ReadsBackThroughTheLoader) {
    // The first two graphs hold numbers of seven characters and so mix both record forms in one
    // file; the third has a cycle from 30 back to 10.
    const std::vector<NodeMap> graphs = {
        Graph({{10, 20}, {20, -150000, 3}, {20, 30}}),
        Graph({{10, 1000000}, {1000000, 1000001, 3}, {10, 12}}),
        Graph({{10, 20}, {10, 30, 3}, {20, 30}, {30, 40}, {30, 10, 3}}),
        Ladder(4),
        RandomGraph(7, 20),
    };
    TempFolder folder;
    const std::string base = folder.File("a");
    std::vector<Write> writes;
    // Ids count from 1, so the first graph opens the file and the others are appended behind it.
    for (std::size_t i = 0; i < graphs.size(); ++i) writes.push_back({graphs[i], static_cast<int>(i) + 1, 0});
    Written(writes, base);
    CFlowDataLoader loader;
    loader.LoadFloFile(base);
    const auto read = loader.GetFloMap();
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        auto found = read.find(id);
        // A fatal check, because the next line dereferences the iterator.
        ASSERT_NE(found, read.end()) << id;
        // The comparison is with the reachable part, since the writer leaves out nodes that the
        // first node does not lead to.
        EXPECT_EQ(found->second, Reachable(graphs[i])) << id;
    }
}

TEST(SpecInfo, NamesOfTheFourRecords) {
    TempFolder folder;
    const std::string blanks30(30, ' ');
    // Nine blanks and a three-digit code make 12 characters; the first field is padded up to
    // column 42, where the second begins.
    auto record = [&](const char* code, const std::string& first, const std::string& second) {
        std::string line = std::string("         ") + code + first;
        line.resize(42, ' ');
        return line + second;
    };
    // A line longer than 1000 characters stays one line: its tail, which looks like a
    // record, is no record of its own.
    std::string longLine = record("033", "", "  longname");
    // The padding puts the tail exactly at offset 1000, so a reader that took lines in pieces of
    // 1000 would add "tailname" to the table.
    longLine.resize(1000, ' ');
    longLine += record("033", "", "tailname");
    const std::string text = record("033", "x", "  bare   \t ") + "\n" +     // trimmed on both sides
                             record("003", "", "   three  ") + "\n" +       // 003: its own table
                             "         012  twelve   " + "\n" +             // 012: leading blanks only
                             "         013thirteen" + "\n" +                // 013: ends before column 42
                             "         033short" + "\n" +                   // no name before column 42
                             "         044" + blanks30 + "other" + "\n" +   // other code
                             longLine + "\r\n" +                            // Windows line end
                             record("033", "", "bare");                     // already present
    platform::WriteFile(folder.File("specinfo.txt"), text);
    CPathworkLoader loader;
    loader.LoadSpecInfo(folder.File("specinfo.txt"));
    // Whole maps are compared, so a stray entry fails too. The second "bare" leaves the value at 1
    // instead of counting up.
    EXPECT_EQ(loader.GetSpecInfoMap(), (std::map<std::string, int>{{"bare", 1}, {"longname", 1}}));
    EXPECT_EQ(loader.SpecInfo003(), (std::map<std::string, int>{{"three", 1}}));
    // Key and value are the same text, with the trailing blanks kept.
    EXPECT_EQ(loader.SpecInfo012(), (std::map<std::string, std::string>{{"twelve   ", "twelve   "}}));
    EXPECT_EQ(loader.SpecInfo013(), (std::map<std::string, std::string>{{"thirteen", "thirteen"}}));
}

TEST(SpecInfo, MissingOrEmptyFileAddsNothing) {
    TempFolder folder;
    platform::WriteFile(folder.File("empty.txt"), "");
    // The first name is never created in the folder, so this covers an absent file as well as one
    // of length zero.
    for (const char* name : {"missing.txt", "empty.txt"}) {
        CPathworkLoader loader;
        loader.LoadSpecInfo(folder.File(name));
        EXPECT_TRUE(loader.GetSpecInfoMap().empty()) << name;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
