// A system header included by one source after another in one process: the second source
// may replay what reading the header did for the first. Whether it replays or reads the
// header afresh, it must end exactly as a reading with nothing kept ends: the same outputs,
// macro table (numbers included), system-header tables, violations and messages.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <utility>

#include "main_run_test_util.h"
#include "parser/preprocess/header_effect_cache.h"

namespace KELVO_TEST_UNIT {

namespace {

using mainrun_test::MainRun;
using mainrun_test::Message;
using Files = std::map<std::string, std::string>;

// Everything a source's first stage leaves behind that a system header can change.
struct Outcome {
    int result = 0;
    std::string pre;
    std::string fullPre;
    std::string headerFullPre;
    std::vector<std::pair<std::string, MacroData>> macros;
    preprocess::SystemHeaderTables tables;
    std::vector<std::string> violations;
    std::vector<Message> messages;
};

void ExpectSame(const Outcome& got, const Outcome& fresh, const std::string& what) {
    EXPECT_EQ(got.result, fresh.result) << what;
    EXPECT_EQ(got.pre, fresh.pre) << what;
    EXPECT_EQ(got.fullPre, fresh.fullPre) << what;
    EXPECT_EQ(got.headerFullPre, fresh.headerFullPre) << what;
    EXPECT_EQ(got.macros, fresh.macros) << what;
    EXPECT_EQ(got.tables.headers, fresh.tables.headers) << what;
    EXPECT_EQ(got.tables.structs, fresh.tables.structs) << what;
    EXPECT_EQ(got.tables.unions, fresh.tables.unions) << what;
    EXPECT_EQ(got.tables.enums, fresh.tables.enums) << what;
    EXPECT_EQ(got.tables.typedefsByType, fresh.tables.typedefsByType) << what;
    EXPECT_EQ(got.tables.typedefsByName, fresh.tables.typedefsByName) << what;
    EXPECT_EQ(got.tables.variables, fresh.tables.variables) << what;
    EXPECT_EQ(got.violations, fresh.violations) << what;
    EXPECT_EQ(got.messages, fresh.messages) << what;
}

// Writes the files below src/ with a modification time well past, as the files of a code
// base that nobody is editing (the file cache then keeps their bytes); `age` tells one
// writing from another.
void WriteAged(const MainRun& run, const Files& files, std::chrono::hours age) {
    for (const auto& [name, text] : files) {
        std::string path = run.Write("src/" + name, text);
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
    }
}

Outcome RunSource(MainRun& run, const std::string& name) {
    run.ClearMessages();
    CFirstStageParser parser;
    const std::string source = run.Tree().Path("src/" + name);
    Outcome out;
    out.result = run.RunWith(parser, source);
    out.pre = run.Pre();
    out.fullPre = run.FullPre();
    out.headerFullPre = run.Tree().Read(GetHeaderFullPrePath("", source, run.Prog(), run.Tree().Path("src/sys.h")));
    for (auto [name, macro] : parser.GetMacroTable()) {
        // The clock macros tell when each run happened, which no header changes.
        if (name == "__TIME__" || name == "__DATE__") macro.text.clear();
        out.macros.emplace_back(name, macro);
    }
    out.tables = parser.GetSystemHeaderTables();
    for (const auto& [line, v] : parser.GetViolations()) {
        out.violations.push_back(std::to_string(line) + ":" + std::to_string(v.ruleId) + ":" + v.message);
    }
    out.messages = run.Messages();
    return out;
}

struct Case {
    const char* name;
    Files files;      // below src/; a.c and b.c are the two sources
    Files between;    // rewritten after a.c is run
    bool replayed;    // b.c replays what sys.h did for a.c
};

std::string LongHeader() {
    std::string text = "#define LONG_ONE 1\n";
    for (int i = 0; i < 1200; ++i) text += "int v" + std::to_string(i) + ";\n";
    return text;
}

const std::string kGuarded = "#ifndef SYS_H\n#define SYS_H\n#define LIMIT 10\nstruct point { int x; };\n#endif\n";

const Case kCases[] = {
    {"the same macro state", {{"sys.h", kGuarded}, {"a.c", "#include <sys.h>\nint a = LIMIT;\n"},
      {"b.c", "int b;\n\n#include <sys.h>\nint c = LIMIT;\n"}}, {}, true},
    {"more macros before the include: the header's own are numbered after them",
     {{"sys.h", kGuarded}, {"a.c", "#include <sys.h>\n"}, {"b.c", "#define ONE 1\n#define TWO 2\n#include <sys.h>\n"}},
     {}, true},
    {"a macro the header reads, defined alike on another line",
     {{"sys.h", "struct buf { char data[SIZE]; };\n"}, {"a.c", "#define SIZE 8\n#include <sys.h>\n"},
      {"b.c", "int pad;\n#define SIZE 8\n#include <sys.h>\n"}}, {}, true},
    {"a macro the header tests with #ifdef",
     {{"sys.h", "#ifdef WIDE\ntypedef long num_t;\n#else\ntypedef int num_t;\n#endif\n"},
      {"a.c", "#define WIDE\n#include <sys.h>\n"}, {"b.c", "#include <sys.h>\n"}}, {}, false},
    {"a macro the header tests with #if defined",
     {{"sys.h", "#if defined(WIDE) && 1\ntypedef long num_t;\n#endif\n"},
      {"a.c", "#include <sys.h>\n"}, {"b.c", "#define WIDE 1\n#include <sys.h>\n"}}, {}, false},
    {"a macro the header expands, with another value",
     {{"sys.h", "struct buf { char data[SIZE]; };\n#define HALF (SIZE / 2)\n"},
      {"a.c", "#define SIZE 8\n#include <sys.h>\n"}, {"b.c", "#define SIZE 16\n#include <sys.h>\nint h = HALF;\n"}},
     {}, false},
    {"a function-like macro the header calls, with other parameters",
     {{"sys.h", "int table[TWICE(4)];\n"}, {"a.c", "#define TWICE(x) ((x) * 2)\n#include <sys.h>\n"},
      {"b.c", "#define TWICE(y) ((y) * 2)\n#include <sys.h>\n"}}, {}, false},
    {"the include guard defined by the source",
     {{"sys.h", kGuarded}, {"a.c", "#include <sys.h>\n"}, {"b.c", "#define SYS_H\n#include <sys.h>\nint l = LIMIT;\n"}},
     {}, false},
    {"a macro the header removes and defines again",
     {{"sys.h", "#undef DEBUG\n#define DEBUG 0\n"}, {"a.c", "#include <sys.h>\n"},
      {"b.c", "#define DEBUG 1\n#include <sys.h>\nint d = DEBUG;\n"}}, {}, false},
    {"a macro number that meets one of the header's own",
     {{"sys.h", "#define X B\nint v = X;\n"}, {"a.c", "#define B 2\n#include <sys.h>\n"},
      {"b.c", "#define A 1\n#define B 2\n#undef A\n#include <sys.h>\n"}}, {}, false},
    {"the header changed on disk",
     {{"sys.h", kGuarded}, {"a.c", "#include <sys.h>\n"}, {"b.c", "#include <sys.h>\nint l = LIMIT;\n"}},
     {{"sys.h", "#define LIMIT 20\n"}}, false},
    {"the header changed on disk, same size",
     {{"sys.h", "#define LIMIT 10\n"}, {"a.c", "#include <sys.h>\n"}, {"b.c", "#include <sys.h>\nint l = LIMIT;\n"}},
     {{"sys.h", "#define LIMIT 20\n"}}, false},
    {"a header it includes changed on disk",
     {{"sys.h", "#include <inner.h>\nint s = INNER;\n"}, {"inner.h", "#define INNER 1\n"},
      {"a.c", "#include <sys.h>\n"}, {"b.c", "#include <sys.h>\n"}},
     {{"inner.h", "#define INNER 2\nstruct extra { int e; };\n"}}, false},
    {"a header it includes, unchanged",
     {{"sys.h", "#include <inner.h>\nint s = INNER;\n"}, {"inner.h", "#define INNER 1\n"},
      {"a.c", "#include <sys.h>\n"}, {"b.c", "#include <sys.h>\n"}}, {}, true},
    {"a header it includes, already included by the source",
     {{"sys.h", "#include <inner.h>\nint s = INNER;\n"}, {"inner.h", "#define INNER 1\nstruct in { int i; };\n"},
      {"a.c", "#include <sys.h>\n"}, {"b.c", "#include <inner.h>\n#undef INNER\n#include <sys.h>\n"}}, {}, false},
    {"a header with #pragma once met again under another name",
     {{"sys.h", "#include \"once.h\"\n#include \"sub/../once.h\"\nint s = ONCE;\n"},
      {"once.h", "#pragma once\n#define ONCE 1\nstruct o { int o; };\n"}, {"sub/keep.h", ""},
      {"a.c", "#include <sys.h>\n"}, {"b.c", "#include <sys.h>\n"}}, {}, true},
    {"a long header reports its progress", {{"sys.h", LongHeader()}, {"a.c", "#include <sys.h>\n"},
      {"b.c", "#include <sys.h>\n"}}, {}, true},
};

TEST(FirstStageSystemHeader, ReplayEndsAsAFreshReading) {
    preprocess::HeaderEffectCache& effects = preprocess::HeaderEffectCache::Instance();
    for (const Case& c : kCases) {
        MainRun run;
        platform::WriteFile(platform::JoinPath(run.Prog(), "sys_incl.txt"), "sys.h\ninner.h\n");
        WriteAged(run, c.files, std::chrono::hours(1));
        effects.Clear();
        RunSource(run, "a.c");
        EXPECT_EQ(effects.Replays(), 0u) << c.name;
        WriteAged(run, c.between, std::chrono::hours(2));
        const Outcome second = RunSource(run, "b.c");
        EXPECT_EQ(effects.Replays(), c.replayed ? 1u : 0u) << c.name;
        effects.Clear();
        const Outcome fresh = RunSource(run, "b.c");
        ExpectSame(second, fresh, c.name);
    }
}

// Nothing is kept from a reading whose output could not be written, and a replay whose
// output cannot be written reads the header afresh.
TEST(FirstStageSystemHeader, UnwritableOutputIsNeverReplayed) {
    preprocess::HeaderEffectCache& effects = preprocess::HeaderEffectCache::Instance();
    MainRun run;
    platform::WriteFile(platform::JoinPath(run.Prog(), "sys_incl.txt"), "sys.h\n");
    WriteAged(run, {{"sys.h", kGuarded}, {"a.c", "#include <sys.h>\n"}, {"b.c", "#include <sys.h>\n"}},
              std::chrono::hours(1));
    effects.Clear();
    RunSource(run, "a.c");
    const std::string source = run.Tree().Path("src/b.c");
    const std::string output = GetHeaderFullPrePath("", source, run.Prog(), run.Tree().Path("src/sys.h"));
    // A folder (not empty, so that it cannot be removed) in the place of the output file:
    // neither a replay nor a reading can write it.
    ASSERT_TRUE(std::filesystem::remove(output));
    run.Write(output.substr(run.Tree().Root().size() + 1) + "/keep", "");
    ASSERT_TRUE(std::filesystem::is_directory(output));
    ASSERT_EQ(effects.HeldEffects(), 1u);
    const Outcome blocked = RunSource(run, "b.c");
    EXPECT_EQ(effects.HeldEffects(), 1u);
    effects.Clear();
    const Outcome fresh = RunSource(run, "b.c");
    EXPECT_EQ(effects.HeldEffects(), 0u);
    ExpectSame(blocked, fresh, "unwritable output");
}

// Past the byte bound nothing is kept, and the next source reads the header afresh.
TEST(FirstStageSystemHeader, EffectsPastTheByteBoundAreNotKept) {
    preprocess::HeaderEffectCache& effects = preprocess::HeaderEffectCache::Instance();
    MainRun run;
    platform::WriteFile(platform::JoinPath(run.Prog(), "sys_incl.txt"), "sys.h\n");
    WriteAged(run, {{"sys.h", kGuarded}, {"a.c", "#include <sys.h>\n"}, {"b.c", "#include <sys.h>\n"}},
              std::chrono::hours(1));
    effects.Clear();
    effects.SetByteLimit(kGuarded.size());
    RunSource(run, "a.c");
    EXPECT_EQ(effects.HeldEffects(), 0u);
    const Outcome bounded = RunSource(run, "b.c");
    EXPECT_EQ(effects.Replays(), 0u);
    effects.SetByteLimit(preprocess::HeaderEffectCache::kDefaultByteLimit);
    RunSource(run, "a.c");
    EXPECT_EQ(effects.HeldEffects(), 1u);
    ExpectSame(bounded, RunSource(run, "b.c"), "byte bound");
    EXPECT_EQ(effects.Replays(), 1u);
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
