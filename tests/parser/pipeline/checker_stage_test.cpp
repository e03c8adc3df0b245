// The rule checker as the last stage of the pipeline: what it receives from the first stage
// and the reformatter, the messages and results of its run, and the files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "model/loader/vio_reader.h"
#include "parser/checker/rule_checker.h"
#include "parser/pipeline/pipeline.h"
#include "pipeline_test_util.h"
#include "support/rule_names.h"

namespace KELVO_TEST_UNIT {

namespace {

using pipeline_test::kError;
using pipeline_test::kProgress;
using pipeline_test::Message;
using pipeline_test::LoadRun;

const std::vector<Message> kHeadMessages = {{kProgress, 1, 0}, {kProgress, 2, 0}, {kProgress, 3, 0}};

std::vector<Message> Joined(std::vector<Message> head, const std::vector<Message>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<ViolationEntry> ViolationsOf(const std::vector<ViolationEntry>& all, rules::RuleId rule) {
    std::vector<ViolationEntry> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [rule](const ViolationEntry& v) { return v.ruleId == rule.Number(); });
    return out;
}

// The .qk header record: "%6s%6d%6d%6d" on the file's first line (after its line break).
std::vector<int> QkHeader(const std::string& qk) {
    std::size_t start = qk.find("   000");
    if (start == std::string::npos || qk.size() < start + 24) return {};
    return {std::stoi(qk.substr(start + 6, 6)), std::stoi(qk.substr(start + 12, 6)), std::stoi(qk.substr(start + 18, 6))};
}

// The names of the .qk include records ("\n%6s%6d %s" with code 060).
std::vector<std::string> QkIncludeNames(const std::string& qk) {
    std::vector<std::string> names;
    std::size_t pos = 0;
    while ((pos = qk.find("\n   060", pos)) != std::string::npos) {
        std::size_t end = qk.find('\n', pos + 1);
        std::string line = qk.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
        names.push_back(line.size() > 13 ? line.substr(13) : std::string());
        pos += 1;
    }
    return names;
}

TEST(PipelineChecker, EachFunctionReportsItsProgressThenTheRunSucceeds) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<Message> messages;
    };
    const Case cases[] = {
        {"declarations only", "int a;\nint b;\n", Joined(kHeadMessages, {{kProgress, 5, 0}})},
        // The reformatter reports the head line of each function, the checker each
        // function's number after its body.
        {"three functions",
         "int f(void)\n{\n  return 1;\n}\n\nint g(int x)\n{\n  return x;\n}\n\nvoid h(void)\n{\n}\n",
         {{kProgress, 1, 0},
          {kProgress, 2, 0},
          {kProgress, 3, 1},
          {kProgress, 3, 6},
          {kProgress, 3, 11},
          {kProgress, 3, 0},
          {kProgress, 5, 1},
          {kProgress, 5, 2},
          {kProgress, 5, 3},
          {kProgress, 5, 0}}},
    };
    for (const Case& c : cases) {
        LoadRun run;
        const std::string source = run.Write("src/m.c", c.text);
        EXPECT_EQ(run.Parse(source), 1) << c.name;
        EXPECT_EQ(run.StageMessages(), c.messages) << c.name;
        const std::string base = run.Prog() + "/auxfiles/m";
        for (const char* written : {".qk", ".for", ".sys", ".fun", ".var"}) {
            EXPECT_TRUE(run.Exists(base + written)) << c.name << " " << written;
        }
    }
}

TEST(PipelineChecker, MainFollowedByAnotherFunctionRecords1317AtThatFunction) {
    LoadRun run;
    const std::string source = run.Write("src/m.c",
                                         "int main(void)\n{\n  return 0;\n}\n\n"
                                         "int later(void)\n{\n  return 1;\n}\n");
    Pipeline pipeline;
    ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    const std::vector<ViolationEntry> found = ViolationsOf(pipeline.GetLaterStageViolations(), rules::kMainNotLast);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, "main");
    EXPECT_EQ(found[0].kind, 36);
    EXPECT_EQ(found[0].sourceLine, 6);
    EXPECT_EQ(found[0].fileName, source);
    // The record reaches .vio as a kind-36 record of the checker (002).
    int records = 0;
    for (const loader::VioRecord& r : loader::ReadVioFile(run.Prog() + "/auxfiles/m.vio")) {
        if (r.entry.ruleId != 1317) continue;
        ++records;
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.entry.message, "main");
        EXPECT_EQ(r.entry.sourceLine, 6);
    }
    EXPECT_EQ(records, 1);

    const std::string only = run.Write("src/only.c", "int main(void)\n{\n  return 0;\n}\n");
    Pipeline onlyMain;
    ASSERT_EQ(onlyMain.Run(only.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    EXPECT_TRUE(ViolationsOf(onlyMain.GetLaterStageViolations(), rules::kMainNotLast).empty());
}

// Mode 1 writes the checker's files; any other mode runs the checks and writes none.
TEST(PipelineChecker, CheckerFilesOnlyInModeOne) {
    for (int mode : {1, 0, 2}) {
        LoadRun run;
        const std::string source = run.Write("src/m.c", "int a;\n");
        EXPECT_EQ(run.Parse(source, nullptr, 1, mode), 1) << mode;
        EXPECT_EQ(run.StageMessages(), Joined(kHeadMessages, {{kProgress, 5, 0}})) << mode;
        const std::string base = run.Prog() + "/auxfiles/m";
        EXPECT_TRUE(run.Exists(base + ".ref")) << mode;
        for (const char* file : {".qk", ".sys", ".fun", ".var"}) {
            EXPECT_EQ(run.Exists(base + file), mode == 1) << mode << " " << file;
        }
    }
}

// A checker file that cannot be written fails the file as the analysis: result 0, the
// analysis error, and the files written before stay.
TEST(PipelineChecker, CheckerFileThatCannotBeWrittenFailsTheFile) {
    LoadRun run;
    const std::string source = run.Write("src/m.c", "int a;\n");
    run.Tree().Folder("prog/auxfiles/m.qk");
    EXPECT_EQ(run.Parse(source), 0);
    EXPECT_EQ(run.StageMessages(), Joined(kHeadMessages, {{kError, 5, 0}}));
    // The failed run leaves none of its files.
    EXPECT_FALSE(run.Exists(run.Prog() + "/auxfiles/m.vio"));
    EXPECT_FALSE(run.Exists(run.Prog() + "/auxfiles/m.ref"));
}

// The first and third numbers of the .qk header are the main file's line and blank-line
// counts of the first stage; the second the last line of the .ref text.
TEST(PipelineChecker, QkHeaderTakesTheFirstStageCounters) {
    struct Case {
        const char* text;
        int lines;
        int blanks;
    };
    const Case cases[] = {
        {"int a;\n", 1, 0},
        {"int a;\n\nint b;\n\n\nint c;\n", 6, 3},
        {"\n\n#define N 3\nint a[N];\n  \n", 5, 3},
    };
    for (const Case& c : cases) {
        LoadRun run;
        const std::string source = run.Write("src/m.c", c.text);
        Pipeline pipeline;
        ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1) << c.text;
        EXPECT_EQ(pipeline.GetFirstStage().GetMainLineCount(), c.lines) << c.text;
        EXPECT_EQ(pipeline.GetFirstStage().GetMainBlankLineCount(), c.blanks) << c.text;
        const std::vector<int> header = QkHeader(run.Read(run.Prog() + "/auxfiles/m.qk"));
        ASSERT_EQ(header.size(), 3u) << c.text;
        EXPECT_EQ(header[0], c.lines) << c.text;
        EXPECT_EQ(header[2], c.blanks) << c.text;
        CRuleChecker checker(pipeline.GetCheckerInputs());
        EXPECT_EQ(pipeline.GetCheckerInputs().mainLineCount, c.lines) << c.text;
        EXPECT_EQ(pipeline.GetCheckerInputs().mainBlankLineCount, c.blanks) << c.text;
        EXPECT_EQ(checker.GetFlowHeader1(), c.lines) << c.text;
        EXPECT_EQ(checker.GetFlowHeader3(), c.blanks) << c.text;
        EXPECT_GT(header[1], 0) << c.text;
    }
}

// met_val.xml ids reach the checker's limits by their meaning (data/README.md); ids 4 and
// 24 stay with the first stage.
TEST(PipelineChecker, ThresholdsReachTheCheckerByTheirMeaning) {
    LoadRun run;
    std::string xml = "<?xml version=\"1.0\"?>\n<metric_values><thresholds>\n";
    for (int id : {1, 2, 3, 4, 5, 6, 7, 24, 26}) {
        xml += "<threshold id=\"" + std::to_string(id) + "\" default=\"1\"><value>" + std::to_string(40 + id) +
               "</value></threshold>\n";
    }
    xml += "</thresholds></metric_values>\n";
    run.WriteProg("met_val.xml", xml);
    const std::string source = run.Write("src/m.c", "int a;\n");
    Pipeline pipeline;
    ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    const CFirstStageParser& parser = pipeline.GetFirstStage();
    CRuleChecker checker(pipeline.GetCheckerInputs());
    EXPECT_EQ(checker.GetNameLengthLimit(), 41);
    EXPECT_EQ(checker.GetSecondNameLengthLimit(), 42);
    EXPECT_EQ(checker.GetLogicOpLimit(), 43);
    EXPECT_EQ(checker.GetBlankLineLimit(), 45);
    EXPECT_EQ(checker.GetLineLengthLimit(), 46);
    EXPECT_EQ(checker.GetDeclLimit(), 47);
    EXPECT_EQ(checker.GetParamCountLimit(), 66);
    EXPECT_EQ(checker.GetNestingLimit(), parser.GetLimits().nesting);
    EXPECT_EQ(checker.GetSpecInfoFlag(), parser.GetCheckerFlag() ? 1 : 0);
    EXPECT_TRUE(checker.GetDriverFlag());
}

// The tables of the first stage and the reformatter as the checker receives them.
TEST(PipelineChecker, TablesOfTheEarlierStagesAreHandedOver) {
    LoadRun run;
    run.WriteProg("Cppclass.dat", "[Standard Template Library]\nvector\n");
    const std::string header = run.Write("proj/inc/a.h", "struct from_a { int x; };\n");
    const std::string source = run.Write("proj/m.cpp",
                                         "#include <stdio.h>\n#include \"inc/a.h\"\n#define GONE 1\n#undef GONE\n"
                                         "#define KEPT 2\nint f(int x)\n{\n  return x + KEPT;\n}\n");
    const std::string root = run.Tree().Path("proj");
    Pipeline pipeline;
    ASSERT_EQ(pipeline.Run(source.c_str(), root.c_str(), run.Prog().c_str(), 1, 0), 1);
    const CFirstStageParser& parser = pipeline.GetFirstStage();
    CRuleChecker checker(pipeline.GetCheckerInputs());

    // The paths reach the checker in the unit that AnalyzeFile is given.
    EXPECT_EQ(pipeline.GetUnit().sourcePath, source);
    EXPECT_EQ(pipeline.GetUnit().rootFolder, root);
    EXPECT_EQ(checker.GetLibraryClassNames().count("vector"), 1u);
    EXPECT_EQ(checker.GetCppKeywordSet(), parser.GetCppKeywords());
    std::vector<std::string> includes;
    for (const auto& [name, found] : checker.GetIncludeList()) includes.push_back(name);
    EXPECT_EQ(includes, (std::vector<std::string>{"inc/a.h", "stdio.h"}));
    EXPECT_EQ(checker.GetIncludeList().at("inc/a.h").second, header);
    EXPECT_EQ(checker.GetMacroTable().count("KEPT"), 1u);
    EXPECT_EQ(checker.GetMacroTable().count("GONE"), 0u);
    ASSERT_EQ(checker.GetUndefinedMacroList().size(), 1u);
    EXPECT_EQ(checker.GetUndefinedMacroList()[0].name, "GONE");
    EXPECT_EQ(checker.GetSysStructTable(), parser.GetSystemHeaderTables().structs);
    EXPECT_EQ(checker.GetSysTypeNameMap(), parser.GetSystemHeaderTables().typedefsByName);
    // Each table of the system headers and of specinfo.txt reaches the field of its meaning.
    const CheckerInputs& inputs = pipeline.GetCheckerInputs();
    const preprocess::SystemHeaderTables& headers = parser.GetSystemHeaderTables();
    // The fixture's system headers give the variable table nothing, so its hand-over is
    // compared as a table only.
    EXPECT_EQ(inputs.headerDeclarations.structs, headers.structs);
    EXPECT_EQ(inputs.headerDeclarations.unions, headers.unions);
    EXPECT_EQ(inputs.headerDeclarations.enums, headers.enums);
    EXPECT_EQ(inputs.headerDeclarations.typedefsByType, headers.typedefsByType);
    EXPECT_EQ(inputs.headerDeclarations.variables, headers.variables);
    EXPECT_EQ(inputs.headerDeclarations.typedefsByName, headers.typedefsByName);
    EXPECT_EQ(inputs.typeSizes, parser.GetOperatorTable());
    EXPECT_EQ(inputs.libraryFunctions, parser.GetSpecialNameTable());
    EXPECT_EQ(inputs.constantFunctions, parser.GetAssignCheckSet());
    EXPECT_EQ(inputs.restrictedCalls, parser.GetLibCallTable());
    EXPECT_EQ(inputs.lowerCaseLetters.count('a'), 1u);
    EXPECT_EQ(inputs.lowerCaseLetters.count('A'), 0u);
    EXPECT_EQ(inputs.upperCaseLetters.count('A'), 1u);
    EXPECT_EQ(inputs.upperCaseLetters.count('a'), 0u);
    EXPECT_EQ(inputs.otherNameCharacters, parser.GetNameCharSet(3));
    EXPECT_TRUE(inputs.fromPipeline);

    ASSERT_EQ(checker.GetFunNameList().size(), 1u);
    EXPECT_EQ(checker.GetFunNameList()[0].name, "f");
    EXPECT_EQ(checker.GetLineFileMap(), parser.GetIncludePathMap());
    // Every formatted line names a file of the line-file map; the function's body comes from
    // the main file.
    ASSERT_FALSE(checker.GetLineMap().empty());
    std::set<std::string> files;
    for (const auto& [line, entry] : checker.GetLineMap()) {
        ASSERT_EQ(checker.GetLineFileMap().count(entry.fileSeq), 1u) << line;
        files.insert(checker.GetLineFileMap().at(entry.fileSeq));
    }
    EXPECT_EQ(files.count(source), 1u);
    EXPECT_FALSE(checker.GetLineInfoMap().empty());
}

// The include records of .qk: a C++ source names the files it included, a C source and a
// header none.
TEST(PipelineChecker, IncludeRecordsOnlyForCppSources) {
    struct Case {
        const char* name;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"m.cpp", {"a.h", "stdio.h"}},
        {"m.c", {}},
        {"m.h", {}},
    };
    for (const Case& c : cases) {
        LoadRun run;
        run.Write("src/a.h", "int from_a;\n");
        const std::string source = run.Write(std::string("src/") + c.name, "#include \"a.h\"\n#include <stdio.h>\nint a;\n");
        ASSERT_EQ(run.Parse(source), 1) << c.name;
        const std::string qk = run.Read(GetAuxFilePath("", source, run.Prog()) + ".qk");
        ASSERT_FALSE(qk.empty()) << c.name;
        EXPECT_EQ(QkIncludeNames(qk), c.records) << c.name;
    }
}

// Rule 1111 compares the file a line came from with the checked source, both named below
// the root (or the source's folder): an extern of the source itself records it, one of an
// included header does not.
TEST(PipelineChecker, ExternOfTheCheckedFileRecords1111) {
    struct Case {
        const char* name;
        bool root;
    };
    for (const Case& c : {Case{"without a root", false}, Case{"below a root", true}}) {
        LoadRun run;
        run.Write("proj/sub/ext.h", "extern int from_header;\n");
        const std::string source =
            run.Write("proj/sub/m.c", "#include \"ext.h\"\nint a;\nextern int from_source;\n");
        const std::string root = run.Tree().Path("proj");
        Pipeline pipeline;
        ASSERT_EQ(pipeline.Run(source.c_str(), c.root ? root.c_str() : nullptr, run.Prog().c_str(), 1, 0), 1)
            << c.name;
        const std::vector<ViolationEntry> found = ViolationsOf(pipeline.GetLaterStageViolations(), rules::kExternDeclarationInSource);
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_EQ(found[0].sourceLine, 3) << c.name;
        EXPECT_EQ(found[0].fileName, source) << c.name;
    }
}

// Paths far longer than any fixed buffer go through the run whole.
TEST(PipelineChecker, LongPathsAreKeptWhole) {
    LoadRun run;
    std::string folder = "src";
    for (int i = 0; i < 6; ++i) folder += "/" + std::string(120, static_cast<char>('a' + i));
    const std::string source = run.Write(folder + "/m.c", "extern int x;\n");
    ASSERT_GT(source.size(), 700u);
    Pipeline pipeline;
    ASSERT_EQ(pipeline.Run(source.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
    const std::vector<ViolationEntry> found = ViolationsOf(pipeline.GetLaterStageViolations(), rules::kExternDeclarationInSource);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].fileName, source);
    bool inVio = false;
    for (const loader::VioRecord& r : loader::ReadVioFile(run.Prog() + "/auxfiles/m.vio")) {
        inVio = inVio || (r.entry.ruleId == 1111 && r.entry.fileName == source);
    }
    EXPECT_TRUE(inVio);
}

// A run that fails in the checker (a file it cannot write) ends with result 0 and the
// analysis error; the next run in the same process goes on as usual. A stray '}' at file
// level no longer fails it: the checker passes over it and counts it.
TEST(PipelineChecker, FailedAnalysisLeavesTheProcessGoing) {
    struct Case {
        const char* name;
        const char* text;
        bool blockQk;
    };
    {
        LoadRun run;
        const std::string stray = run.Write("src/stray.c", "int a;\n}\nint b;\n");
        Pipeline pipeline;
        EXPECT_EQ(pipeline.Run(stray.c_str(), nullptr, run.Prog().c_str(), 1, 0), 1);
        EXPECT_EQ(pipeline.GetPassOvers().count, 1);
        EXPECT_EQ(pipeline.GetPassOvers().sourceLine, 2);
    }
    for (const Case& c : {Case{"unwritable .qk", "int b;\n", true}}) {
        LoadRun run;
        const std::string good = run.Write("src/good.c", "int a;\n");
        const std::string bad = run.Write("src/bad.c", c.text);
        if (c.blockQk) run.Tree().Folder("prog/auxfiles/bad.qk");
        EXPECT_EQ(run.Parse(bad), 0) << c.name;
        EXPECT_EQ(run.StageMessages(), Joined(kHeadMessages, {{kError, 5, 0}})) << c.name;
        const std::string base = run.Prog() + "/auxfiles/bad";
        EXPECT_FALSE(run.Exists(base + ".ref")) << c.name;  // a failed run leaves none of its files
        if (!c.blockQk) {
            for (const char* file : {".qk", ".sys", ".fun", ".var"}) EXPECT_FALSE(run.Exists(base + file)) << file;
        }
        EXPECT_EQ(run.Parse(good), 1) << c.name;
        EXPECT_EQ(run.StageMessages(), Joined(kHeadMessages, {{kProgress, 5, 0}})) << c.name;
        EXPECT_TRUE(run.Exists(run.Prog() + "/auxfiles/good.qk")) << c.name;
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
